// The feature manager's composition at start-up: its services, the stored metadata cache, the
// scheduled-features synchronisation and the subscriptions that drive it, offered as IFeatureManager.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "runtime/config/timers/TimeTracker.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/content/bundles/AssetBundleSystem.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "services/liveops/features/system/IFeatureSyncPoints.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/sync/settings/UserSettingsGetter.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/request/response/ResponseHandling.h"
#include "services/web/request/setup/TargetingParameters.h"

namespace VantrelModules::FeatureManager {

// Owns the running composition for its users. The untyped pointer is declared last and therefore
// released first, so merger and subscriptions are gone while the two interface pointers still hold
// the manager. Code that keeps the manager longer than this object has one that no longer hears of
// foreground, server time or sync points.
class FeatureManagerSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureManagerSystem";
    static void Describe(core::reflection::Registry& registry);

    // Both the manager.
    std::shared_ptr<IFeatureManager> featureManager;
    // The same object as featureManager seen through a second interface; set the two together.
    std::shared_ptr<IUnfilteredFeatures> unfilteredFeatures;
    // The parts that live as long as the manager: its subscriptions, the metadata updaters, the
    // synchronisation, the analytics and the availability model.
    std::shared_ptr<void> composition;
};

// Takes shared ownership of its services when constructed and uses them when the system is built.
// An observer has to be set before Build, since steps are reported while they run and are not
// repeated afterwards.
class FeatureManagerSystemBuilder final : public Foundation::SystemBuilderFor<FeatureManagerSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureManagerSystemBuilder";
    // Must equal the number of done calls in BuildSystem: "asset bundles" is 1, "feature state
    // hand-over" is 13 and counts although it builds nothing, "system" is 19. Change it with any
    // step added or removed.
    static constexpr int StepCount = 19;
    static void Describe(core::reflection::Registry& registry);

    // All 13 are required; a null one throws std::invalid_argument naming it. The parameter order
    // is repeated in the definition and in Describe, so change all three together.
    FeatureManagerSystemBuilder(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
                                std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettingsGetterFactory,
                                std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler,
                                std::shared_ptr<Analytics::IAnalytics> analytics,
                                std::shared_ptr<Content::IAssetBundleDownloader> assetBundleDownloader,
                                std::shared_ptr<Content::IAvailableAssetBundleHandler> availableAssetBundleHandler,
                                std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<IFeatureSyncPoints> syncPoints,
                                std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                                std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory,
                                std::shared_ptr<VantrelCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents,
                                std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
                                std::shared_ptr<IScheduler> localNotificationsScheduler);

    // Gives the same object through the general system interface, with shared ownership.
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    // Runs the composition's steps in order (1 to StepCount).
    std::shared_ptr<FeatureManagerSystem> BuildSystem();
    // Told of each step as it ends, with its number and name; for start-up traces.
    void ObserveSteps(std::function<void(int, std::string_view)> observer) { stepObserver_ = std::move(observer); }
    // Nothing to set up: the metadata cache has no console commands.
    void SetupConsoleCommands(const std::shared_ptr<IPersistedFeaturesMetaDataCache>&) {}

private:
    // The order of these members decides the order in which the constructor checks for null.
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker_;
    std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettingsGetterFactory_;
    std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler_;
    // Used directly by the asset bundles and the URL cachers, wrapped for the manager's own
    // reports, and given the decorator that adds the running features to basic events.
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<Content::IAssetBundleDownloader> assetBundleDownloader_;
    std::shared_ptr<Content::IAvailableAssetBundleHandler> availableAssetBundleHandler_;
    // Shared by the manager and the local metadata updating.
    std::shared_ptr<Vantrel::IUserSettings> userSettings_;
    std::shared_ptr<IFeatureSyncPoints> syncPoints_;
    // Serves two parts: the foreground subscription and the local metadata updating.
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory_;
    // Needed only for its server-time event, which is passed on to the manager.
    std::shared_ptr<VantrelCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents_;
    // Held strongly here, but only weakly by the synchronization entry registered with it.
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer_;
    std::shared_ptr<IScheduler> localNotificationsScheduler_;
    // Empty unless ObserveSteps was called, and then skipped; a second call replaces the first
    // observer. It runs inside BuildSystem, so an exception from it ends the build.
    std::function<void(int, std::string_view)> stepObserver_;
};

// Runs both Describe methods above, so callers need not call them separately.
void RegisterFeatureManagerSystemTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::FeatureManager
