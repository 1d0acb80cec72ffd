/*
 * Turns outside events into logouts, notices, an error report or a synchronisation switch. Each
 * Register subscribes a lambda that captures the monitor itself, so a monitor must outlive its
 * subscription. Handlers that have to wait run as coroutines on fibers the monitor owns, while the
 * two detached-account checks run directly inside the callback. The native logout clears the user
 * state itself, whereas the expired and refused cases go through the account facade.
 */
#include "services/accounts/AccountMonitors.h"

#include <algorithm>

#include "core/fibers/StackTrace.h"
#include "core/logging/Log.h"
#include "services/analytics/events/ClientErrorEvent.h"

namespace VantrelModules::AccountModule {

using ::VantrelModules::Account::Logging::LogCategory;
using VantrelLogging::Log;

void NativeLogoutMonitor::Register() {
    subscription = repository->AccountLoggedOut().Subscribe([this](std::string accountType) { fiber.Start(Handle(std::move(accountType))); });
}

Fibers::Coroutine NativeLogoutMonitor::Handle(std::string accountType) {
    // Guards against an event for an account that is not the current one. With A logged in, an
    // event for B ends here, and so does any event while no account is logged in.
    if (repository->GetLoggedInAccountType() != std::optional<std::string>(accountType)) co_return;
    Log::Info(LogCategory, [accountType] { return "Account of type " + accountType + " was logged out, logging out from device."; });
    const US::LogoutOptions everywhere{true};
    co_yield userState->ClearUser(everywhere);
    profileAccess->ClearCache();
    // Sent after the user and the profile cache are cleared, so listeners find the logged-out
    // state already in place.
    notification->NotifyUserLoggedOutNatively(accountType);
}

void UserExpirationMonitor::Register() {
    subscription = userEvents->UserExpired().Subscribe([this](US::CloudUserPtr user) { refreshUserFiber.Start(Handle(std::move(user))); });
}

Fibers::Coroutine UserExpirationMonitor::Handle(US::CloudUserPtr cloudUser) {
    Fibers::EnumeratorResult<bool> loggedOut(false);
    LogoutOptions options;
    options.SilentLogout = true;
    options.LogoutEverywhere = false;
    // The handler has its own pointer to the expired user, so the account type can still be read
    // for the notice after the logout has cleared the stored one.
    co_yield account->DoLogout(loggedOut, options);
    // A user that expired before any was stored has no type: the notice then names none.
    if (loggedOut.value()) notification->NotifyUserLoggedOutNatively(cloudUser ? cloudUser->AccountType : std::nullopt);
}

void QrvAuthenticationFailedMonitor::Register() {
    subscription = runner->OnHeadersReceived().Subscribe([this](VantrelCloud::RequestManagement::ResponseInfo info) {
        // The callback sees every answer the runner reports, so the return code is tested before
        // the user is looked up.
        if (info.ReturnCode() != VantrelCloud::RequestManagement::ReturnCode::AuthenticationFailed) return;
        const US::CloudUserPtr user = account->GetFullCloudUser();
        if (!user) return;
        // Only terminated fibers are removed; one still waiting for its logout stays in the list
        // and is not destroyed mid-way.
        std::erase_if(fibers, [](const std::unique_ptr<Fibers::Fiber>& fiber) { return fiber->IsTerminated(); });
        fibers.push_back(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update));
        // The account type is read now and passed by value, because the logout inside Handle may
        // clear the user it comes from.
        fibers.back()->Start(Handle(user->AccountType.value_or(std::string())));
    });
}

Fibers::Coroutine QrvAuthenticationFailedMonitor::Handle(std::string accountType) {
    Fibers::EnumeratorResult<bool> loggedOut(false);
    LogoutOptions options;
    options.SilentLogout = true;
    options.LogoutEverywhere = false;
    // Selects the LogoutCommand branch that leaves a detached identity in the repository and
    // clears only the cloud side.
    options.ForceLogoutFromDetachedAccount = true;
    co_yield account->DoLogout(loggedOut, options);
    notification->NotifyUserLoggedOutFromQrv(accountType);
}

void PartialDetachedAccountLoginMonitor::Register() {
    subscription = lifeCycle->BootCompleted().Subscribe([this] { OnBootCompleted(); });
}

void PartialDetachedAccountLoginMonitor::OnBootCompleted() {
    if (!repository->IsAccountDetached() || account->IsUserLoggedIn()) return;
    // The repository may have no user even though the account is detached; the report then goes
    // out without type and id.
    const auto user = repository->GetUser();
    VantrelModules::Analytics::ClientErrorEvent error(kErrorName, Fibers::StackTrace::Capture().ToString(), std::nullopt,
                                                      user ? user->AccountType : std::nullopt, user ? user->Id : std::nullopt);
    analytics->LogEvent(error);
}

void DetachedAccountMonitor::Register() {
    subscription = account->LoggedIn().Subscribe([this] { Refresh(); });
    Refresh();
}

void DetachedAccountMonitor::Refresh() { synchronizer->ToggleSynchronizationForUserAuthenticatedSynchronisers(!repository->IsAccountDetached()); }

}  // namespace VantrelModules::AccountModule
