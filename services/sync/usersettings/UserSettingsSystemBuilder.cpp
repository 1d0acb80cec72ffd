/*
 * Builds the object graph that keeps a player's settings in step with their cloud record and
 * returns it in one UserSettingsSystem. The Describe functions tell the registry what can be
 * injected and what is offered, and BuildSystem does the wiring by hand. One settings store sits
 * in the middle and is passed to nearly every collaborator under different interfaces, so all of
 * them see the same state. Order matters: the synchronizer is made empty, the store is made around
 * it, and its dependencies follow before any event subscription can start a run.
 */
#include "services/sync/usersettings/UserSettingsSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::UserSettings {

// Only these four fields are made known to the registry; the remaining members of the system just
// keep their objects alive or serve callers that hold the concrete type.
void UserSettingsSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<UserSettingsSystem>()
        .Implements<Foundation::ISystem>()
        .Field("userSettings", &UserSettingsSystem::userSettings)
        .Field("userSettingsCloudSynchronizer", &UserSettingsSystem::userSettingsCloudSynchronizer)
        .Field("userSettingsGetterFactory", &UserSettingsSystem::userSettingsGetterFactory)
        .Field("userSettingsStatus", &UserSettingsSystem::userSettingsStatus);
}

// The type list mirrors the constructor's parameters one for one and in the same order, so a
// parameter added, removed or moved there has to change here as well.
void UserSettingsSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<UserSettingsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelCloud::Api::IRequestFactory>, std::shared_ptr<::Vantrel::IFriendsCache>,
                     std::shared_ptr<IAccount>, std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<CloudSynchronization::ICloudSynchronizer>, ::Vantrel::UserSettingsInitializationData,
                     std::shared_ptr<IUserSettingsProvider>, std::shared_ptr<SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<Analytics::IAnalytics>, ::Vantrel::SettingsRegistry,
                     std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication>>();
}

// The last member tests the parameter, not the field of the same name: a null application facade
// is replaced by a new EngineApplication, so the selector built later can call Quit without a null
// check.
UserSettingsSystemBuilder::UserSettingsSystemBuilder(
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory, std::shared_ptr<::Vantrel::IFriendsCache> friendsCache,
    std::shared_ptr<IAccount> account, std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
    ::Vantrel::UserSettingsInitializationData userSettingsInitializationData, std::shared_ptr<IUserSettingsProvider> userSettingsProvider,
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, std::shared_ptr<Analytics::IAnalytics> analytics,
    ::Vantrel::SettingsRegistry settingsRegistry, std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> engineApplication)
    : requestFactory(std::move(requestFactory)), friendsCache(std::move(friendsCache)), account(std::move(account)),
      applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)), cloudSynchronizer(std::move(cloudSynchronizer)),
      userSettingsInitializationData(std::move(userSettingsInitializationData)),
      userSettingsProvider(std::move(userSettingsProvider)), systemInfo(std::move(systemInfo)), analytics(std::move(analytics)),
      settingsRegistry(std::move(settingsRegistry)),
      engineApplication(engineApplication ? std::move(engineApplication)
                                          : std::make_shared<RuntimeTools::Wrappers::EngineApplication>()) {}

// The builder's fields are passed on without being moved from, so they remain filled after the
// call. Each call makes a fresh set of objects, with its own event subscriptions.
std::shared_ptr<UserSettingsSystem> UserSettingsSystemBuilder::BuildSystem() {
    using VantrelPrefs::FlushPolicy;
    using VantrelPrefs::SignedPrefString;
    auto system = std::make_shared<UserSettingsSystem>();

    // The handler and the blocker below share this one store, so a block recorded through it is
    // seen by both. Two stores over the same key could disagree.
    auto compatabilityStore = std::make_shared<CompatabilityStore>(std::make_shared<SignedPrefString>(
        CompatabilityStore::STORAGE_DOMAIN, CompatabilityStore::STORAGE_KEY, FlushPolicy::Immediate));
    auto compatibilityHandler =
        std::make_shared<CompatibilityHandler>(userSettingsProvider, compatabilityStore, systemInfo, applicationLifeCycleEvents);
    auto blocker = std::make_shared<SynchronizationBlocker>(compatabilityStore);

    // The attached user is read from storage inside this constructor, so it is already known when
    // the selector and the account monitor receive the store.
    auto userStore = std::make_shared<UserStore>(
        std::make_shared<SignedPrefString>(UserStore::STORAGE_DOMAIN, UserStore::STORAGE_KEY, FlushPolicy::Immediate));

    // Store and synchronizer need each other. The synchronizer therefore starts without
    // dependencies and is not usable until InjectDependencies has run below.
    auto synchronizer = std::make_shared<UserSettingsCloudSynchronizer>();
    auto store = std::make_shared<::Vantrel::UserSettingsManager>(settingsRegistry, 0, friendsCache, synchronizer,
                                                                  userSettingsInitializationData);

    auto patchRunner = std::make_shared<PatchRequestRunner>(store, store, requestFactory);
    auto createRunner = std::make_shared<CreateRequestRunner>(store, store, requestFactory);
    auto getRunner = std::make_shared<GetRequestRunner>(store, applicationLifeCycleEvents, requestFactory);

    auto reporter = std::make_shared<AnalyticsReporter>(analytics);
    // One holder shared by the selector and the monitor: the monitor puts the old cached copy in,
    // the selector takes it out or drops it. With separate instances a cancelled switch would find
    // nothing to restore.
    auto setAside = std::make_shared<SetAsideCloudCopy>();
    // The synchronizer is given only the decorator, so every user switch it starts is also
    // reported to analytics.
    auto selector = std::make_shared<UserSettingsSelectorAnalyticsDecorator>(
        std::make_shared<UserSettingsSelector>(store, account, store, userStore, userSettingsProvider, engineApplication, setAside),
        reporter);
    // Closes the circle opened above. The store appears several times because it fills several
    // roles.
    synchronizer->InjectDependencies(patchRunner, createRunner, getRunner, store, blocker, userStore, selector, store,
                                     compatibilityHandler);

    // Subscribing comes after the injection because a login makes the monitor call
    // SyncUserSettings on the store, which relies on a complete synchronizer.
    auto monitor = std::make_shared<AccountMonitor>(account, store, userStore, store, setAside);
    monitor->SubscribeToEvents();

    auto entry = std::make_shared<UserSettingsSynchronizer>(synchronizer, cloudSynchronizer);
    // The entry is handed its own shared pointer, which it could not obtain inside its
    // constructor, so registration is a separate step after make_shared.
    entry->Register(entry);

    auto logoutListener = std::make_shared<LogoutListener>(compatibilityHandler, account);
    logoutListener->Listen();

    system->userSettings = store;
    system->store = store;
    system->userSettingsCloudSynchronizer = synchronizer;
    // The getter factory and the status wrap the store and the handler used by the synchronizer,
    // not second instances, so what callers read through them follows each run.
    system->userSettingsGetterFactory = std::make_shared<::Vantrel::UserSettingsGetterFactory>(store);
    system->userSettingsStatus = std::make_shared<UserSettingsStatus>(compatibilityHandler);
    system->compatibilityHandler = compatibilityHandler;
    system->userStore = userStore;
    system->accountMonitor = monitor;
    system->logoutListener = logoutListener;
    system->userSettingsSynchronizer = entry;
    return system;
}

}  // namespace VantrelModules::UserSettings
