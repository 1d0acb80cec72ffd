// What the user-settings synchronisation needs of modules above it: the player's account and the
// settings provider that asks the player and tells of an app that is too old.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "runtime/json/JsonValue.h"
#include "services/web/records/CloudUser.h"

namespace VantrelModules::UserSettings {

using VantrelCloud::Api::CloudUser;

struct LogoutOptions {
    bool SilentLogout = false;
    bool LogoutEverywhere = true;
    bool ForceLogoutFromDetachedAccount = false;
};

// Port: filled by the account facade through UserSettingsAccount (game/accounts/AccountPorts.h); stand-in:
// tests/services/sync/usersettings/UserSettingsCloudFakes.h (RecordingAccount).
class IAccount {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettings.IAccount";
    virtual ~IAccount() = default;
    virtual engine::EventView<> LoggedIn() = 0;
    virtual engine::EventView<> LoggedOut() = 0;
    // A registration brought a first or a different cloud user.
    virtual engine::EventView<const CloudUser&> UserChanged() = 0;
    // The signed-in cloud user; nothing while nobody is signed in.
    virtual std::optional<CloudUser> GetCloudUser() = 0;
    // Reports whether the logout succeeded; a successful one raises LoggedOut. The account outlives
    // the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine DoLogout(Fibers::EnumeratorResult<bool> result, LogoutOptions logoutOptions) = 0;
};

enum class LoginPickResult : std::int32_t {
    Cancel = 0,
    Continue = 1,
};

// Port: filled by the settings chooser screens (game/sync, UserSettingsProviderSystemBuilder); stand-in: tests/services/sync/usersettings/UserSettingsCloudFakes.h (ScriptedSettingsProvider).
class IUserSettingsProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettings.IUserSettingsProvider";
    virtual ~IUserSettingsProvider() = default;
    // Makes the update notification due with that version (nothing when the service named none).
    virtual void ShowIncompatibilityInfo(std::optional<std::string> minCompatibleVersion) = 0;
    // Ends when the player confirmed that the game will close. The provider outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine ShowApplicationQuitView() = 0;
    // Ends with the player's choice in `result` (which starts at Cancel). The provider outlives the
    // coroutine.
    [[nodiscard]] virtual Fibers::Coroutine ChooseUserSettingsForUserSwitch(JSON::HashtablePtr localPrivateSettings,
                                                                           JSON::HashtablePtr remotePrivateSettings,
                                                                           Fibers::EnumeratorResult<LoginPickResult> result) = 0;
};

}  // namespace VantrelModules::UserSettings
