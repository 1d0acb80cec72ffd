// What the boot hands the composition in place of two modules that are not built yet: the
// accounts module's account (nobody is signed in) and the device services' store launcher (there
// is no store to open). Each is an initialisation object of its own class, standing for the ports
// it implements; the real module's build result replaces it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/progression/liveops/liveversion/LiveVersionManager.h"
#include "game/sync/UserSettingsProviderPorts.h"
#include "services/web/request/auth/AuthenticationProviderRepository.h"
#include "services/sync/usersettings/UserSettingsPorts.h"

namespace VantrelModules::UserSettingsProvider {

// Nobody signs in or out: the settings stay this device's, and synchronisation of the player's
// settings waits for a cloud user that never comes. As the player's authentication provider it is
// never available, so the requests signed as the player are skipped.
class SignedOutAccount final : public UserSettings::IAccount,
                               public IAccountPlatformLogins,
                               public VantrelCloud::AuthenticationProviding::IAuthenticationProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.SignedOutAccount";

    VantrelCloud::RequestManagement::AuthenticationMode GetAuthorizationMode() override {
        return VantrelCloud::RequestManagement::AuthenticationMode::User;
    }
    bool IsAvailable() override { return false; }
    std::string GetSecretPart() override { return {}; }

    engine::EventView<> LoggedIn() override { return loggedIn; }
    engine::EventView<> LoggedOut() override { return loggedOut; }
    engine::EventView<const UserSettings::CloudUser&> UserChanged() override { return userChanged; }
    std::optional<UserSettings::CloudUser> GetCloudUser() override { return std::nullopt; }
    // Nobody to log out: reports failure.
    Fibers::Coroutine DoLogout(Fibers::EnumeratorResult<bool> result, UserSettings::LogoutOptions logoutOptions) override;
    bool IsLoggedInToPlatform(const std::string&) override { return false; }

private:
    engine::Event<> loggedIn;
    engine::Event<> loggedOut;
    engine::Event<const UserSettings::CloudUser&> userChanged;
};

// Until the device services' store launcher is built: the update buttons of the incompatibility
// notice and of the app-update prompt open nothing; a warning says so.
class NoStoreLauncher final : public IStoreLauncher, public LiveVersion::IStoreLauncher {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.NoStoreLauncher";
    static constexpr const char* kLogCategory = "UserSettingsProvider";
    void OpenCurrentStore() override;
};

}  // namespace VantrelModules::UserSettingsProvider
