/*
 * Builds the feature manager with its helper services, connects it to the game's events and to the
 * cloud synchronizer, and registers the types involved for reflection. The builder checks its
 * services on construction; BuildSystem then creates the parts in dependency order, with one
 * metadata cache, one analytics object and one cloud request object shared between them. What has
 * to live beside the manager goes into a composition, which the returned system owns. Destroying
 * that composition takes the merger back and ends the subscriptions before the manager can go.
 */
#include "services/liveops/features/system/FeatureManagerSystem.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/content/urlcache/UrlCaching.h"
#include "services/liveops/features/manager/FeatureMetaDataCache.h"
#include "services/liveops/features/sync/FeaturesCloud.h"
#include "services/liveops/features/analytics/FeatureManagerAnalytics.h"
#include "services/liveops/features/persistence/FeatureStateMerge.h"

namespace VantrelModules::FeatureManager {

namespace {

// Everything the composition makes that must live as long as the manager.
struct Composition {
    // Declared first, so it is released last, after the parts below that were built around it.
    std::shared_ptr<FeatureManager> manager;
    std::shared_ptr<FeatureMetaDataUpdating> metaDataUpdating;
    std::shared_ptr<LocalFeatureMetaDataUpdating> localMetaDataUpdating;
    // This strong reference belongs to the composition; the entry itself holds the synchronizer
    // only weakly.
    std::shared_ptr<FeatureSynchronization> synchronization;
    std::shared_ptr<FeatureManagerAnalytics> analytics;
    std::shared_ptr<FeatureAvailabilityModel> availabilityModel;
    std::shared_ptr<FeatureStateMerge> merge;
    // Their callbacks hold a raw manager pointer, so they must not outlast the manager field
    // above.
    engine::Subscriptions subscriptions;

    // The merger is one static slot shared by all compositions, hence the identity test: if A is
    // built, then B, and A is destroyed, the slot holds B's merge and stays untouched. The merge
    // is still null when a build ended early by an exception. Clearing the subscriptions in the
    // body, before the fields are released, means no event can reach a manager that is already
    // gone.
    ~Composition() {
        // The stored state merges through this composition's merge only while it lives.
        if (merge && FeatureManagerPersistableState::Merger() == merge) FeatureManagerPersistableState::SetMerger(nullptr);
        // The subscriptions reach the manager: they go first.
        subscriptions.Clear();
    }
};

// Passes a service through unchanged or throws, so it can sit inside an initializer list. A null
// time tracker gives "FeatureManagerSystemBuilder needs the time tracker".
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> service, const char* name) {
    if (!service) throw std::invalid_argument(std::string("FeatureManagerSystemBuilder needs ") + name);
    return service;
}

}  // namespace

// Only the two manager interfaces are registered as fields; the composition stays out, as it is
// there for lifetime alone.
void FeatureManagerSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<FeatureManagerSystem>()
        .Implements<Foundation::ISystem>()
        .Field("featureManager", &FeatureManagerSystem::featureManager)
        .Field("unfilteredFeatures", &FeatureManagerSystem::unfilteredFeatures);
}

// The type list must match the constructor's parameters in number and order, 13 at present. A
// service added to the constructor has to be added here too.
void FeatureManagerSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<FeatureManagerSystemBuilder>(registry)
        .Constructor<std::shared_ptr<TimeTracking::ITimeTracker>, std::shared_ptr<Vantrel::IUserSettingsGetterFactory>,
                     std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler>, std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<Content::IAssetBundleDownloader>, std::shared_ptr<Content::IAvailableAssetBundleHandler>,
                     std::shared_ptr<Vantrel::IUserSettings>, std::shared_ptr<IFeatureSyncPoints>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>, std::shared_ptr<VantrelCloud::Api::IRequestFactory>,
                     std::shared_ptr<VantrelCloud::RequestManagement::ICloudResponseEvents>,
                     std::shared_ptr<CloudSynchronization::ICloudSynchronizer>, std::shared_ptr<IScheduler>>();
}

