// When the game's runs start, what they run, and when their held-back results reach the game: the
// handler over the real synchronizer and full-screen manager, with a recording synchronizable for
// each of the twelve the game registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/logging/Log.h"
#include "engine/scene/Engine.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/map/api/IMainMapFlow.h"
#include "game/screens/flows/FullScreenManager.h"
#include "game/sync/CloudSynchronizationHandler.h"
#include "game/sync/StandInSynchronizables.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/game/sync/SyncScreenFakes.h"
#include "tests/services/sync/cloud/SyncFakes.h"

namespace {

namespace CS = VantrelModules::CloudSynchronization;
using namespace CS::StandIns;
using sync_test::PlayFlow;
using synccloud_test::FakeApplication;
using synccloud_test::SwitchableProvider;

// The six whose modules register real ones; here they record like the library's stand-ins.
BUBBLES_SYNC_STAND_IN(DeviceRegistratorTraits, "DeviceRegistrator", None, NewSession, 0);
BUBBLES_SYNC_STAND_IN(ConfigurationTraits, "ConfigurationSynchronizer", Device, Resume, 10);
BUBBLES_SYNC_STAND_IN(AssetBundlesTraits, "AvailableAssetBundleHandler", Device, NewSession, 0);
BUBBLES_SYNC_STAND_IN(FeaturesTraits, "FeatureSynchronization", Device, NewSession, 0);
BUBBLES_SYNC_STAND_IN(UserSettingsTraits, "UserSettingsSynchronizer", User, Resume, 0);
BUBBLES_SYNC_STAND_IN(FriendsTraits, "FriendsDataDownloader", User, NewSession, 0);

class RecordingDeviceRegistrator final : public VantrelModules::DeviceSynchronization::IDeviceRegistrator {
public:
    explicit RecordingDeviceRegistrator(std::shared_ptr<SynchronizationJournal> journal) : journal(std::move(journal)) {}
    Fibers::Coroutine CreateOrUpdateDevice() override {
        journal->lines.push_back("register device");
        co_return;
    }
    std::shared_ptr<SynchronizationJournal> journal;
};

class NoTransition final : public screens::IFullScreenTransition {
public:
    Fibers::Coroutine TransitionOut() override { return {}; }
    Fibers::Coroutine TransitionIn() override { return {}; }
    void FullyOut() override {}
};

class Owner : public screens::IFullScreenOwner {
public:
    Fibers::Coroutine ScreenAcquired() override { return {}; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};
class MainMap final : public screens::IFullScreenOwner, public map::IMainMapFlow {
public:
    Fibers::Coroutine ScreenAcquired() override { return {}; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};

// The configuration first by its priority, then the user-signed ones in registration order.
const std::vector<std::string> kResumeRun = {"synchronize ConfigurationSynchronizer", "synchronize UserSettingsSynchronizer",
                                             "synchronize CloudUserCheckerSynchronizer"};
const std::vector<std::string> kResumeDelivery = {"deliver ConfigurationSynchronizer", "deliver UserSettingsSynchronizer",
                                                  "deliver CloudUserCheckerSynchronizer", "middle of change"};

class CloudSynchronizationHandlerTest : public ::testing::Test {
protected:
    CloudSynchronizationHandlerTest() {
        VantrelModules::VantrelLogging::Log::AddTransport(log);
        for (auto mode : {CS::AuthenticationMode::DeviceRegistration, CS::AuthenticationMode::Device, CS::AuthenticationMode::User})
            providers->Register(std::make_shared<SwitchableProvider>(mode, "secret"));
        cloud = CS::CloudSynchronizableSystemBuilder(providers, analytics, application).BuildSystem();
        CS::ICloudSynchronizer& synchronizer = *cloud->cloudSynchronizer;
        // Registered in the order start-up composes their modules.
        RegisterStandIn<DeviceRegistratorTraits>(synchronizer, journal);
        RegisterStandIn<ConfigurationTraits>(synchronizer, journal);
        RegisterStandIn<AssetBundlesTraits>(synchronizer, journal);
        RegisterStandIn<FeaturesTraits>(synchronizer, journal);
        userSettings = RegisterStandIn<UserSettingsTraits>(synchronizer, journal);
        RegisterStandIn<FriendsTraits>(synchronizer, journal);
        RegisterStandInSynchronizables(synchronizer, journal);
        handler = std::make_unique<CS::CloudSynchronizationHandler>(screens, cloud->cloudSynchronizableDataDistributor,
                                                                    cloud->cloudSynchronizer, lifeCycle,
                                                                    std::make_shared<RecordingDeviceRegistrator>(journal));
        // Joined after the handler: tells where the middle of a change is.
        midChange = screens->MidChange().Register([this](std::shared_ptr<screens::ChangeInfo>) {
            journal->lines.push_back("middle of change");
            return Fibers::Coroutine();
        });
    }
    ~CloudSynchronizationHandlerTest() override {
        changes.Terminate();
        handler.reset();
        VantrelModules::VantrelLogging::Log::RemoveTransport(log);
    }

