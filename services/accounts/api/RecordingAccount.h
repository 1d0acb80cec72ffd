// Stand-ins of the account interfaces for tests and for a game composed before the accounts
// subsystem: the account answers what the test set and raises its events when the test signs the
// player in or out; the sign-in succeeds or fails as the test says and records every run.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/accounts/api/IAccount.h"
#include "services/accounts/api/IAuthenticationController.h"

namespace VantrelModules::AccountModule {

class RecordingAccount final : public IAccount {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AccountModule.RecordingAccount";

    // Set freely; the events are raised only by the operations below.
    std::optional<ExternalUser> externalUser;
    std::optional<CloudDevice> cloudDevice;
    std::optional<CloudUser> cloudUser;
    Text displayName;
    std::shared_ptr<IProfile> profile;

    // Signs in externally and as the cloud user, then raises LoggedIn.
    void SignIn(ExternalUser user, CloudUser cloud);
    // Drops the external user and the cloud user (the device stays registered), then raises LoggedOut.
    void SignOut();
    void SyncProfile(std::shared_ptr<IProfile> synced);

    engine::EventView<> LoggedIn() override { return loggedIn; }
    engine::EventView<> LoggedOut() override { return loggedOut; }
    engine::EventView<> ProfileSynced() override { return profileSynced; }
    Text GetDisplayName() override { return cloudUser ? displayName : Text(); }
    std::optional<ExternalUser> GetExternalUser() override { return externalUser; }
    std::shared_ptr<IProfile> GetProfile() override { return profile; }
    bool HasValidCloudDevice() override { return cloudDevice && !cloudDevice->CloudId.empty(); }
    CloudDevice GetCloudDevice() override { return cloudDevice.value_or(CloudDevice{}); }
    bool HasValidCloudUser() override { return cloudUser && !cloudUser->CloudId.empty(); }
    CloudUser GetCloudUser() override { return cloudUser.value_or(CloudUser{}); }
    bool IsUserLoggedIn() override { return externalUser.has_value() && HasValidCloudUser(); }

private:
    engine::Event<> loggedIn;
    engine::Event<> loggedOut;
    engine::Event<> profileSynced;
};

// Every controller it makes answers after one frame with `succeeds`; on success it signs `account`
// (when given) in as `userOnSuccess` with `cloudUserOnSuccess`.
class RecordingAuthenticationControllerFactory final : public IAuthenticationControllerFactory {
public:
    bool succeeds = true;
    std::string accountType = "google";
    std::shared_ptr<RecordingAccount> account;
    ExternalUser userOnSuccess = DefaultUser();
    CloudUser cloudUserOnSuccess{"cloud-user-1"};

    int controllersCreated = 0;
    int signInsRun = 0;

    std::shared_ptr<IAuthenticationController> CreateAuthenticationController() override;

private:
    static ExternalUser DefaultUser() {
        ExternalUser user;
        user.Id = "external-1";
        user.AccountType = "google";
        return user;
    }
};

}  // namespace VantrelModules::AccountModule
