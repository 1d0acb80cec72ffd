/*
 * Builds the cloud user's objects, connects them and hands out the finished system. One state
 * handler is shared by everything that touches the stored user: the registrator writes it, while
 * the context decorator and the authentication provider read it, so a new registration shows in
 * later requests without further wiring. BuildSystem also enters the registrator and the checker
 * with the cloud synchronizer, and the decorator and provider with their own repositories.
 */
#include "services/accounts/user/UserSynchronizationSystem.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::UserSynchronization {

void UserSynchronizationSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<UserSynchronizationSystem>()
        .Implements<Foundation::ISystem>()
        .Field("userEvents", &UserSynchronizationSystem::userEvents)
        .Field("userCache", &UserSynchronizationSystem::userCache)
        .Field("userState", &UserSynchronizationSystem::userState)
        .Field("userRegistrator", &UserSynchronizationSystem::userRegistrator)
        .Field("UserDeletion", &UserSynchronizationSystem::UserDeletion);
}

// Lists seven of the constructor's eight parameters. The protected storage is left to its default
// of null, so a builder made this way uses the store that BuildSystem falls back on.
void UserSynchronizationSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<UserSynchronizationSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Api::IRequestFactory>, std::shared_ptr<CloudSynchronization::ICloudSynchronizer>,
                     std::shared_ptr<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository>,
                     std::shared_ptr<VantrelCloud::RequestManagement::IContextDecorator>,
                     std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository>,
                     std::shared_ptr<ExternalAccountsSynchronization::IUserNotification>,
                     std::shared_ptr<VantrelModules::Analytics::IAnalytics>>();
}

UserSynchronizationSystemBuilder::UserSynchronizationSystemBuilder(
    std::shared_ptr<Api::IRequestFactory> requestFactory, std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository> authenticationProviderRepository,
    std::shared_ptr<VantrelCloud::RequestManagement::IContextDecorator> contextDecorator,
    std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository> externalAccountRepository,
    std::shared_ptr<ExternalAccountsSynchronization::IUserNotification> userNotification,
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics, std::shared_ptr<platform::IProtectedStorage> protectedStorage)
    : requestFactory(std::move(requestFactory)), cloudSynchronizer(std::move(cloudSynchronizer)),
      authenticationProviderRepository(std::move(authenticationProviderRepository)), contextDecorator(std::move(contextDecorator)),
      externalAccountRepository(std::move(externalAccountRepository)), userNotification(std::move(userNotification)),
      analytics(std::move(analytics)), protectedStorage(std::move(protectedStorage)) {}

// The synchronizer, context decorator and provider repository are used without a null check and
// must be given. Each call makes a new set of objects and registers them again, so a second call
// would leave two registrators and two checkers entered.
std::shared_ptr<UserSynchronizationSystem> UserSynchronizationSystemBuilder::BuildSystem() {
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(STORAGE_DOMAIN, STORAGE_KEY);
    // The state is kept as a JSON object inside the signed preference text above; the protected
    // storage is handed over separately.
    auto stateHandler = std::make_shared<PersistedStateHandler>(
        std::make_shared<VantrelPrefs::LocalStorageJSONObject<Persistance::PersistedState>>(std::move(text)),
        protectedStorage ? protectedStorage : platform::ProtectedStorageBesidePrefs());
    auto deletion = std::make_shared<UserDeletion::QrvUserDeletion>(requestFactory);
    auto hashBuilder = std::make_shared<UserInfoHashBuilder>();
    auto infoBuilder = std::make_shared<UserInfoBuilder>(externalAccountRepository, stateHandler);
    // Made before the user state and the system, which both take this same object.
    auto registrator = std::make_shared<UserRegistrator>(requestFactory, infoBuilder, stateHandler, hashBuilder, cloudSynchronizer);
    cloudSynchronizer->RegisterCloudSynchronizable(registrator, 0);
    contextDecorator->Register(std::make_shared<ContextUserIdDecorator>(stateHandler));
    authenticationProviderRepository->Register(std::make_shared<UserAuthenticationProvider>(stateHandler));

    auto logoutRequests = std::make_shared<Cloud::LogoutRequestFactory>(requestFactory);
    // Works on the same registrator and state handler as registration does, so clearing and
    // registering act on one stored user.
    auto userState = std::make_shared<UserClearing::UserState>(registrator, stateHandler, logoutRequests);
    auto reporter = std::make_shared<Analytics::AnalyticsReporter>(analytics);
    // Takes the same external account repository as the info builder, so the check and the
    // registration look at the same external account.
    auto checker = std::make_shared<CloudUserCheckerSynchronizer>(externalAccountRepository, stateHandler, userState, userNotification, reporter);
    cloudSynchronizer->RegisterCloudSynchronizable(checker, 0);

    auto system = std::make_shared<UserSynchronizationSystem>();
    // One object serves both interfaces: a registration started through userRegistrator raises its
    // events on userEvents.
    system->userEvents = registrator;
    system->userRegistrator = registrator;
    system->userCache = stateHandler;
    system->userState = userState;
    system->UserDeletion = deletion;
    return system;
}

}  // namespace VantrelModules::UserSynchronization
