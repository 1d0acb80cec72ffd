// What the settings chooser screens need of other modules: the store launcher of the device
// services and the account's platform logins.
#pragma once

#include <string>
#include <string_view>

namespace VantrelModules::UserSettingsProvider {

// Port: filled by the device services' store launcher (services/device/store, through
// game/boot/StoreLauncherAdapters.h); stand-in: tests/game/sync/SyncScreenFakes.h (RecordingStoreLauncher).
class IStoreLauncher {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettingsProvider.IStoreLauncher";
    virtual ~IStoreLauncher() = default;
    // Opens the game's page in the store the app was installed from.
    virtual void OpenCurrentStore() = 0;
};

// Port: filled by the account facade through PlatformAccount (game/accounts/AccountPorts.h); stand-in:
// tests/game/sync/SyncScreenFakes.h (FixedPlatformLogins).
class IAccountPlatformLogins {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettingsProvider.IAccountPlatformLogins";
    virtual ~IAccountPlatformLogins() = default;
    // Whether the account is logged in to `platform` ("facebook", "apple").
    virtual bool IsLoggedInToPlatform(const std::string& platform) = 0;
};

}  // namespace VantrelModules::UserSettingsProvider
