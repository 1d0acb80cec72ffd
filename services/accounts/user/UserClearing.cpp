/*
 * Logs the cloud user out, forgets it, and deletes it on the service. The checker waits for the
 * external accounts, decides whether the stored user may stay, and leaves the rest to ClearUser,
 * which sends the logout request, empties the persisted state and announces the change. DeleteUser
 * stands apart: it works on the user it is given and does not touch the stored state.
 */
#include "services/accounts/user/UserClearing.h"

#include "core/fibers/StackTrace.h"
#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/analytics/events/ClientErrorEvent.h"

namespace VantrelModules::UserSynchronization {

using VantrelCloud::RequestManagement::RequestPriority;

Fibers::Coroutine Cloud::LogoutFromDeviceRequest::Execute() {
    auto request = requestFactory->CreateLogoutFromDeviceUserRequest(std::make_shared<Api::NullParameters>(), RequestPriority::Interactive);
    co_yield request->Execute();
}

std::shared_ptr<Cloud::ILogoutRequest> Cloud::LogoutRequestFactory::CreateLogoutRequest(LogoutOptions options) {
    if (options.LogoutEverywhere) return std::make_shared<LogoutEverywhereRequest>(requestFactory);
    return std::make_shared<LogoutFromDeviceRequest>(requestFactory);
}

Fibers::Coroutine UserClearing::UserState::ClearUser(LogoutOptions options) {
    if (*isCurrentlyLoggingOut) co_return;
    *isCurrentlyLoggingOut = true;
    // The flag is checked and set with no yield between, so no other fiber can slip in. This
    // handler frees it even when the fiber is ended during the request; otherwise every later
    // clearing would return at once.
    Fibers::OnExitHandler reset = [flag = isCurrentlyLoggingOut] { *flag = false; };
    co_yield Fibers::OnExit(std::move(reset));
    if (stateHandler->GetCachedUser()) {
        const std::shared_ptr<Cloud::ILogoutRequest> request = logoutRequestFactory->CreateLogoutRequest(options);
        co_yield request->Execute();
    } else {
        VantrelLogging::Log::Error(LogCategory, [] { return std::string(kNoUserMessage); });
    }
    stateHandler->SetCachedUser(nullptr);
    stateHandler->SetUserHash(std::nullopt);
    stateHandler->SetPreviousExternalId(std::nullopt);
    // Raised last, so a listener that reads the state finds no user, hash or previous id. It is
    // raised even when no user was stored.
    eventsInvoker->UserChanged(nullptr);
}

void Analytics::ExternalUserDeregisteredDueToUnsupportedEvent::Describe(core::reflection::Registry& registry) {
    registry.Class<ExternalUserDeregisteredDueToUnsupportedEvent>()
        .Base<VantrelModules::Analytics::BasicEvent>()
        .Attribute(kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kCategory});
}

std::vector<VantrelModules::Analytics::EventParam> Analytics::ExternalUserDeregisteredDueToUnsupportedEvent::Params() const {
    std::vector<VantrelModules::Analytics::EventParam> params;
    Add(params, "AccountType", AccountType);
    Add(params, "ExternalId", ExternalId);
    return params;
}

void Analytics::AnalyticsReporter::ReportUserDeregisteredDueToUnsupported(const CloudUserPtr& user) {
    if (!user) {
        VantrelModules::Analytics::ClientErrorEvent error("ExternalUserLogoutNoUser", Fibers::StackTrace::Capture().ToString());
        analytics->LogEvent(error);
        return;
    }
    ExternalUserDeregisteredDueToUnsupportedEvent event;
    // A missing type or id leaves its parameter unset, and the event is logged all the same.
    if (user->AccountType) event.AccountType = *user->AccountType;
    if (user->ExternalId) event.ExternalId = *user->ExternalId;
    analytics->LogEvent(event);
}

Fibers::Coroutine CloudUserCheckerSynchronizer::Synchronize(Fibers::EnumeratorResult<std::shared_ptr<bool>>) {
    while (!repository->AreAllInitialized()) co_yield nullptr;
    // Read only after the wait, since a type could look unsupported merely because its account is
    // still starting.
    const CloudUserPtr user = stateHandler->GetCachedUser();
    if (user && !repository->IsAccountTypeSupported(user->AccountType.value_or(std::string()))) {
        analyticsReporter->ReportUserDeregisteredDueToUnsupported(user);
        co_yield userState->ClearUser(LogoutOptions{false});
        co_yield userNotification->NotifyUserLogoutFromUnsupportedAccountType();
        co_return;
    }
    // Testing for a stored user keeps ClearUser from logging its no-user error. Unlike the
    // unsupported type above, an ended session leaves no notice and reports no event.
    if (!repository->IsSessionValid() && stateHandler->GetCachedUser()) co_yield userState->ClearUser(LogoutOptions{true});
}

Fibers::Coroutine UserDeletion::QrvUserDeletion::DeleteUser(CloudUserPtr user, Fibers::EnumeratorResult<DeleteUserResult> result) {
    // Without a CloudId there is nothing to name to the service, so the failure is answered and no
    // request is sent.
    if (!user || !user->CloudId) {
        result.Set(DeleteUserResult{false, "There is no cloud user to delete"});
        co_return;
    }
    auto body = std::make_shared<Api::UserDeleteParameters>();
    body->UserId = user->CloudId;
    auto request = requestFactory->CreateUserDelete2Request(body, RequestPriority::Interactive);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    DeleteUserResult outcome;
    // No response gives succeed = false with the fixed text, a refusal gives the service's text,
    // and a success leaves error empty.
    outcome.succeed = response && response->WasSuccessful();
    if (!outcome.succeed) outcome.error = response ? response->GetErrorInfo() : std::string("No response to the deletion");
    result.Set(outcome);
}

}  // namespace VantrelModules::UserSynchronization
