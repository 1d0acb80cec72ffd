// The registration of the device's cloud user with the game web service (create-or-update), its
// events, and the two pieces that make requests the user's: the "User" signing secret and the
// "userId" of every request's context.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/reflection/fwd.h"
#include "engine/scene/Event.h"
#include "services/accounts/external/ExternalAccount.h"
#include "services/accounts/user/CloudUserState.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/request/envelope/RequestBuilder.h"

namespace VantrelModules::UserSynchronization {

namespace Api = VantrelCloud::Api;
using VantrelCloud::RequestManagement::AuthenticationMode;

namespace UserRegistration {

enum class ResultState : std::int32_t { MigrationBlocked = 0, Failed = 1, Success = 2, AlreadyUpToDate = 3 };

struct SynchronizationResult {
    std::shared_ptr<Api::CreateOrUpdateUserResult> UserData;
    std::string UserHash;
    UserRegistration::ResultState ResultState = ResultState::Failed;
};

struct SynchronizeResult {
    UserRegistration::ResultState ResultState = ResultState::Failed;
};

struct CreateOrUpdateUserOptions {
    // The request names the previous external id, so the service moves the user to the new identity.
    bool DoMigrate = false;
};

}  // namespace UserRegistration

class IUserEvents {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSynchronization.IUserEvents";
    virtual ~IUserEvents() = default;
    // A first or different user, or none after a clearing.
    virtual engine::EventView<CloudUserPtr> UserChanged() = 0;
    // The same user registered again.
    virtual engine::EventView<CloudUserPtr> UserUpdated() = 0;
    // The service refused the external token (-13); the stored user, or none.
    virtual engine::EventView<CloudUserPtr> UserExpired() = 0;
};

class IUserEventsInvoker {
public:
    virtual ~IUserEventsInvoker() = default;
    virtual void UserChanged(CloudUserPtr cloudUser) = 0;
    virtual void UserUpdated(CloudUserPtr cloudUser) = 0;
};

class IUserRegistrator {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSynchronization.IUserRegistrator";
    virtual ~IUserRegistrator() = default;
    // Registers now, without the detached or unchanged checks, and applies a success at once;
    // `result` gets the outcome. The registrator outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine CreateOrUpdateUser(
        UserRegistration::CreateOrUpdateUserOptions options,
        Fibers::EnumeratorResult<std::shared_ptr<UserRegistration::SynchronizeResult>> result) = 0;
};

class IUserInfoBuilder {
public:
    virtual ~IUserInfoBuilder() = default;
    // None without a signed-in external user.
    virtual std::shared_ptr<Api::UserInformationDTO> BuildUserInfo() = 0;
};

class UserInfoBuilder final : public IUserInfoBuilder {
public:
    UserInfoBuilder(std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository> repository,
                    std::shared_ptr<IPersistedStateHandler> stateHandler)
        : repository(std::move(repository)), stateHandler(std::move(stateHandler)) {}
    std::shared_ptr<Api::UserInformationDTO> BuildUserInfo() override;

private:
    std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository> repository;
    std::shared_ptr<IPersistedStateHandler> stateHandler;
};

class IUserInfoHashBuilder {
public:
    virtual ~IUserInfoHashBuilder() = default;
    virtual std::string BuildHash(const Api::UserInformationDTO& info) = 0;
};

// SHA-1, as 40 lower-case hexadecimal digits, of the external id, the access token, each friend id
// in list order and the display name, joined with nothing between them.
class UserInfoHashBuilder final : public IUserInfoHashBuilder {
public:
    std::string BuildHash(const Api::UserInformationDTO& info) override;
};

