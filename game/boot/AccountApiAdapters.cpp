/*
 * Carries the player's account between three interfaces: the user settings' cloud user and the
 * device cache appear as the account interface, a relay offers that interface before an account is
 * attached, and the map gets it back as a cloud user. The getters ask the wrapped source at each
 * call and cache nothing, so a sign-in shows at the next read. Events are passed on by re-raising:
 * the first two classes subscribe to their source and invoke events of their own, so listeners of
 * the relay can subscribe before it has a source.
 */
#include "game/boot/AccountApiAdapters.h"

#include "services/sync/cloud/device/DeviceRegistration.h"
#include "services/sync/usersettings/UserSettingsPorts.h"

namespace Fablewick {

namespace AM = VantrelModules::AccountModule;

AccountOverSignedInUserAndDevice::AccountOverSignedInUserAndDevice(
    std::shared_ptr<VantrelModules::UserSettings::IAccount> account,
    std::shared_ptr<VantrelModules::DeviceSynchronization::IDeviceCache> devices)
    : account(std::move(account)), devices(std::move(devices)) {
    // `this->` is needed: the parameter of the same name was moved from and is now null. The
    // listeners capture `this`, so the object must stay at its address while subscribed.
    subscriptions += this->account->LoggedIn().Subscribe([this] { loggedIn.Invoke(); });
    subscriptions += this->account->LoggedOut().Subscribe([this] { loggedOut.Invoke(); });
}

// Drops the listeners on the previous account before replacing it; a null account leaves the relay
// answering as signed out. Attaching raises no event itself, so a listener has to read the state
// of an account that is already signed in.
void AccountForBuilders::Attach(std::shared_ptr<AM::IAccount> attached) {
    subscriptions.Clear();
    account = std::move(attached);
    if (!account) return;
    subscriptions += account->LoggedIn().Subscribe([this] { loggedIn.Invoke(); });
    subscriptions += account->LoggedOut().Subscribe([this] { loggedOut.Invoke(); });
    subscriptions += account->ProfileSynced().Subscribe([this] { profileSynced.Invoke(); });
}

AM::Text AccountOverSignedInUserAndDevice::GetDisplayName() {
    const auto user = account->GetCloudUser();
    return user ? user->DisplayName : AM::Text();
}

std::optional<AM::ExternalUser> AccountOverSignedInUserAndDevice::GetExternalUser() {
    const auto user = account->GetCloudUser();
    // Either field is enough. A user with an account type but no external id still yields an
    // external user, and so passes that half of IsUserLoggedIn().
    if (!user || (!user->ExternalId && !user->AccountType)) return std::nullopt;
    AM::ExternalUser external;
    external.Id = user->ExternalId;
    external.AccountType = user->AccountType;
    external.DisplayName = user->DisplayName;
    return external;
}

bool AccountOverSignedInUserAndDevice::HasValidCloudDevice() { return devices->HasValidDevice(); }

AM::CloudDevice AccountOverSignedInUserAndDevice::GetCloudDevice() {
    const auto& device = devices->GetDevice();
    if (!device) return AM::CloudDevice{};
    return AM::CloudDevice{device->CloudId ? *device->CloudId : std::string(), device->CountryCode};
}

// An empty id counts as no id. GetCloudUser() below turns a missing id into an empty string, so
// its callers need this check to know whether the id is usable.
bool AccountOverSignedInUserAndDevice::HasValidCloudUser() {
    const auto user = account->GetCloudUser();
    return user && user->CloudId && !user->CloudId->empty();
}

AM::CloudUser AccountOverSignedInUserAndDevice::GetCloudUser() {
    const auto user = account->GetCloudUser();
    return AM::CloudUser{user && user->CloudId ? *user->CloudId : std::string()};
}

std::optional<VantrelModules::VantrelCloud::Api::CloudUser> MapAccountOverAccount::GetCloudUser() {
    // Checked first because the account interface returns a cloud user even when nobody is signed
    // in, which the map would otherwise take for a real one.
    if (!account->HasValidCloudUser()) return std::nullopt;
    VantrelModules::VantrelCloud::Api::CloudUser user;
    user.CloudId = account->GetCloudUser().CloudId;
    // Without an external user, the id and account type keep their initial values while the cloud
    // id and display name are still filled.
    if (const auto external = account->GetExternalUser()) {
        user.ExternalId = external->Id;
        user.AccountType = external->AccountType;
    }
    user.DisplayName = account->GetDisplayName();
    return user;
}

}  // namespace Fablewick