    std::vector<std::string> Take() { return std::exchange(journal->lines, {}); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(1.0f / 60.0f);
            if (!changes.IsTerminated()) changes.Step();
        }
    }
    // Starts a change of the full screen to `owner`; it goes on over the following frames.
    void ChangeTo(std::shared_ptr<screens::IFullScreenOwner> owner) { changes.Start(screens->Push(std::move(owner))); }
    bool Changing() const { return !changes.IsTerminated(); }
    // Ends the first run of the session and hands its results over, so a test starts from a
    // session that has synchronised once.
    void SettleFirstRun() {
        lifeCycle->BootWasCompleted();
        Frames(2);
        ChangeTo(std::make_shared<PlayFlow>());
        Frames(10);
        Take();
        log->lines.clear();
    }
    std::vector<std::string> HandlerLog() const { return log->Messages(CS::CloudSynchronizationHandler::kLogCategory); }

    engine::Engine engine;
    synccloud_test::PrefsScope prefs;
    std::shared_ptr<logging_test::RecordingTransport> log = std::make_shared<logging_test::RecordingTransport>();
    std::shared_ptr<VantrelModules::VantrelCloud::AuthenticationProviding::AuthenticationProviderRepository> providers =
        std::make_shared<VantrelModules::VantrelCloud::AuthenticationProviding::AuthenticationProviderRepository>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<FakeApplication> application = std::make_shared<FakeApplication>();
    std::shared_ptr<CS::CloudSynchronizableSystem> cloud;
    std::shared_ptr<SynchronizationJournal> journal = std::make_shared<SynchronizationJournal>();
    std::shared_ptr<RecordingSynchronizable<UserSettingsTraits>> userSettings;
    std::shared_ptr<screens::FullScreenManager> screens = std::make_shared<screens::FullScreenManager>(std::make_shared<NoTransition>());
    std::shared_ptr<sync_test::FakeLifeCycle> lifeCycle = std::make_shared<sync_test::FakeLifeCycle>();
    std::unique_ptr<CS::CloudSynchronizationHandler> handler;
    screens::HookToken midChange;
    Fibers::Fiber changes{Fibers::FiberBucket::Manual};
};

TEST_F(CloudSynchronizationHandlerTest, TheSessionsFirstRunRegistersTheDeviceAndRunsAsANewSessionThoughBootAsksForAResumeRun) {
    EXPECT_FALSE(handler->HasSynced());
    lifeCycle->BootWasCompleted();
    EXPECT_TRUE(handler->HasSynced());
    Frames(2);
    // The device registration first, then every entry by mode and priority; only the one signed
    // by no mode is applied during the run.
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "register device", "synchronize DeviceRegistrator", "deliver DeviceRegistrator",
                          "synchronize ConfigurationSynchronizer", "synchronize AvailableAssetBundleHandler", "synchronize FeatureSynchronization",
                          "synchronize UserRegistrator", "synchronize UserSupportSynchronizer", "synchronize ProfileSynchronizer",
                          "synchronize AbTestCloudSynchronizable", "synchronize UserSettingsSynchronizer", "synchronize FriendsDataDownloader",
                          "synchronize CloudUserCheckerSynchronizer", "synchronize GoogleRefreshCloudSynchronizable"}));
    EXPECT_EQ(HandlerLog(), (std::vector<std::string>{"Running cloud synchronization, isNewSession =True", "Cloud synchronization completed"}));

    log->lines.clear();
    handler->SynchronizeCloud();
    Frames(2);
    EXPECT_EQ(Take(), kResumeRun) << "later runs are neither forced to a new session nor preceded by the registration";
    EXPECT_EQ(HandlerLog(), (std::vector<std::string>{"Running cloud synchronization, isNewSession =False", "Cloud synchronization completed"}));
}

