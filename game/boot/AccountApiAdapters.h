// The account facade's least interface (services/accounts/api/) over what the boot composes until
// the accounts module is built: the user settings' signed-in cloud user, whose external id and type
// stand for the external sign-in, and the device that device registration keeps; and the map's
// account port over that interface.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/map/core/SagaCorePorts.h"
#include "services/accounts/api/IAccount.h"

namespace VantrelModules::UserSettings {
class IAccount;
}
namespace VantrelModules::DeviceSynchronization {
class IDeviceCache;
}

namespace Fablewick {

// No profile is kept and ProfileSynced is never raised. Lifetime: holds both sources for the run.
class AccountOverSignedInUserAndDevice final : public VantrelModules::AccountModule::IAccount {
public:
    AccountOverSignedInUserAndDevice(std::shared_ptr<VantrelModules::UserSettings::IAccount> account,
                                     std::shared_ptr<VantrelModules::DeviceSynchronization::IDeviceCache> devices);

    engine::EventView<> LoggedIn() override { return loggedIn; }
    engine::EventView<> LoggedOut() override { return loggedOut; }
    engine::EventView<> ProfileSynced() override { return profileSynced; }
    VantrelModules::AccountModule::Text GetDisplayName() override;
    // The signed-in cloud user's external id and account type; none when it names neither.
    std::optional<VantrelModules::AccountModule::ExternalUser> GetExternalUser() override;
    std::shared_ptr<VantrelModules::AccountModule::IProfile> GetProfile() override { return nullptr; }
    bool HasValidCloudDevice() override;
    VantrelModules::AccountModule::CloudDevice GetCloudDevice() override;
    bool HasValidCloudUser() override;
    VantrelModules::AccountModule::CloudUser GetCloudUser() override;
    bool IsUserLoggedIn() override { return GetExternalUser().has_value() && HasValidCloudUser(); }

private:
    std::shared_ptr<VantrelModules::UserSettings::IAccount> account;
    std::shared_ptr<VantrelModules::DeviceSynchronization::IDeviceCache> devices;
    engine::Event<> loggedIn;
    engine::Event<> loggedOut;
    engine::Event<> profileSynced;
    engine::Subscriptions subscriptions;
};

// The account interface for the builders composed before it can be made (the personal
// properties): an initialisation object that forwards to the account attached at the first
// registration step. Before that nobody is signed in and nothing is raised.
class AccountForBuilders final : public VantrelModules::AccountModule::IAccount {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.AccountForBuilders";
    void Attach(std::shared_ptr<VantrelModules::AccountModule::IAccount> account);
    engine::EventView<> LoggedIn() override { return loggedIn; }
    engine::EventView<> LoggedOut() override { return loggedOut; }
    engine::EventView<> ProfileSynced() override { return profileSynced; }
    VantrelModules::AccountModule::Text GetDisplayName() override { return account ? account->GetDisplayName() : std::nullopt; }
    std::optional<VantrelModules::AccountModule::ExternalUser> GetExternalUser() override {
        return account ? account->GetExternalUser() : std::nullopt;
    }
    std::shared_ptr<VantrelModules::AccountModule::IProfile> GetProfile() override { return account ? account->GetProfile() : nullptr; }
    bool HasValidCloudDevice() override { return account && account->HasValidCloudDevice(); }
    VantrelModules::AccountModule::CloudDevice GetCloudDevice() override { return account ? account->GetCloudDevice() : VantrelModules::AccountModule::CloudDevice{}; }
    bool HasValidCloudUser() override { return account && account->HasValidCloudUser(); }
    VantrelModules::AccountModule::CloudUser GetCloudUser() override { return account ? account->GetCloudUser() : VantrelModules::AccountModule::CloudUser{}; }
    bool IsUserLoggedIn() override { return account && account->IsUserLoggedIn(); }

private:
    std::shared_ptr<VantrelModules::AccountModule::IAccount> account;
    engine::Event<> loggedIn;
    engine::Event<> loggedOut;
    engine::Event<> profileSynced;
    // Declared last: unsubscribes before the events go.
    engine::Subscriptions subscriptions;
};

// What the map reads of the account, through the account interface.
class MapAccountOverAccount final : public VantrelModules::SagaCore::IAccount, public VantrelModules::SagaCore::ILoginState {
public:
    explicit MapAccountOverAccount(std::shared_ptr<VantrelModules::AccountModule::IAccount> account) : account(std::move(account)) {}
    // The cloud id with the external id, account type and display name; none without a cloud user.
    std::optional<VantrelModules::VantrelCloud::Api::CloudUser> GetCloudUser() override;
    bool HasValidCloudDevice() override { return account->HasValidCloudDevice(); }
    std::string GetCloudDeviceId() override { return account->GetCloudDevice().CloudId; }
    bool IsLoggedIn() override { return account->HasValidCloudUser(); }

private:
    std::shared_ptr<VantrelModules::AccountModule::IAccount> account;
};

}  // namespace Fablewick
