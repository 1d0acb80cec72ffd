// A booster of limited availability end to end, headless against the loopback game web service:
// the feature manager composed as start-up composes it, the scheduled boosters built over it as the
// boot builds them, an instance scheduled by the service and offered at a screen change, its free
// first use switched on through the toggle and the information view and used by the level's start,
// and the next run finding the use stored, so the toggle then reserves the price.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/inventory/scheduled/ScheduledBoosterControls.h"
#include "game/liveops/FeatureSyncPoints.h"
#include "peers/GameWebServicePeer.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/e2e/support/FeatureRunOverPeer.h"
#include "tests/game/inventory/scheduled/ScheduledFakes.h"

namespace {

namespace Api = VantrelModules::VantrelCloud::Api;
namespace CS = VantrelModules::CloudSynchronization;
namespace SB = VantrelModules::ScheduledBoosters;
namespace FM = VantrelModules::FeatureManager;
namespace JSON = VantrelModules::JSON;

// Takes the booster whenever its information shows.
class TakingInfoViews final : public SB::IScheduledBoosterInfoViews {
public:
    // Answers at once without suspending, so the toggle waiting on it can finish within a few
    // steps.
    Fibers::Coroutine ShowInfo(std::string, Fibers::EnumeratorResult<int> result) override {
        ++shown;
        result.Set(1);
        co_return;
    }
    int shown = 0;
};

// Boot can be called repeatedly, each call standing for a new run of the game. The coins, the
// settings store and the peer's schedule stay, and that is what lets a second run find the first
// one's use.
class ScheduledBoostersEndToEndTest : public e2e_test::FeatureRunTest {
protected:
    ScheduledBoostersEndToEndTest() : FeatureRunTest("scheduled-boosters-e2e") {
        SB::RegisterScheduledBoosterTypes(types.registry.Get());
        VantrelModules::Analytics::ClientErrorEvent::Describe(types.registry.Get());
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    }
    ~ScheduledBoostersEndToEndTest() override {
        // Stops the systems while the localization runtime is still set; the runtime is global, so
        // it is cleared afterwards for the tests that follow.
        Shutdown();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    void Boot() {
        Shutdown();
        StartFeatureManager();
        SB::ScheduledBoosterServices services;
        // Exists only after StartFeatureManager, so the services cannot be filled in earlier.
        services.featureManager = system->featureManager;
        services.analytics = analytics;
        services.provider = std::make_shared<SB::ScheduledBoosterProvider>();
        services.viewProvider = views;
        services.inventoryProvider = coins;
        // The same store is handed to every run, which carries the count of used boosters from one
        // to the next.
        services.userSettings = store;
        services.definitions = scheduled_test::Definitions();
        boosters = SB::ScheduledBoosterSystemBuilder::Build(std::move(services));
        // The handler is registered before the boot is reported complete, so the feature manager
        // already knows the booster type when the life cycle moves on.
        system->featureManager->RegisterFeatureHandler(boosters->Handler());
        lifeCycle->BootWasCompleted();
    }
    void Shutdown() {
        // The boosters are built over the feature manager, so they are released before it stops.
        // On the first Boot there are none yet, and the reset does nothing.
        boosters.reset();
        StopFeatureManager();
    }
    void Schedule() {
        // The window runs from kNow - 1000 to kNow + 100000, so the instance is current at kNow.
        // The price of 300 is what the second run has to pay.
        peer->SetSchedule(JSON::Hashtable::Make(
            {{"available", JSON::ArrayList::Make({JSON::Hashtable::Make(
                               {{"id", "brush-1"}, {"type", "limited-availability-booster"}, {"name", "brush"}, {"startAt", kNow - 1000},
                                {"endAt", kNow + 100000}, {"maxDuration", 0}, {"minDuration", 0},
                                {"meta", JSON::Hashtable::Make({{"LimitedAvailabilityBoosterType", "Paintbrush"}, {"BoosterPrice", 300}})},
                                {"metaVersion", 2}})})}}));
    }
    void Tap(SB::ScheduledBoosterToggle& toggle) {
        toggle.Tap({});
        // The toggle is in the manual fiber bucket, so the test steps it by hand. The limit of 20
        // keeps a toggle that never finishes from hanging the test; the expectations after the
        // call then fail instead.
        for (int i = 0; i < 20 && toggle.IsBusy(); ++i) toggle.fiber().Step();
    }
    // True when the booster was used for this level, whether free or paid for.
    bool StartLevel() {
        return boosters->ScheduledBoosters()->UseScheduledBoosterIfPossible(
            boosters->ScheduledBoosters()->GetBoosterForLocation(SB::ScheduledBoosterLocation::PreGame), "session", "Main");
    }

    std::shared_ptr<scheduled_test::Coins> coins = std::make_shared<scheduled_test::Coins>();
    std::shared_ptr<scheduled_test::RecordingViewProvider> views = std::make_shared<scheduled_test::RecordingViewProvider>();
    std::shared_ptr<TakingInfoViews> info = std::make_shared<TakingInfoViews>();
    std::shared_ptr<SB::ScheduledBoosterSystem> boosters;
};

TEST_F(ScheduledBoostersEndToEndTest, AScheduledBoosterIsFreeOnceAndReservesItsPriceInTheNextRun) {
    Schedule();
    Boot();
    NewSession();
    // The offer is made at a screen change, so the booster is looked up only after this call.
    ScreenChange();
    const auto offered = boosters->ScheduledBoosters()->GetBoosterForLocation(SB::ScheduledBoosterLocation::PreGame);
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->FeatureInstanceData()->Id(), "brush-1");
    EXPECT_EQ(offered->Price(), 300);
    {
        // The block ends this toggle before the second Boot replaces the system it was made with.
        SB::ScheduledBoosterToggle toggle(boosters, info, Fibers::FiberBucket::Manual);
        toggle.SetUp();
        Tap(toggle);
        EXPECT_EQ(info->shown, 1);
        EXPECT_TRUE(offered->IsActive());
        EXPECT_TRUE(StartLevel());
    }
    EXPECT_EQ(coins->stored, 1000) << "the first use is free";
    EXPECT_EQ(offered->GetInstanceCustomData()->NumberOfBoostersUsed, 1);

    // The second run: new feature manager and boosters over the same store and coins.
    Boot();
    NewSession();
    ScreenChange();
    const auto again = boosters->ScheduledBoosters()->GetBoosterForLocation(SB::ScheduledBoosterLocation::PreGame);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsFree()) << "the use was stored with the instance";
    SB::ScheduledBoosterToggle toggle(boosters, info, Fibers::FiberBucket::Manual);
    toggle.SetUp();
    Tap(toggle);
    // Switching the booster on only sets the price aside; the coins are spent when the level
    // starts, leaving 1000 - 300 = 700 and nothing reserved.
    EXPECT_EQ(coins->reserved, 300);
    EXPECT_TRUE(StartLevel());
    EXPECT_EQ(coins->stored, 700);
    EXPECT_EQ(coins->reserved, 0);
}

}  // namespace
