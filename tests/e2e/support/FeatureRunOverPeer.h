// One start of the app as far as the feature manager goes, against the loopback game web service:
// the settings store, the request core, the time tracker, the cloud synchronizer and the
// full-screen changes. A fixture starts a run, builds the feature manager with the builder it is
// handed, and stops the run after releasing what it built over it. `FeatureRunTest` is such a
// fixture's ground: the types, the device and the scheduling peer over a folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/web/WebRequest.h"
#include "game/liveops/FeatureSyncPoints.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/config/timers/TimeTrackingSystemBuilder.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/liveops/features/system/FeatureManagerSystem.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/game/screens/flows/hooks/HooksOnlyFullScreenManager.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/runtime/config/TestSupport.h"
#include "tests/services/liveops/features/FeatureFakes.h"
#include "tests/services/liveops/features/manager/ServiceFakes.h"
#include "tests/services/sync/cloud/SyncFakes.h"
#include "tests/support/UniqueTestFolder.h"

namespace e2e_test {

// The loopback game web service serving its scheduled features from a fresh folder, its clock at
// `now`; stopping it removes the folder.
class SchedulingPeer {
public:
    SchedulingPeer(std::filesystem::path folder, std::int64_t now) : folder(std::move(folder)) {
        std::filesystem::remove_all(this->folder);
        peer = std::make_unique<peers::GameWebServicePeer>(webrequest_test::kSharedSecret, this->folder.string());
        peer->ServeScheduledFeatures();
        peer->SetTime(now);
        peer->Start(0);
    }
    ~SchedulingPeer() {
        peer->Stop();
        std::filesystem::remove_all(folder);
    }
    SchedulingPeer(const SchedulingPeer&) = delete;
    SchedulingPeer& operator=(const SchedulingPeer&) = delete;
    peers::GameWebServicePeer* operator->() const { return peer.get(); }

private:
    std::filesystem::path folder;
    std::unique_ptr<peers::GameWebServicePeer> peer;
};

class FeatureRunOverPeer {
protected:
    void StartRun(config_test::Device& device, const std::string& baseUrl) {
        device.Start().SetHttpTransport(std::make_shared<engine::CurlTransport>());
        Vantrel::SettingsRegistry settings = Vantrel::SettingsRegistry::Game();
        VantrelModules::FeatureManager::RegisterFeatureSettings(settings);
        store = std::make_shared<Vantrel::UserSettingsManager>(std::move(settings), 0, nullptr, nullptr);
        fakes = std::make_unique<webrequest_test::CoreOverPeerFakes>();
        fakes->installId->Set("install-1");
        core = webrequest_test::MakeCoreOverPeer(baseUrl, *fakes);
        lifeCycle = std::make_shared<config_test::FakeLifeCycle>();
        timeSystem = std::static_pointer_cast<VantrelModules::TimeTracking::TimeTrackingSystem>(
            VantrelModules::TimeTracking::TimeTrackingSystemBuilder(lifeCycle).Build());
        cloud = VantrelModules::CloudSynchronization::CloudSynchronizableSystemBuilder(fakes->repository, analytics,
                                                                                      std::make_shared<synccloud_test::FakeApplication>())
                    .BuildSystem();
        fullScreen = std::make_shared<screens_test::HooksOnlyFullScreenManager>();
    }
    // The feature manager's builder over this run's parts.
    VantrelModules::FeatureManager::FeatureManagerSystemBuilder Builder(
        std::shared_ptr<VantrelModules::FeatureManager::IFeatureSyncPoints> syncPoints,
        std::shared_ptr<VantrelModules::FeatureManager::IScheduler> scheduler) {
        return VantrelModules::FeatureManager::FeatureManagerSystemBuilder(
            timeSystem->TimeTracker, std::make_shared<Vantrel::UserSettingsGetterFactory>(store), targeting, analytics,
            std::make_shared<features_test::FakeBundleDownloader>(), std::make_shared<features_test::FakeBundleList>(), store,
            std::move(syncPoints), lifeCycle, std::make_shared<VantrelModules::VantrelCloud::Api::RequestFactory>(core), fakes->resultHandler,
            cloud->cloudSynchronizer, std::move(scheduler));
    }
    // Saves the store; what the fixture built over the run must be released first.
    void StopRun() {
        cloud.reset();
        if (store) store->SaveLocalSettings();
        store.reset();
        core.reset();
        timeSystem.reset();
    }
    // A synchronisation run of a new session, its data delivered.
    void NewSession() {
        Fibers::EnumeratorResult<bool> result(false);
        webrequest_test::RunOverPeer(cloud->cloudSynchronizer->Synchronize(result, true));
        ASSERT_TRUE(result.value());
        cloud->cloudSynchronizableDataDistributor->Deliver();
    }
    // The middle of a full-screen change.
    void ScreenChange() { ASSERT_TRUE(fullScreen->RunMidChange()); }

