// The one front through which the game asks about the player's accounts and acts on them: it
// combines the cloud user, the registered device and the friends, the external accounts and the
// profile, passes their events on as its own, and runs log in, log out, switch and delete as
// commands under the busy spinner.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/logging/ILogCategory.h"
#include "engine/scene/Event.h"
#include "services/accounts/api/IAccount.h"
#include "services/accounts/external/ExternalAccount.h"
#include "services/accounts/profile/ProfileSynchronization.h"
#include "services/accounts/user/UserClearing.h"
#include "services/sync/cloud/device/DeviceRegistration.h"
#include "services/sync/cloud/friends/FriendsSynchronization.h"
#include "services/sync/settings/IFriendsCache.h"
#include "ui/toolkit/views/SharedViewControllers.h"

namespace VantrelModules::Account::Logging {
inline const VantrelLogging::NamedLogCategory LogCategory{"Account"};
}

namespace VantrelModules::AccountModule {

namespace EAS = ExternalAccountsSynchronization;
namespace US = UserSynchronization;
namespace PS = ProfileSynchronization;

struct LogoutOptions {
    // Without the player asking (the session expired or was refused).
    bool SilentLogout = false;
    // Passed on to the external logout and to the clearing of the cloud user.
    bool LogoutEverywhere = true;
    // Allows a logout while the player is in detached mode.
    bool ForceLogoutFromDetachedAccount = false;
    static const LogoutOptions Default;
};
inline const LogoutOptions LogoutOptions::Default{};

struct MigrateResult {
    enum class StateEnum {
        Success = 0,
        NotLoggedInExternally = 1,
        AlreadyLoggedInToThisAccountType = 2,
        ExternalLoginFailed = 3,
        QrvLoginFailed = 4,
    };
    StateEnum State = StateEnum::Success;
};

namespace Models {
struct DeleteUserResponse {
    bool logoutSucceeded = false;
    bool deleteUserSucceeded = false;
    std::optional<std::string> error;
};
}  // namespace Models

// The operations beyond the least interface that the modules below the accounts read.
class IAccountFacade : public IAccount {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AccountModule.IAccountFacade";

    virtual engine::EventView<US::CloudUserPtr> UserChanged() = 0;
    virtual engine::EventView<US::CloudUserPtr> UserUpdated() = 0;
    virtual engine::EventView<> FriendsAndSettingsSynced() = 0;