// The sync points and the scheduler are registered as interfaces because the builder's constructor
// takes them.
void RegisterFeatureManagerSystemTypes(core::reflection::Registry& registry) {
    registry.Interface<IFeatureManager>("VantrelModules.FeatureManager.IFeatureManager");
    registry.Interface<IUnfilteredFeatures>("VantrelModules.FeatureManager.IUnfilteredFeatures");
    registry.Interface<IFeatureSyncPoints>("VantrelModules.FeatureManager.IFeatureSyncPoints");
    // The local notifications' scheduler as the manager sees it.
    registry.Interface<IScheduler>("VantrelModules.FeatureManager.IScheduler");
    // Tests and tools hand one over; the boot hands over the local notifications behind an adapter.
    registry.Class<RecordingNotificationScheduler>("VantrelModules.FeatureManager.RecordingNotificationScheduler").Implements<IScheduler>();
    FeatureManagerSystem::Describe(registry);
    FeatureManagerSystemBuilder::Describe(registry);
}

// Members are initialized in the order of their declaration, so when several services are null the
// exception names the first declared one. Once this returns, BuildSystem can use all of them
// without null checks.
FeatureManagerSystemBuilder::FeatureManagerSystemBuilder(
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker, std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettingsGetterFactory,
    std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler,
    std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<Content::IAssetBundleDownloader> assetBundleDownloader,
    std::shared_ptr<Content::IAvailableAssetBundleHandler> availableAssetBundleHandler, std::shared_ptr<Vantrel::IUserSettings> userSettings,
    std::shared_ptr<IFeatureSyncPoints> syncPoints, std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory,
    std::shared_ptr<VantrelCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents,
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer, std::shared_ptr<IScheduler> localNotificationsScheduler)
    : timeTracker_(Required(std::move(timeTracker), "the time tracker")),
      userSettingsGetterFactory_(Required(std::move(userSettingsGetterFactory), "the settings getter factory")),
      targetingParametersHandler_(Required(std::move(targetingParametersHandler), "the targeting parameters")),
      analytics_(Required(std::move(analytics), "the analytics")),
      assetBundleDownloader_(Required(std::move(assetBundleDownloader), "the asset-bundle downloader")),
      availableAssetBundleHandler_(Required(std::move(availableAssetBundleHandler), "the available asset bundles")),
      userSettings_(Required(std::move(userSettings), "the user settings")),
      syncPoints_(Required(std::move(syncPoints), "the sync points")),
      applicationLifeCycleEvents_(Required(std::move(applicationLifeCycleEvents), "the life-cycle events")),
      requestFactory_(Required(std::move(requestFactory), "the web service")),
      cloudResponseEvents_(Required(std::move(cloudResponseEvents), "the web service's response events")),
      cloudSynchronizer_(Required(std::move(cloudSynchronizer), "the cloud synchronizer")),
      localNotificationsScheduler_(Required(std::move(localNotificationsScheduler), "the notification scheduler")) {}