    std::unique_ptr<webrequest_test::CoreOverPeerFakes> fakes;
    std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::RequestInterception::CloudRequestRunnerInterceptor> core;
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<VantrelModules::VantrelCloud::TargetingParameters::TargetingParametersHandler> targeting =
        std::make_shared<VantrelModules::VantrelCloud::TargetingParameters::TargetingParametersHandler>();
    std::shared_ptr<config_test::FakeLifeCycle> lifeCycle;
    std::shared_ptr<VantrelModules::TimeTracking::TimeTrackingSystem> timeSystem;
    std::shared_ptr<Vantrel::UserSettingsManager> store;
    std::shared_ptr<VantrelModules::CloudSynchronization::CloudSynchronizableSystem> cloud;
    std::shared_ptr<screens_test::HooksOnlyFullScreenManager> fullScreen;
};

// The device's runs against the peer scheduling over a fresh folder named by `prefix` and the test,
// its clock at `kNow`, with the types of the records, the settings, the synchronisation and the
// feature manager registered; a feature's own types are the test's to add.
class FeatureRunTest : public ::testing::Test, protected FeatureRunOverPeer {
protected:
    explicit FeatureRunTest(std::string_view prefix) : folder(test_support::UniqueTestFolder(prefix)), peer(folder, kNow) {
        VantrelModules::VantrelCloud::Api::RegisterWebRecordsTypes(types.registry.Get());
        Vantrel::RegisterSyncSettingsTypes(types.registry.Get());
        VantrelModules::CloudSynchronization::RegisterSyncCloudTypes(types.registry.Get());
        VantrelModules::FeatureManager::RegisterFeatureManagerSystemTypes(types.registry.Get());
    }

    // A start of the app as far as the feature manager, synchronising at the full-screen changes;
    // `scheduler` takes its notifications.
    void StartFeatureManager(std::shared_ptr<VantrelModules::FeatureManager::IScheduler> scheduler =
                                 std::make_shared<VantrelModules::FeatureManager::RecordingNotificationScheduler>()) {
        StartRun(device, peer->BaseUrl());
        syncPoints = std::make_shared<Fablewick::FeatureManager::FeatureSyncPoints>(fullScreen);
        system = Builder(syncPoints, std::move(scheduler)).BuildSystem();
    }
    // Stops the run; what the test built over the feature manager must be released first.
    void StopFeatureManager() {
        system.reset();
        syncPoints.reset();
        StopRun();
    }

    static constexpr std::int64_t kNow = 1700000000;
    features_test::FeatureTypes types;
    config_test::Device device;
    const std::filesystem::path folder;
    SchedulingPeer peer;
    std::shared_ptr<Fablewick::FeatureManager::FeatureSyncPoints> syncPoints;
    std::shared_ptr<VantrelModules::FeatureManager::FeatureManagerSystem> system;
};

}  // namespace e2e_test
