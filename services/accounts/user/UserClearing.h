// Letting go of the cloud user: the clearing that logs the user out of this device before
// forgetting it, the checker that clears a user of an unsupported type or an ended session on
// every synchronisation, and the deletion of the user on the service.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/reflection/fwd.h"
#include "services/accounts/external/ExternalAccount.h"
#include "services/accounts/user/CloudUserState.h"
#include "services/accounts/user/UserNotification.h"
#include "services/accounts/user/UserRegistrator.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "services/web/api/RequestFactory.h"

namespace VantrelModules::UserSynchronization {

struct LogoutOptions {
    bool LogoutEverywhere = true;
    static const LogoutOptions Default;
};
inline const LogoutOptions LogoutOptions::Default{};

namespace Cloud {

class ILogoutRequest {
public:
    virtual ~ILogoutRequest() = default;
    // Runs the request to its end; its answer is not read. The request outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Execute() = 0;
};

// Both send the same "/users/v1/logout-from-device", User-signed, with an empty body.
class LogoutFromDeviceRequest : public ILogoutRequest {
public:
    explicit LogoutFromDeviceRequest(std::shared_ptr<Api::IRequestFactory> requestFactory) : requestFactory(std::move(requestFactory)) {}
    Fibers::Coroutine Execute() override;

private:
    std::shared_ptr<Api::IRequestFactory> requestFactory;
};

class LogoutEverywhereRequest final : public LogoutFromDeviceRequest {
public:
    using LogoutFromDeviceRequest::LogoutFromDeviceRequest;
};

class ILogoutRequestFactory {
public:
    virtual ~ILogoutRequestFactory() = default;
    virtual std::shared_ptr<ILogoutRequest> CreateLogoutRequest(LogoutOptions options) = 0;
};

class LogoutRequestFactory final : public ILogoutRequestFactory {
public:
    explicit LogoutRequestFactory(std::shared_ptr<Api::IRequestFactory> requestFactory) : requestFactory(std::move(requestFactory)) {}
    std::shared_ptr<ILogoutRequest> CreateLogoutRequest(LogoutOptions options) override;

private:
    std::shared_ptr<Api::IRequestFactory> requestFactory;
};

}  // namespace Cloud

namespace UserClearing {

class IUserState {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSynchronization.UserClearing.IUserState";
    virtual ~IUserState() = default;
    // The one way to forget the cloud user. A clearing started while one runs returns at once.
    // The state outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine ClearUser(LogoutOptions options) = 0;
};

class UserState final : public IUserState {
public:
    static constexpr const char* kNoUserMessage = "Can not run logout command because there is no cached CloudUser!";
    UserState(std::shared_ptr<IUserEventsInvoker> eventsInvoker, std::shared_ptr<IPersistedStateHandler> stateHandler,
              std::shared_ptr<Cloud::ILogoutRequestFactory> logoutRequestFactory)
        : eventsInvoker(std::move(eventsInvoker)), stateHandler(std::move(stateHandler)),
          logoutRequestFactory(std::move(logoutRequestFactory)) {}
    // Tells the service first (its signature needs the secret), then stores nothing and raises
    // UserChanged with none; a failed request does not stop it.
    Fibers::Coroutine ClearUser(LogoutOptions options) override;

private:
    std::shared_ptr<IUserEventsInvoker> eventsInvoker;
    std::shared_ptr<IPersistedStateHandler> stateHandler;
    std::shared_ptr<Cloud::ILogoutRequestFactory> logoutRequestFactory;
    // Shared with the exit handler, which may run after a terminated fiber let go of this object.
    std::shared_ptr<bool> isCurrentlyLoggingOut = std::make_shared<bool>(false);
};

}  // namespace UserClearing

namespace Analytics {

using VA = VantrelModules::Analytics::VantrelAnalytics;

// Logged when the player was logged out because this build no longer supports the account type.
class ExternalUserDeregisteredDueToUnsupportedEvent final : public VantrelModules::Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.ExternalAccountsSynchronization.Analytics.ExternalUserDeregisteredDueToUnsupportedEvent";
    static constexpr VA::EventAttribute kEvent{"externalUserDeregisteredDueToUnsupported", true};
    static constexpr std::string_view kCategory = "UserSynchronization";
    static void Describe(core::reflection::Registry& registry);
    VA::RequiredParam<std::string> AccountType;
    VA::RequiredParam<std::string> ExternalId;
    VA::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;
};

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    // No user logs the client error "ExternalUserLogoutNoUser" instead.
    virtual void ReportUserDeregisteredDueToUnsupported(const CloudUserPtr& user) = 0;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    explicit AnalyticsReporter(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}
    void ReportUserDeregisteredDueToUnsupported(const CloudUserPtr& user) override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

}  // namespace Analytics

// Runs in every synchronisation, User-signed (so only while a user is stored): waits for the
// external accounts to finish starting, then clears a user whose account type no account
// registers (with a notice) or whose external session ended. It never gives a result.
class CloudUserCheckerSynchronizer final : public CloudSynchronization::CloudSynchronizable<std::shared_ptr<bool>> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSynchronization.CloudUserCheckerSynchronizer";
    CloudUserCheckerSynchronizer(std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository> repository,
                                 std::shared_ptr<IPersistedStateHandler> stateHandler, std::shared_ptr<UserClearing::IUserState> userState,
                                 std::shared_ptr<ExternalAccountsSynchronization::IUserNotification> userNotification,
                                 std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter)
        : repository(std::move(repository)), stateHandler(std::move(stateHandler)), userState(std::move(userState)),
          userNotification(std::move(userNotification)), analyticsReporter(std::move(analyticsReporter)) {}

    using CloudSynchronizable::OnNewData;
    using CloudSynchronizable::Synchronize;

    AuthenticationMode GetAuthenticationMode() override { return AuthenticationMode::User; }
    CloudSynchronization::SynchronizationFrequency GetSynchronizationFrequency() override {
        return CloudSynchronization::SynchronizationFrequency::Resume;
    }
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<std::shared_ptr<bool>> result) override;
    void OnNewData(std::shared_ptr<bool>) override {}

private:
    std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository> repository;
    std::shared_ptr<IPersistedStateHandler> stateHandler;
    std::shared_ptr<UserClearing::IUserState> userState;
    std::shared_ptr<ExternalAccountsSynchronization::IUserNotification> userNotification;
    std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter;
};

namespace UserDeletion {

struct DeleteUserResult {
    bool succeed = false;
    std::string error;  // the service's error text when it refused
};

class IUserDeletion {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSynchronization.UserDeletion.IUserDeletion";
    virtual ~IUserDeletion() = default;
    // Asks the service to delete the user for good. The deletion outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine DeleteUser(CloudUserPtr user, Fibers::EnumeratorResult<DeleteUserResult> result) = 0;
};

// Sends only {"userId"} to "/users/v2/delete", Device-signed: the logout before every deletion has
// already cleared the user's own signing secret.
class QrvUserDeletion final : public IUserDeletion {
public:
    explicit QrvUserDeletion(std::shared_ptr<Api::IRequestFactory> requestFactory) : requestFactory(std::move(requestFactory)) {}
    Fibers::Coroutine DeleteUser(CloudUserPtr user, Fibers::EnumeratorResult<DeleteUserResult> result) override;

private:
    std::shared_ptr<Api::IRequestFactory> requestFactory;
};

}  // namespace UserDeletion

}  // namespace VantrelModules::UserSynchronization
