// The feature manager's test fixture: a manager over the service stand-ins, on fake device time.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/fibers/FiberCtrl.h"
#include "engine/storage/AssetBundle.h"
#include "runtime/config/timers/TimeTrackingSystemBuilder.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/liveops/features/assets/FeatureAssetBundles.h"
#include "services/liveops/features/assets/FeatureUrlFileCaching.h"
#include "services/liveops/features/data/InMemoryFeatureStateGetter.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "tests/runtime/config/TestSupport.h"
#include "tests/services/liveops/features/FeatureFakes.h"
#include "tests/services/liveops/features/manager/ServiceFakes.h"

namespace features_test {

// Steps the engine's fibers a number of frames.
inline void Frames(int n) {
    // Each pass calls ForceUpdate once, so work that waits several frames needs n at least that
    // large; zero or a negative n does nothing.
    for (int i = 0; i < n; ++i) Fibers::FiberCtrl::ForceUpdate();
}

// A feature manager over the stand-ins, on fake device time; the real URL-file and bundle caches
// sit over the fake cacher and downloader.
class ManagerTest : public ::testing::Test {
public:
    ManagerTest() {
        // The device starts before the time system and the manager are built, so neither is
        // constructed ahead of the fake time.
        device.Start();
        lifeCycle = std::make_shared<config_test::FakeLifeCycle>();
        // The cast is not checked at run time: it holds only as long as Build() really makes a
        // TimeTrackingSystem.
        timeSystem = std::static_pointer_cast<VantrelModules::TimeTracking::TimeTrackingSystem>(
            VantrelModules::TimeTracking::TimeTrackingSystemBuilder(lifeCycle).Build());
        // The fakes come from default member initializers, which have run before this body, so
        // they can be handed on here. The test keeps its own pointers to the same objects and
        // steers them after construction.
        assetBundles = std::make_shared<FeatureAssetBundles>(downloader, bundleList, analytics);
        urlFiles = std::make_shared<FeatureUrlFileCaching>(std::make_shared<FeatureTypeUrlFileCachingFactory>(), cacherFactory);
        // Built last because it takes the time tracker and both caches made above. It reports to
        // `managerAnalytics`, while `analytics` goes to the asset bundles, so a test has to look
        // in the right recorder.
        manager = std::make_shared<FeatureManager>(timeSystem->TimeTracker, getter, settings, assetBundles, urlFiles, availabilityModel,
                                                   featuresCloud, managerAnalytics,
                                                   scheduler, cache);
    }
    // Lets go in the reverse order of the constructor: the manager first, since it was given the
    // other three, and the time system while the device and the fakes still exist. A pointer
    // copied by a test can keep an object alive beyond this.
    ~ManagerTest() override {
        manager.reset();
        urlFiles.reset();
        assetBundles.reset();
        timeSystem.reset();
    }

    // Lists the features as the server's available features, each with a cache entry.
    void Offer(std::vector<std::shared_ptr<FeatureData>> features) {
        // Runs before the lists are replaced so the metadata is in place by then, and before the
        // move below empties `features`. The entries are dereferenced, so none may be null.
        for (const auto& feature : features) cache->Set(*feature);
        manager->ReplaceServerLists({}, std::move(features), {}, {});
    }
    // Builds the data without registering it anywhere; pass the result to Offer or Store to let
    // the manager meet it.
    std::shared_ptr<FeatureData> Feature(std::string id, std::string type, std::int64_t start = 100, std::int64_t end = 100000,
                                         std::int32_t maxDuration = 0, std::int32_t minDuration = 0) {
        auto data = MakeFeature(std::move(id), std::move(type), start, end, maxDuration, minDuration);
        data->MetaData = JSON::Hashtable::Make({{"title", "t"}});
        return data;
    }
    // Stores a running instance as a restart would find it (its metadata only in the cache).
    std::shared_ptr<ActivatedFeatureInstanceData> Store(const std::shared_ptr<FeatureData>& feature, std::int32_t activatedAt = 100) {
        auto instance = std::make_shared<ActivatedFeatureInstanceData>(
            std::make_shared<StarInstanceData>(), std::make_shared<FeatureInstanceActivationData>(feature, activatedAt));
        // at() adds no entry, so the state must already hold one for the feature's type. The
        // instance goes straight into the state, past the manager, and this method does not write
        // to `cache`.
        getter->Get()->FeatureTypeDatas.at(feature->Type)->ActivatedFeatureInstanceDatas.push_back(instance);
        return instance;
    }
    std::shared_ptr<FeatureManagerPersistableState> State() { return getter->Get(); }
    void Advance(double seconds) {
        // The clock moves before the step so that whatever the step runs sees the new time.
        // However many seconds pass, there is one step: Advance(3600) is a single jump, not an
        // hour of ticks.
        device.clock->AdvanceSeconds(seconds);
        device.running->Step();
    }

    // Declared first, so it is constructed before the other members of the fixture and destroyed
    // after them.
    FeatureTypes types;
    config_test::Device device;
    std::shared_ptr<config_test::FakeLifeCycle> lifeCycle;
    std::shared_ptr<VantrelModules::TimeTracking::TimeTrackingSystem> timeSystem;
    std::shared_ptr<InMemoryFeatureStateGetter> getter = std::make_shared<InMemoryFeatureStateGetter>();
    std::shared_ptr<FakeUserSettings> settings = std::make_shared<FakeUserSettings>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<RecordingFeatureManagerAnalytics> managerAnalytics = std::make_shared<RecordingFeatureManagerAnalytics>();
    std::shared_ptr<RecordingNotificationScheduler> scheduler = std::make_shared<RecordingNotificationScheduler>();
    std::shared_ptr<RecordingFeatureAvailabilityModel> availabilityModel = std::make_shared<RecordingFeatureAvailabilityModel>();
    std::shared_ptr<ScriptedFeaturesCloud> featuresCloud = std::make_shared<ScriptedFeaturesCloud>();
    std::shared_ptr<InMemoryFeaturesMetaDataCache> cache = std::make_shared<InMemoryFeaturesMetaDataCache>();
    std::shared_ptr<FakeUrlCacherFactory> cacherFactory = std::make_shared<FakeUrlCacherFactory>();
    std::shared_ptr<FakeBundleDownloader> downloader = std::make_shared<FakeBundleDownloader>();
    std::shared_ptr<FakeBundleList> bundleList = std::make_shared<FakeBundleList>();
    // This and the two pointers below stay null until the constructor body fills them, because
    // their objects take the fakes above as arguments.
    std::shared_ptr<FeatureAssetBundles> assetBundles;
    std::shared_ptr<FeatureUrlFileCaching> urlFiles;
    std::shared_ptr<FeatureManager> manager;
};

}  // namespace features_test
