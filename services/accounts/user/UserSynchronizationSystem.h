// The cloud user's place in the start-up composition.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "platform/ProtectedStorage.h"
#include "services/accounts/user/UserClearing.h"

namespace VantrelModules::UserSynchronization {

// A plain holder of interfaces for the rest of the program. The pointers start out null and are
// filled by BuildSystem, so a default-made system is not usable by itself.
class UserSynchronizationSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSynchronization.UserSynchronizationSystem";
    static void Describe(core::reflection::Registry& registry);

    std::shared_ptr<IUserEvents> userEvents;
    std::shared_ptr<UserInformation::IUserCache> userCache;
    std::shared_ptr<UserClearing::IUserState> userState;
    std::shared_ptr<IUserRegistrator> userRegistrator;
    // Shares its name with the namespace. Before `::` the language looks only for namespaces,
    // types and templates, so `UserDeletion::IUserDeletion` still finds the namespace.
    std::shared_ptr<UserDeletion::IUserDeletion> UserDeletion;
};

// The constructor only keeps its arguments; objects are made and registered when Build or
// BuildSystem is called.
class UserSynchronizationSystemBuilder final : public Foundation::SystemBuilderFor<UserSynchronizationSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSynchronization.UserSynchronizationSystemBuilder";
    // Together with STORAGE_KEY this names the preference entry that holds the user's state.
    // Changing either one would make state saved by earlier runs go unread.
    static constexpr const char* STORAGE_DOMAIN = "UserAccounts";
    static constexpr const char* STORAGE_KEY = "GeneralPersistedState";
    static void Describe(core::reflection::Registry& registry);

    UserSynchronizationSystemBuilder(
        std::shared_ptr<Api::IRequestFactory> requestFactory, std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository> authenticationProviderRepository,
        std::shared_ptr<VantrelCloud::RequestManagement::IContextDecorator> contextDecorator,
        std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository> externalAccountRepository,
        std::shared_ptr<ExternalAccountsSynchronization::IUserNotification> userNotification,
        std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
        // Where the user's secret is kept; the store beside the stored preferences when none is given.
        std::shared_ptr<platform::IProtectedStorage> protectedStorage = nullptr);

    // Gives the result as the general interface; BuildSystem does the work and keeps the concrete
    // type for callers that need the fields.
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<UserSynchronizationSystem> BuildSystem();

private:
    // BuildSystem copies these pointers instead of moving them, so they stay valid in the builder
    // after a build.
    std::shared_ptr<Api::IRequestFactory> requestFactory;
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
    std::shared_ptr<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository> authenticationProviderRepository;
    std::shared_ptr<VantrelCloud::RequestManagement::IContextDecorator> contextDecorator;
    std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository> externalAccountRepository;
    std::shared_ptr<ExternalAccountsSynchronization::IUserNotification> userNotification;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    // May be null; the fallback is chosen in BuildSystem, not on construction.
    std::shared_ptr<platform::IProtectedStorage> protectedStorage;
};

}  // namespace VantrelModules::UserSynchronization
