#include "services/accounts/Account.h"

#include "core/logging/Log.h"
#include "services/device/bridges/ActivityManager.h"
#include "services/localisation/L.h"

namespace VantrelModules::AccountModule {

using ::VantrelModules::Account::Logging::LogCategory;
using VantrelLogging::Log;

void AndroidSessionHandler::PushIgnoreAppResume() { DeviceUtils::ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent(); }
void AndroidSessionHandler::PopIgnoreAppResume() { DeviceUtils::ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent(); }

namespace {

// A program without translations shows the source text.
std::string Localized(const std::string& sourceText) {
    return Localization::L::HasRuntime() ? Localization::L::Get(sourceText) : sourceText;
}

// The api's profile record over the synchronised profile.
class ProfileView final : public IProfile {
public:
    explicit ProfileView(PS::ProfilePtr profile) : profile(std::move(profile)) {}
    Text Name() override { return profile->Name(); }
    Text Country() override { return profile->Country().empty() ? Text() : Text(profile->Country()); }

private:
    PS::ProfilePtr profile;
};

}  // namespace

Account::Account(std::shared_ptr<US::UserInformation::IUserCache> userCache, std::shared_ptr<US::UserClearing::IUserState> userState,
                 std::shared_ptr<US::IUserEvents> userEvents, std::shared_ptr<DeviceSynchronization::IDeviceCache> deviceCache,
                 std::shared_ptr<DeviceSynchronization::IDeviceState> deviceState, std::shared_ptr<Vantrel::IFriendsCache> friendsCache,
                 std::shared_ptr<FriendsSynchronization::IFriendsEvents> friendsEvents, std::shared_ptr<PS::IProfileAccess> profileAccess,
                 std::shared_ptr<Commands::ICommandFactory> commandFactory, std::shared_ptr<EAS::IExternalAccountRepository> repository,
                 std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController)
    : userCache(std::move(userCache)), userState(std::move(userState)), deviceCache(std::move(deviceCache)),
      deviceState(std::move(deviceState)), friendsCache(std::move(friendsCache)), profileAccess(std::move(profileAccess)),
      commandFactory(std::move(commandFactory)), repository(std::move(repository)), spinnerViewController(std::move(spinnerViewController)) {
    // The modules live as long as the facade; the subscriptions end with it.
    subscriptions += userEvents->UserChanged().Subscribe([this](US::CloudUserPtr user) { userChanged(std::move(user)); });
    subscriptions += userEvents->UserUpdated().Subscribe([this](US::CloudUserPtr user) { userUpdated(std::move(user)); });
    if (friendsEvents) subscriptions += friendsEvents->FriendsAndSettingsSynchronized().Subscribe([this] { friendsAndSettingsSynced(); });
    subscriptions += this->profileAccess->ProfileSynchronized().Subscribe([this] { profileSynced(); });
}

CloudDevice Account::GetCloudDevice() {
    const auto& device = deviceCache->GetDevice();
    if (!device) return CloudDevice{};
    return CloudDevice{device->CloudId.value_or(std::string()), device->CountryCode};
}

CloudUser Account::GetCloudUser() {
    const US::CloudUserPtr user = userCache->GetUser();
    return CloudUser{user ? user->CloudId.value_or(std::string()) : std::string()};
}

std::vector<VantrelCloud::Api::CloudUser> Account::GetFriendsUsers() {
    const auto friends = friendsCache ? friendsCache->GetFriendsCloudUser() : nullptr;
    return friends ? *friends : std::vector<VantrelCloud::Api::CloudUser>{};
}

std::optional<ExternalUser> Account::GetExternalUser() {
    const auto user = repository->GetUser();
    if (!user) return std::nullopt;
    return *user;
}

std::shared_ptr<IProfile> Account::GetProfile() {
    if (!profileAccess->HasValidLocalProfile()) return nullptr;
    return std::make_shared<ProfileView>(profileAccess->GetLocalProfile());
}

Fibers::Coroutine Account::SynchronizeProfile(Fibers::EnumeratorResult<PS::ProfilePtr> result) { co_yield profileAccess->Synchronize(result); }

Fibers::Coroutine Account::EnsureProfileExists(Fibers::EnumeratorResult<PS::ProfilePtr> result) {
    co_yield profileAccess->EnsureProfileExists(result);
}

Fibers::Coroutine Account::SetProfileInformation(std::optional<std::string> profileName, PS::AvatarPtr avatar,
                                                 Fibers::EnumeratorResult<bool> result) {
    co_yield profileAccess->SetProfileInformation(std::move(profileName), std::move(avatar), result);
}

bool Account::IsPlatformSupported(const std::string& platform) {
    for (const auto& account : repository->GetRegisteredAccountTypes()) {
        if (account->AccountType() == platform) return account->IsAccountSupportedOnPlatform();
    }
    return false;
}

Fibers::Coroutine Account::Clear() {
    deviceState->ResetDevice();
    profileAccess->ClearCache();
    const US::LogoutOptions everywhere{true};
    co_yield userState->ClearUser(everywhere);
}

Fibers::OnExit Account::Spinner(const char* sourceText) {
    OmbrelUI::IUIView* view = spinnerViewController->ShowSpinnerView(Localized(sourceText));
    Fibers::OnExitHandler close = [controller = spinnerViewController, view] { controller->CloseSpinnerView(view); };
    return Fibers::OnExit(std::move(close));
}

Fibers::Coroutine Account::DoLogin(std::string externalAccountType, Fibers::EnumeratorResult<bool> result) {
    if (IsUserLoggedIn()) {
        result.Set(false);
        Log::Error(LogCategory, [] { return std::string(kAlreadyLoggedIn); });
        co_return;
    }
    co_yield Spinner("Logging in");
    const std::shared_ptr<Commands::ILoginCommand> command = commandFactory->CreateLoginCommand();
    co_yield command->Run(externalAccountType, result);
    if (result.value()) {
        Log::Info(LogCategory, [] { return std::string("Login success"); });
        loggedIn();
    } else {
        Log::Warning(LogCategory, [] { return std::string("Login failed"); });
    }
}

Fibers::Coroutine Account::DoLogout(Fibers::EnumeratorResult<bool> result, std::optional<LogoutOptions> options) {
    if (IsInDetachedMode() && (!options || !options->ForceLogoutFromDetachedAccount)) {
        result.Set(false);
        Log::Error(LogCategory, [] { return std::string(kDetachedLogoutRefused); });
        co_return;
    }
    co_yield Spinner("Logging out");
    const std::shared_ptr<Commands::ILogoutCommand> command = commandFactory->CreateLogoutCommand(options);
    co_yield command->Run(result);
    if (result.value()) {
        Log::Info(LogCategory, [] { return std::string("Logout success"); });
        loggedOut();
    } else {
        Log::Warning(LogCategory, [] { return std::string("Logout failed"); });
    }
}

Fibers::Coroutine Account::DoMigrateAccount(std::string toExternalAccountType, Fibers::EnumeratorResult<MigrateResult> result) {
    co_yield Spinner("Switching");
    const std::shared_ptr<Commands::IMigrateCommand> command = commandFactory->CreateMigrateCommand();
    co_yield command->Run(toExternalAccountType, result);
    if (result.value().State != MigrateResult::StateEnum::Success) {
        Log::Warning(LogCategory, [] { return std::string("Switch failed"); });
    } else {
        Log::Info(LogCategory, [] { return std::string("Switch success"); });
        loggedIn();
    }
}

Fibers::Coroutine Account::DeleteUser(Fibers::EnumeratorResult<Models::DeleteUserResponse> result) {
    co_yield Spinner("Deleting Account");
    const std::shared_ptr<Commands::IDeleteUserCommand> command = commandFactory->CreateDeleteAccountCommand();
    co_yield command->Run(result);
    if (result.value().logoutSucceeded) loggedOut();
    if (result.value().deleteUserSucceeded) {
        Log::Info(LogCategory, [] { return std::string("Delete account success"); });
        userDeleted();
    } else {
        Log::Warning(LogCategory, [] { return std::string("Delete account failed"); });
    }
}

Text Account::GetFirstName() {
    const US::CloudUserPtr user = userCache->GetUser();
    if (!user) return std::nullopt;
    return user->GetFirstName(20);
}

Text Account::GetDisplayName() {
    const US::CloudUserPtr user = userCache->GetUser();
    if (!user) return std::nullopt;
    return user->DisplayName;
}

}  // namespace VantrelModules::AccountModule