    virtual US::CloudUserPtr GetFullCloudUser() = 0;
    virtual std::vector<VantrelCloud::Api::CloudUser> GetFriendsUsers() = 0;
    virtual bool HasValidExternalUser() = 0;
    // Never while nobody is logged in.
    virtual bool IsInDetachedMode() = 0;
    virtual std::shared_ptr<EAS::ExternalUser> GetFullExternalUser() = 0;
    virtual std::vector<EAS::ExternalUser> GetFriendsExternalUsers() = 0;
    [[nodiscard]] virtual Fibers::Coroutine SynchronizeProfile(Fibers::EnumeratorResult<PS::ProfilePtr> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine EnsureProfileExists(Fibers::EnumeratorResult<PS::ProfilePtr> result) = 0;
    virtual bool HasValidProfile() = 0;
    virtual PS::ProfilePtr GetFullProfile() = 0;
    [[nodiscard]] virtual Fibers::Coroutine SetProfileInformation(std::optional<std::string> profileName, PS::AvatarPtr avatar,
                                                                  Fibers::EnumeratorResult<bool> result) = 0;
    // Exact comparison; none equals none (nobody signed in).
    virtual bool IsLoggedInToPlatform(const std::optional<std::string>& platform) = 0;
    virtual bool IsPlatformSupported(const std::string& platform) = 0;
    // Forgets device, profile and cloud user; the external accounts stay signed in.
    [[nodiscard]] virtual Fibers::Coroutine Clear() = 0;
    [[nodiscard]] virtual Fibers::Coroutine DoLogin(std::string externalAccountType, Fibers::EnumeratorResult<bool> result) = 0;
    // Options may be none (the defaults).
    [[nodiscard]] virtual Fibers::Coroutine DoLogout(Fibers::EnumeratorResult<bool> result, std::optional<LogoutOptions> options) = 0;
    [[nodiscard]] virtual Fibers::Coroutine DoMigrateAccount(std::string toExternalAccountType,
                                                             Fibers::EnumeratorResult<MigrateResult> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine DeleteUser(Fibers::EnumeratorResult<Models::DeleteUserResponse> result) = 0;
    virtual bool IsAccountTypeEnabled(const std::string& accountType) = 0;
    // The cloud user's first word, at most 20 characters; none without a cloud user.
    virtual Text GetFirstName() = 0;
};

class ISessionHandler {
public:
    virtual ~ISessionHandler() = default;
    virtual void PushIgnoreAppResume() = 0;
    virtual void PopIgnoreAppResume() = 0;
};

// The return from the platform's sign-in screen is not passed on as the app resuming.
class AndroidSessionHandler final : public ISessionHandler {
public:
    void PushIgnoreAppResume() override;
    void PopIgnoreAppResume() override;
};

namespace Commands {

class ILoginCommand {
public:
    virtual ~ILoginCommand() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run(std::string accountType, Fibers::EnumeratorResult<bool> result) = 0;
};
class ILogoutCommand {
public:
    virtual ~ILogoutCommand() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run(Fibers::EnumeratorResult<bool> result) = 0;
};
class IMigrateCommand {
public:
    virtual ~IMigrateCommand() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run(std::string externalAccountType, Fibers::EnumeratorResult<MigrateResult> result) = 0;
};
class IDeleteUserCommand {
public:
    virtual ~IDeleteUserCommand() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run(Fibers::EnumeratorResult<Models::DeleteUserResponse> result) = 0;
};

class ICommandFactory {
public:
    virtual ~ICommandFactory() = default;
    virtual std::shared_ptr<ILoginCommand> CreateLoginCommand() = 0;
    virtual std::shared_ptr<ILogoutCommand> CreateLogoutCommand(std::optional<LogoutOptions> options) = 0;
    virtual std::shared_ptr<IDeleteUserCommand> CreateDeleteAccountCommand() = 0;
    virtual std::shared_ptr<IMigrateCommand> CreateMigrateCommand() = 0;
};

}  // namespace Commands

class Account final : public IAccountFacade {
public:
    Account(std::shared_ptr<US::UserInformation::IUserCache> userCache, std::shared_ptr<US::UserClearing::IUserState> userState,
            std::shared_ptr<US::IUserEvents> userEvents, std::shared_ptr<DeviceSynchronization::IDeviceCache> deviceCache,
            std::shared_ptr<DeviceSynchronization::IDeviceState> deviceState, std::shared_ptr<Vantrel::IFriendsCache> friendsCache,
            std::shared_ptr<FriendsSynchronization::IFriendsEvents> friendsEvents, std::shared_ptr<PS::IProfileAccess> profileAccess,
            std::shared_ptr<Commands::ICommandFactory> commandFactory, std::shared_ptr<EAS::IExternalAccountRepository> repository,
            std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController);

    engine::EventView<US::CloudUserPtr> UserChanged() override { return userChanged.View(); }
    engine::EventView<US::CloudUserPtr> UserUpdated() override { return userUpdated.View(); }
    engine::EventView<> FriendsAndSettingsSynced() override { return friendsAndSettingsSynced.View(); }
    engine::EventView<> LoggedIn() override { return loggedIn.View(); }
    engine::EventView<> LoggedOut() override { return loggedOut.View(); }
    engine::EventView<> ProfileSynced() override { return profileSynced.View(); }
    // Raised after a deletion the service accepted.
    engine::EventView<> UserDeleted() { return userDeleted.View(); }

    bool HasValidCloudDevice() override { return deviceCache->HasValidDevice(); }
    CloudDevice GetCloudDevice() override;
    bool HasValidCloudUser() override { return userCache->HasValidUser(); }
    CloudUser GetCloudUser() override;
    US::CloudUserPtr GetFullCloudUser() override { return userCache->GetUser(); }
    std::vector<VantrelCloud::Api::CloudUser> GetFriendsUsers() override;
    bool HasValidExternalUser() override { return repository->HasValidUser(); }
    bool IsInDetachedMode() override { return IsUserLoggedIn() && repository->IsAccountDetached(); }
    std::optional<ExternalUser> GetExternalUser() override;
    std::shared_ptr<EAS::ExternalUser> GetFullExternalUser() override { return repository->GetUser(); }
    std::vector<EAS::ExternalUser> GetFriendsExternalUsers() override { return repository->GetFriendsUsers(); }
    Fibers::Coroutine SynchronizeProfile(Fibers::EnumeratorResult<PS::ProfilePtr> result) override;
    Fibers::Coroutine EnsureProfileExists(Fibers::EnumeratorResult<PS::ProfilePtr> result) override;
    bool HasValidProfile() override { return profileAccess->HasValidLocalProfile(); }
    std::shared_ptr<IProfile> GetProfile() override;
    PS::ProfilePtr GetFullProfile() override { return profileAccess->GetLocalProfile(); }
    Fibers::Coroutine SetProfileInformation(std::optional<std::string> profileName, PS::AvatarPtr avatar,
                                            Fibers::EnumeratorResult<bool> result) override;
    bool IsUserLoggedIn() override { return repository->IsSessionValid() && userCache->HasValidUser(); }
    bool IsLoggedInToPlatform(const std::optional<std::string>& platform) override { return repository->GetLoggedInAccountType() == platform; }
    bool IsPlatformSupported(const std::string& platform) override;
    Fibers::Coroutine Clear() override;
    Fibers::Coroutine DoLogin(std::string externalAccountType, Fibers::EnumeratorResult<bool> result) override;
    Fibers::Coroutine DoLogout(Fibers::EnumeratorResult<bool> result, std::optional<LogoutOptions> options) override;
    Fibers::Coroutine DoMigrateAccount(std::string toExternalAccountType, Fibers::EnumeratorResult<MigrateResult> result) override;
    Fibers::Coroutine DeleteUser(Fibers::EnumeratorResult<Models::DeleteUserResponse> result) override;
    bool IsAccountTypeEnabled(const std::string& accountType) override { return repository->IsAccountTypeEnabled(accountType); }
    Text GetFirstName() override;
    Text GetDisplayName() override;

    static constexpr const char* kAlreadyLoggedIn = "Trying to log in when user already is logged in!";
    static constexpr const char* kDetachedLogoutRefused = "Logout from Detached mode is not allowed! Use Switch instead.";

private:
    // Shows the spinner and attaches its closing to the running coroutine, so that a terminated
    // fiber closes it too.
    Fibers::OnExit Spinner(const char* sourceText);

    std::shared_ptr<US::UserInformation::IUserCache> userCache;
    std::shared_ptr<US::UserClearing::IUserState> userState;
    std::shared_ptr<DeviceSynchronization::IDeviceCache> deviceCache;
    std::shared_ptr<DeviceSynchronization::IDeviceState> deviceState;
    std::shared_ptr<Vantrel::IFriendsCache> friendsCache;
    std::shared_ptr<PS::IProfileAccess> profileAccess;
    std::shared_ptr<Commands::ICommandFactory> commandFactory;
    std::shared_ptr<EAS::IExternalAccountRepository> repository;
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController;
    engine::Event<US::CloudUserPtr> userChanged;
    engine::Event<US::CloudUserPtr> userUpdated;
    engine::Event<> friendsAndSettingsSynced;
    engine::Event<> loggedIn;
    engine::Event<> loggedOut;
    engine::Event<> profileSynced;
    engine::Event<> userDeleted;
    engine::Subscriptions subscriptions;
};

}  // namespace VantrelModules::AccountModule
