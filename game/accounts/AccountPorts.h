// The game's small account ports over the one account facade: each screen or module asks only
// what it needs, and all of them read the same signed-in player.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "game/boot/glue/GluePorts.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/presentation/views/EndLevelServices.h"
#include "game/screens/menus/MenuServices.h"
#include "game/sync/UserSettingsProviderPorts.h"
#include "services/accounts/Account.h"
#include "services/sync/usersettings/UserSettingsPorts.h"

namespace Fablewick::Accounts {

namespace AM = VantrelModules::AccountModule;
using VantrelModules::VantrelCloud::Api::CloudUser;

// The settings synchronisation's account: it waits for LoggedIn and LoggedOut, and reads a changed
// user only when there is one (a cleared user is a logout, which it hears of separately).
class UserSettingsAccount final : public VantrelModules::UserSettings::IAccount {
public:
    explicit UserSettingsAccount(std::shared_ptr<AM::IAccountFacade> account);
    engine::EventView<> LoggedIn() override { return account->LoggedIn(); }
    engine::EventView<> LoggedOut() override { return account->LoggedOut(); }
    engine::EventView<const CloudUser&> UserChanged() override { return userChanged; }
    std::optional<CloudUser> GetCloudUser() override;
    Fibers::Coroutine DoLogout(Fibers::EnumeratorResult<bool> result, VantrelModules::UserSettings::LogoutOptions logoutOptions) override;

private:
    std::shared_ptr<AM::IAccountFacade> account;
    engine::Event<const CloudUser&> userChanged;
    engine::Subscription forwarding;
};

// The boot views' account (scores, portraits): the cloud user and the registered device.
class GlueAccount final : public Fablewick::IAccount {
public:
    explicit GlueAccount(std::shared_ptr<AM::IAccountFacade> account) : account(std::move(account)) {}
    std::optional<CloudUser> GetCloudUser() override;
    bool HasValidCloudDevice() override { return account->HasValidCloudDevice(); }
    std::optional<std::string> GetCloudDeviceId() override;

private:
    std::shared_ptr<AM::IAccountFacade> account;
};

// The map's account and its log-in state: logged in means a registered cloud user.
class MapAccount final : public VantrelModules::SagaCore::IAccount, public VantrelModules::SagaCore::ILoginState {
public:
    explicit MapAccount(std::shared_ptr<AM::IAccountFacade> account) : account(std::move(account)) {}
    std::optional<CloudUser> GetCloudUser() override;
    bool HasValidCloudDevice() override { return account->HasValidCloudDevice(); }
    std::string GetCloudDeviceId() override { return account->GetCloudDevice().CloudId; }
    bool IsLoggedIn() override { return account->HasValidCloudUser(); }

private:
    std::shared_ptr<AM::IAccountFacade> account;
};

// The menus' and the end-of-level dialogs' account.
class ScreenAccount final : public menus::IAccount, public leveldialogs::IAccount {
public:
    explicit ScreenAccount(std::shared_ptr<AM::IAccountFacade> account) : account(std::move(account)) {}
    bool HasValidCloudUser() const override { return account->HasValidCloudUser(); }
    bool IsUserLoggedIn() const override { return account->IsUserLoggedIn(); }
    engine::EventView<> LoggedIn() override { return account->LoggedIn(); }
    engine::EventView<> LoggedOut() override { return account->LoggedOut(); }

private:
    std::shared_ptr<AM::IAccountFacade> account;
};

// The settings chooser's and the map gates' questions about the external platforms.
class PlatformAccount final : public VantrelModules::UserSettingsProvider::IAccountPlatformLogins,
                              public VantrelModules::PuzzleGame::MapStreaming::IGateAccount {
public:
    explicit PlatformAccount(std::shared_ptr<AM::IAccountFacade> account) : account(std::move(account)) {}
    bool IsLoggedInToPlatform(const std::string& platform) override { return account->IsLoggedInToPlatform(platform); }
    bool SupportsPlatform(const std::string& platform) override { return account->IsPlatformSupported(platform); }
    bool IsLoggedIn(const std::string& platform) override { return account->IsLoggedInToPlatform(platform); }

private:
    std::shared_ptr<AM::IAccountFacade> account;
};

// Every port over one facade, for the places that read them.
class AccountPorts {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Accounts.AccountPorts";
    explicit AccountPorts(std::shared_ptr<AM::IAccountFacade> account);
    // The main map follows the facade's logins and logouts.
    void FollowLogins(VantrelModules::SagaCore::MainMapEvents& events) const;
    // The boot's account notifier hears of every login and logout while the ports live.
    void Notify(std::shared_ptr<IAccountEventsInvoker> notifier);

    std::shared_ptr<AM::IAccountFacade> account;
    std::shared_ptr<UserSettingsAccount> userSettings;
    std::shared_ptr<GlueAccount> glue;
    std::shared_ptr<MapAccount> map;
    std::shared_ptr<ScreenAccount> screens;
    std::shared_ptr<PlatformAccount> platforms;

private:
    engine::Subscriptions notifying;
};

}  // namespace Fablewick::Accounts