class UserRegistrator final : public CloudSynchronization::CloudSynchronizable<std::shared_ptr<UserRegistration::SynchronizationResult>>,
                              public IUserEvents,
                              public IUserEventsInvoker,
                              public IUserRegistrator {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSynchronization.UserRegistration.UserRegistrator";
    static void Describe(core::reflection::Registry& registry);

    UserRegistrator(std::shared_ptr<Api::IRequestFactory> requestFactory, std::shared_ptr<IUserInfoBuilder> userInfoBuilder,
                    std::shared_ptr<IPersistedStateHandler> stateHandler, std::shared_ptr<IUserInfoHashBuilder> hashBuilder,
                    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer)
        : requestFactory(std::move(requestFactory)), userInfoBuilder(std::move(userInfoBuilder)), stateHandler(std::move(stateHandler)),
          hashBuilder(std::move(hashBuilder)), cloudSynchronizer(std::move(cloudSynchronizer)) {}

    using CloudSynchronizable::OnNewData;
    using CloudSynchronizable::Synchronize;

    AuthenticationMode GetAuthenticationMode() override { return AuthenticationMode::Device; }
    // Nothing in detached mode, without a signed-in external user, or when what would be sent is
    // what was last registered; a result only for a success.
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<std::shared_ptr<UserRegistration::SynchronizationResult>> result) override;
    // Stores a successful registration and raises UserChanged or UserUpdated.
    void OnNewData(std::shared_ptr<UserRegistration::SynchronizationResult> data) override;
    Fibers::Coroutine CreateOrUpdateUser(UserRegistration::CreateOrUpdateUserOptions options,
                                         Fibers::EnumeratorResult<std::shared_ptr<UserRegistration::SynchronizeResult>> result) override;

    engine::EventView<CloudUserPtr> UserChanged() override { return userChanged.View(); }
    engine::EventView<CloudUserPtr> UserUpdated() override { return userUpdated.View(); }
    engine::EventView<CloudUserPtr> UserExpired() override { return userExpired.View(); }
    void UserChanged(CloudUserPtr cloudUser) override { userChanged(std::move(cloudUser)); }
    void UserUpdated(CloudUserPtr cloudUser) override { userUpdated(std::move(cloudUser)); }

private:
    // Always sets `result`: a Failed outcome when there is nothing to send or no answer.
    Fibers::Coroutine RunRequest(bool doMigrate, Fibers::EnumeratorResult<std::shared_ptr<UserRegistration::SynchronizationResult>> result);

    engine::Event<CloudUserPtr> userChanged;
    engine::Event<CloudUserPtr> userUpdated;
    engine::Event<CloudUserPtr> userExpired;
    std::shared_ptr<Api::IRequestFactory> requestFactory;
    std::shared_ptr<IUserInfoBuilder> userInfoBuilder;
    std::shared_ptr<IPersistedStateHandler> stateHandler;
    std::shared_ptr<IUserInfoHashBuilder> hashBuilder;
    // Weak: the synchronizer holds this entry, and a strong hold back would keep both alive for good.
    std::weak_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
};

// Signs "User" requests with the stored user's secret; available exactly while a user with a
// secret is stored. The secret is never logged.
class UserAuthenticationProvider final : public VantrelCloud::AuthenticationProviding::IAuthenticationProvider {
public:
    explicit UserAuthenticationProvider(std::shared_ptr<UserInformation::IUserCache> userCache) : userCache(std::move(userCache)) {}
    AuthenticationMode GetAuthorizationMode() override { return AuthenticationMode::User; }
    bool IsAvailable() override;
    std::string GetSecretPart() override;

private:
    std::shared_ptr<UserInformation::IUserCache> userCache;
};

// "userId": the stored user's id, while there is one (an empty key or value is left out).
class ContextUserIdDecorator final : public VantrelCloud::RequestManagement::IContextDecorationProvider {
public:
    static constexpr const char* kKey = "userId";
    explicit ContextUserIdDecorator(std::shared_ptr<UserInformation::IUserCache> userCache) : userCache(std::move(userCache)) {}
    std::string GetKey() override;
    std::string GetValue() override;

private:
    std::shared_ptr<UserInformation::IUserCache> userCache;
};

}  // namespace VantrelModules::UserSynchronization