TEST_F(CloudSynchronizationHandlerTest, AForegroundRunRunsAllTwelveAndItsResultsWaitForTheNextChangeToAPlayFlow) {
    SettleFirstRun();
    lifeCycle->willEnterForeground.Invoke();
    Frames(5);
    const std::vector<std::string> run = Take();
    EXPECT_EQ(std::count_if(run.begin(), run.end(), [](const std::string& line) { return line.rfind("synchronize ", 0) == 0; }), 12);
    EXPECT_EQ(std::count(run.begin(), run.end(), "register device"), 0);
    EXPECT_EQ(std::count_if(run.begin(), run.end(), [](const std::string& line) { return line.rfind("deliver ", 0) == 0; }), 1)
        << "only the device registration's result is applied by the run";

    ChangeTo(std::make_shared<PlayFlow>());
    Frames(10);
    const std::vector<std::string> change = Take();
    ASSERT_FALSE(change.empty());
    EXPECT_EQ(change.back(), "middle of change");
    EXPECT_EQ(std::count_if(change.begin(), change.end(), [](const std::string& line) { return line.rfind("deliver ", 0) == 0; }), 11);
    EXPECT_EQ(std::count_if(change.begin(), change.end(), [](const std::string& line) { return line.rfind("synchronize ", 0) == 0; }), 0)
        << "a change to a play flow starts no run";
}

TEST_F(CloudSynchronizationHandlerTest, AChangeToTheMainMapWaitsForAResumeRunAndDeliversItInTheMiddleOfTheSameChange) {
    SettleFirstRun();
    userSettings->framesToWait = 20;
    ChangeTo(std::make_shared<MainMap>());
    Frames(15);
    EXPECT_EQ(Take(), (std::vector<std::string>{kResumeRun[0], kResumeRun[1]})) << "the change has not reached its middle while the run goes on";
    Frames(20);
    std::vector<std::string> rest = {kResumeRun[2]};
    rest.insert(rest.end(), kResumeDelivery.begin(), kResumeDelivery.end());
    EXPECT_EQ(Take(), rest);
    EXPECT_FALSE(Changing());
}

TEST_F(CloudSynchronizationHandlerTest, AChangeToTheMainMapDuringAForegroundRunDoesNotWaitAndItsResultsComeLater) {
    SettleFirstRun();
    userSettings->framesToWait = 40;
    lifeCycle->willEnterForeground.Invoke();
    Frames(2);
    Take();
    ChangeTo(std::make_shared<MainMap>());
    Frames(5);
    EXPECT_FALSE(Changing()) << "the refused run ends at once, so the change goes on";
    const std::vector<std::string> change = Take();
    EXPECT_EQ(std::count(change.begin(), change.end(), "middle of change"), 1);
    EXPECT_EQ(std::count(change.begin(), change.end(), "deliver UserSettingsSynchronizer"), 0);
    EXPECT_EQ(HandlerLog().back(), "Cloud synchronization was already in progress, and was aborted.");

    Frames(45);
    ChangeTo(std::make_shared<PlayFlow>());
    Frames(10);
    const std::vector<std::string> later = Take();
    EXPECT_EQ(std::count(later.begin(), later.end(), "deliver UserSettingsSynchronizer"), 1);
    EXPECT_EQ(std::count(later.begin(), later.end(), "deliver FriendsDataDownloader"), 1);
}

TEST_F(CloudSynchronizationHandlerTest, AChangeToAnyOtherScreenNeitherRunsNorDelivers) {
    SettleFirstRun();
    handler->SynchronizeCloud();
    Frames(2);
    Take();
    ChangeTo(std::make_shared<Owner>());
    Frames(10);
    EXPECT_EQ(Take(), std::vector<std::string>{"middle of change"});
    EXPECT_EQ(log->Messages(CS::CloudSynchronizationHandler::kDistributionLogCategory),
              std::vector<std::string>{"Distributing synchronization data"});

    ChangeTo(std::make_shared<PlayFlow>());
    Frames(10);
    EXPECT_EQ(Take(), kResumeDelivery) << "the other change left the buffer as it was";
}

TEST_F(CloudSynchronizationHandlerTest, WithoutInternetTheFirstRunStillCountsAndLaterRunsAreResumeRuns) {
    application->reachability = engine::NetworkReachability::NotReachable;
    lifeCycle->BootWasCompleted();
    Frames(2);
    EXPECT_TRUE(handler->HasSynced());
    EXPECT_EQ(Take(), std::vector<std::string>{"register device"});
    EXPECT_EQ(HandlerLog(), (std::vector<std::string>{"Running cloud synchronization, isNewSession =True",
                                                      "Cloud synchronization was already in progress, and was aborted."}));

    application->reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    handler->SynchronizeCloud();
    Frames(2);
    EXPECT_EQ(Take(), kResumeRun);
}

TEST_F(CloudSynchronizationHandlerTest, ARunStillGoingWhenTheHandlerGoesIsEndedWithIt) {
    SettleFirstRun();
    userSettings->framesToWait = 100;
    handler->SynchronizeCloud();
    Frames(2);
    handler.reset();
    Frames(2);
    Fibers::EnumeratorResult<bool> result(false);
    synccloud_test::RunToEnd(cloud->cloudSynchronizer->Synchronize(result, false));
    EXPECT_TRUE(result.value()) << "the ended run no longer holds the synchronizer";
}

}  // namespace
