// The four account operations as commands made afresh for each call: each orders the steps across
// the device registration, the external sign-in, the cloud user and the profile, and undoes the
// external sign-in when the cloud side refuses. They raise no facade event themselves.
#pragma once

#include <memory>
#include <string_view>

#include "core/reflection/fwd.h"
#include "services/accounts/Account.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::AccountModule {

namespace Analytics {

using VA = VantrelModules::Analytics::VantrelAnalytics;

// Reported when the service refuses the deletion. A logout that fails after an accepted deletion
// does not raise it; that case has already been reported as a success.
class DeleteAccountFailedAnalyticEvent final : public VantrelModules::Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AccountModule.Analytics.DeleteAccountFailedAnalyticEvent";
    static constexpr VA::EventAttribute kEvent{"deleteAccountFailed", true};
    static constexpr std::string_view kCategory = "Account";
    static void Describe(core::reflection::Registry& registry);
    // DeleteUserCommand passes the error text of the deletion result here unchanged.
    VA::RequiredParam<std::string> FailReason;
    VA::RequiredParam<std::string> AccountType;
    VA::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;
};

// Reported once the service has accepted the deletion, while the player may still be signed in on
// the device. It says nothing about the logout that follows.
class DeleteAccountSucceedAnalyticEvent final : public VantrelModules::Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AccountModule.Analytics.DeleteAccountSucceedAnalyticEvent";
    static constexpr VA::EventAttribute kEvent{"deleteAccountSucceed", true};
    static constexpr std::string_view kCategory = "Account";
    static void Describe(core::reflection::Registry& registry);
    VA::RequiredParam<std::string> AccountType;
    VA::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;
};

// What DeleteUserCommand needs from analytics: it makes one of these two calls for a deletion the
// service has answered, and neither when there was no valid user to delete.
class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportDeleteAccountFail(const std::string& failReason, const std::string& accountType) = 0;
    virtual void ReportDeleteAccountSucceed(const std::string& accountType) = 0;
};

// Turns each call into a freshly filled event and hands it to the analytics service at once; it
// keeps no state between calls.
class AccountsAnalyticsReporter final : public IAnalyticsReporter {
public:
    explicit AccountsAnalyticsReporter(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}
    void ReportDeleteAccountFail(const std::string& failReason, const std::string& accountType) override;
    void ReportDeleteAccountSucceed(const std::string& accountType) override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

}  // namespace Analytics

namespace Commands {

// Everything a command may need; each takes only its own part.
struct Collaborators {
    // AccountSystemBuilder::BuildSystem fills this struct by position, so the member order is part
    // of the contract. A member moved here must move there too, and one added at the end without
    // an initialiser there would stay null.
    std::shared_ptr<DeviceSynchronization::IDeviceRegistrator> deviceRegistrator;
    std::shared_ptr<US::IUserRegistrator> userRegistrator;
    std::shared_ptr<PS::IProfileAccess> profileAccess;
    std::shared_ptr<FriendsSynchronization::IFriendsDataDownloader> friendsDownloader;
    std::shared_ptr<US::UserClearing::IUserState> userState;
    std::shared_ptr<EAS::IExternalAccountRepository> repository;
    std::shared_ptr<US::UserDeletion::IUserDeletion> userDeletion;
    // Read by the deletion alone, to find the user to delete and its account type.
    std::shared_ptr<US::UserInformation::IUserCache> userCache;
    std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter;
    // Used by the login alone, to bracket the external sign-in with a push and a pop.
    std::shared_ptr<ISessionHandler> sessionHandler;
};

// Holds one set of collaborators and copies it into each command it makes. The copies are shared
// pointers, so separate commands still act on the same services and the same stored user.
class CommandFactory final : public ICommandFactory {
public:
    explicit CommandFactory(Collaborators collaborators) : c(std::move(collaborators)) {}
    std::shared_ptr<ILoginCommand> CreateLoginCommand() override;
    // Silent options give the silent logout.
    std::shared_ptr<ILogoutCommand> CreateLogoutCommand(std::optional<LogoutOptions> options) override;
    // Over a silent logout everywhere.
    std::shared_ptr<IDeleteUserCommand> CreateDeleteAccountCommand() override;
    // The target account is not given here but to the command's Run, as with the login.
    std::shared_ptr<IMigrateCommand> CreateMigrateCommand() override;

private:
    Collaborators c;
};

}  // namespace Commands

}  // namespace VantrelModules::AccountModule
