/*
 * Adapts one shared account facade to the narrow account interfaces of the settings, boot views,
 * map, menus and platform checks. Users handed out here are copies with AuthSecret cleared, both
 * when asked for and when a change is forwarded. Logout requests are translated into the facade's
 * own options, and its login events are passed on to the map and to a notifier.
 */
#include "game/accounts/AccountPorts.h"

namespace Fablewick::Accounts {

namespace {

// A copy without the secret: the ports' readers show or compare the user, none signs with it.
std::optional<CloudUser> WithoutSecret(const VantrelModules::UserSynchronization::CloudUserPtr& user) {
    if (!user) return std::nullopt;
    CloudUser copy = *user;
    copy.AuthSecret.reset();
    return copy;
}

}  // namespace

UserSettingsAccount::UserSettingsAccount(std::shared_ptr<AM::IAccountFacade> account) : account(std::move(account)) {
    // The parameter hides the member and has been moved from, so the member is reached through
    // this->.
    forwarding = this->account->UserChanged().Subscribe([this](VantrelModules::UserSynchronization::CloudUserPtr user) {
        if (const std::optional<CloudUser> copy = WithoutSecret(user)) userChanged(*copy);
    });
}

std::optional<CloudUser> UserSettingsAccount::GetCloudUser() { return WithoutSecret(account->GetFullCloudUser()); }

Fibers::Coroutine UserSettingsAccount::DoLogout(Fibers::EnumeratorResult<bool> result, VantrelModules::UserSettings::LogoutOptions logoutOptions) {
    AM::LogoutOptions options;
    options.SilentLogout = logoutOptions.SilentLogout;
    options.LogoutEverywhere = logoutOptions.LogoutEverywhere;
    options.ForceLogoutFromDetachedAccount = logoutOptions.ForceLogoutFromDetachedAccount;
    // A local of the coroutine, it lives on in the frame while the yielded logout runs.
    const std::optional<AM::LogoutOptions> passed = options;
    co_yield account->DoLogout(result, passed);
}

std::optional<CloudUser> GlueAccount::GetCloudUser() { return WithoutSecret(account->GetFullCloudUser()); }

std::optional<std::string> GlueAccount::GetCloudDeviceId() {
    // The device is read only once it is known to be valid; without one the caller gets nullopt.
    if (!account->HasValidCloudDevice()) return std::nullopt;
    return account->GetCloudDevice().CloudId;
}

std::optional<CloudUser> MapAccount::GetCloudUser() { return WithoutSecret(account->GetFullCloudUser()); }

AccountPorts::AccountPorts(std::shared_ptr<AM::IAccountFacade> account)
    : account(account), userSettings(std::make_shared<UserSettingsAccount>(account)), glue(std::make_shared<GlueAccount>(account)),
      map(std::make_shared<MapAccount>(account)), screens(std::make_shared<ScreenAccount>(account)),
      platforms(std::make_shared<PlatformAccount>(account)) {}

void AccountPorts::FollowLogins(VantrelModules::SagaCore::MainMapEvents& events) const {
    events.loggedIn = account->LoggedIn();
    events.loggedOut = account->LoggedOut();
}

// Each lambda shares ownership of the notifier, which must not be null. Subscriptions add up, so
// calling this twice with one notifier tells it of each login twice.
void AccountPorts::Notify(std::shared_ptr<IAccountEventsInvoker> notifier) {
    notifying += account->LoggedIn().Subscribe([notifier] { notifier->OnLoggedIn(); });
    notifying += account->LoggedOut().Subscribe([notifier] { notifier->OnLoggedOut(); });
}

}  // namespace Fablewick::Accounts