// Each call makes a new manager and composition and puts its own merge into the static slot. If a
// step throws, the local composition is destroyed on the way out, which frees the slot and ends
// the subscriptions made so far.
std::shared_ptr<FeatureManagerSystem> FeatureManagerSystemBuilder::BuildSystem() {
    auto composition = std::make_shared<Composition>();
    int step = 0;
    // Reports a step after its work is done. The counter moves even without an observer, so
    // numbers depend only on the order of the calls. It captures a local by reference and must not
    // be kept beyond this function.
    const auto done = [this, &step](std::string_view name) {
        ++step;
        if (stepObserver_) stepObserver_(step, name);
    };

    auto assetBundles = std::make_shared<FeatureAssetBundles>(assetBundleDownloader_, availableAssetBundleHandler_, analytics_);
    done("asset bundles");
    auto urlFiles = std::make_shared<FeatureUrlFileCaching>(std::make_shared<FeatureTypeUrlFileCachingFactory>(),
                                                            std::make_shared<UrlCaching::UrlCacherFactory>(analytics_));
    done("URL files");
    auto receivedEventsLog = FeatureReceivedEventLoggingStateHandler::OverSignedPreference();
    done("received-events log");
    composition->analytics = std::make_shared<FeatureManagerAnalytics>(analytics_, receivedEventsLog);
    done("feature-manager analytics");
    composition->availabilityModel = FeatureAvailabilityModel::OverSignedPreference(composition->analytics);
    done("availability model");
    // One request object serves both the manager and the session synchronization below.
    auto featuresCloud = std::make_shared<FeaturesCloud>(requestFactory_, targetingParametersHandler_);
    done("features cloud");
    auto stateGetter = userSettingsGetterFactory_->GetUserSettings<FeatureManagerPersistableState>();
    done("feature state getter");
    // The merge is needed before the manager exists, so it gets an empty context now and the
    // manager is attached to that context later.
    auto mergeContext = std::make_shared<FeatureManagerMergeContext>();
    composition->merge = std::make_shared<FeatureStateMerge>(composition->analytics, mergeContext);
    // Installed ahead of the manager's construction, so the merger is in place by the time the
    // manager is handed the state getter.
    FeatureManagerPersistableState::SetMerger(composition->merge);
    done("feature merge");
    std::shared_ptr<PersistedFeaturesMetaDataCache> metaDataCache = PersistedFeaturesMetaDataCache::OverSignedPreference();
    done("metadata cache");
    // Takes the same cache, analytics and request object as the parts around it; separate copies
    // would let them disagree about the stored metadata.
    auto manager = std::make_shared<FeatureManager>(timeTracker_, stateGetter, userSettings_, assetBundles, urlFiles,
                                                    composition->availabilityModel, featuresCloud, composition->analytics,
                                                    localNotificationsScheduler_, metaDataCache);
    composition->manager = manager;
    done("feature manager");
    // Closes the circle opened by the empty context: from here on the merge can reach the manager.
    mergeContext->Attach(manager);
    // The manager fills two parameters, and the pruning works on the same cache as the updating,
    // so both see the same entries.
    composition->metaDataUpdating =
        std::make_shared<FeatureMetaDataUpdating>(manager, manager, metaDataCache, std::make_shared<FeatureMetaDataPruning>(metaDataCache));
    done("metadata updating");
    composition->localMetaDataUpdating = std::make_shared<LocalFeatureMetaDataUpdating>(manager, metaDataCache, applicationLifeCycleEvents_,
                                                                                        userSettings_, composition->analytics);
    done("local metadata updating");
    // Stand-in until the merge is built: the stored state has nothing to be handed.
    done("feature state hand-over (stand-in)");
    // Weak: the analytics keeps its decorators for the run, the manager may go first.
    analytics_->RegisterDecorator(std::make_shared<FeatureManagerBasicEventDecorator>([weak = std::weak_ptr<FeatureManager>(manager)] {
        FeatureManagerBasicEventDecorator::ActiveFeatures active;
        // The lock keeps the manager alive during the call below. When it is already gone, the
        // event gets a default-made record instead.
        if (const std::shared_ptr<FeatureManager> live = weak.lock()) {
            FeatureManager::ActiveFeatureLists lists = live->GetCommaSeperatedListsOfActiveFeatures();
            active.types = std::move(lists.types);
            active.ids = std::move(lists.ids);
        }
        return active;
    }));
    done("running features on basic events");
    // A raw pointer is enough for the three subscriptions below, since the composition ends them
    // before it lets go of the manager.
    FeatureManager* raw = manager.get();
    composition->subscriptions += applicationLifeCycleEvents_->ApplicationWillEnterForeground().Subscribe([raw] { raw->ApplicationWillEnterForeground(); });
    done("foreground");
    composition->subscriptions += cloudResponseEvents_->ServerTimeUpdated().Subscribe([raw](std::int32_t time) { raw->ServerTimeUpdated(time); });
    done("server time");
    composition->subscriptions += syncPoints_->SafeForFeaturesToSync().Subscribe([raw] { raw->FadedToBlack(); });
    done("sync points");
    // The manager is passed twice, as the source of handlers and running instances and as the
    // observer that receives the answer.
    composition->synchronization = std::make_shared<FeatureSynchronization>(featuresCloud, manager, manager, cloudSynchronizer_);
    // Comes after the subscriptions, so a synchronization started from here on finds the manager
    // fully connected.
    FeatureSynchronization::Register(composition->synchronization);
    done("feature synchronization");

    auto system = std::make_shared<FeatureManagerSystem>();
    // Both fields share ownership of the one manager, so whoever copies either keeps it alive,
    // though without events once the composition is gone.
    system->featureManager = manager;
    system->unfilteredFeatures = manager;
    // Stored as void, the pointer still runs Composition's destructor, because a shared_ptr
    // remembers how its object was made. After the return the system holds the only reference
    // created here.
    system->composition = composition;
    done("system");
    return system;
}

}  // namespace VantrelModules::FeatureManager
