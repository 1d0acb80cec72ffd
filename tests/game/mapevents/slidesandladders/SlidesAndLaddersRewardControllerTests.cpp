// The payouts: a chest once per treasure level, slide rewards collected for the final chest, the
// wheel's item without waiting, the final chest, and empty pools.
#include "tests/game/mapevents/slidesandladders/SlidesAndLaddersFakes.h"

#include "core/fibers/Fiber.h"
#include "runtime/util/random/SeededRandom.h"

namespace snl_rewards_test {

using namespace snl_test;

// Drives the reward controller by hand against recording fakes and checks what reaches the
// inventory, the claim record and the error list. The fixture's rewards object and controller
// share the same config, meta and data holders, so a test can change a pool after construction and
// the next call sees it. Payout routines run through RunToEnd, which steps a manual fiber, while
// the wheel's payout runs on a fiber the controller owns and the test steps itself. Treasure
// levels are 4, 9 and 15, so a chest's rank is its place in that order.
class SlidesAndLaddersRewardControllerTest : public ::testing::Test {
protected:
    // The rewards object must exist before Services() is called, because Services() copies that
    // pointer into the controller's services. The slide pool starts with a zero amount, which the
    // slide test relies on as a draw that yields nothing.
    SlidesAndLaddersRewardControllerTest() {
        config->value->LevelRewards = {Item("Coin", 30)};
        config->value->SlidesRewards = {Item("Coin", 0)};
        meta->value->Rewards = {Item("Coin", 100), Item("Life", 1)};
        rewards = std::make_shared<SNL::SlidesAndLaddersRewards>(data, meta, config, map, random, errors.Reporter());
        controller = std::make_unique<SNL::SlidesAndLaddersRewardController>(Services());
    }
    // Leaves slideRewards unset; the slide test fills it in for a controller of its own. The
    // Manual bucket leaves the wheel's fiber for the test to step, so its state can be checked
    // between steps.
    SNL::SlidesAndLaddersRewardServices Services() {
        SNL::SlidesAndLaddersRewardServices services;
        services.featureRewards = rewards;
        services.inventory = inventory;
        services.config = config;
        services.rewardFlow = flow;
        services.random = random;
        services.reportClientError = errors.Reporter();
        services.wheelRewardBucket = Fibers::FiberBucket::Manual;
        return services;
    }
    // The limit of 20 steps turns a routine that never ends into a failure instead of a hang. The
    // assertion is fatal to this helper alone: the calling test goes on after it.
    static void RunToEnd(Fibers::Coroutine routine) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 20 && !fiber.IsTerminated(); ++i) fiber.Step();
        ASSERT_TRUE(fiber.IsTerminated());
    }

    // A fixed seed makes the draws repeat from run to run.
    std::shared_ptr<VantrelModules::Random::SeededRandom> random = std::make_shared<VantrelModules::Random::SeededRandom>(5);
    std::shared_ptr<Held<SNL::SlidesAndLaddersInstanceCustomData>> data = std::make_shared<Held<SNL::SlidesAndLaddersInstanceCustomData>>();
    std::shared_ptr<Held<SNL::SlidesAndLaddersMetaData>> meta = std::make_shared<Held<SNL::SlidesAndLaddersMetaData>>();
    std::shared_ptr<Held<SNL::SlidesAndLaddersConfig>> config = std::make_shared<Held<SNL::SlidesAndLaddersConfig>>();
    std::shared_ptr<FakeLevels> map = std::make_shared<FakeLevels>(levels::testing::MakeDatabase({}, "SlidesAndLadders"), std::set<int>{4, 9, 15});
    std::shared_ptr<RecordingInventory> inventory = std::make_shared<RecordingInventory>();
    std::shared_ptr<RecordingRewardFlow> flow = std::make_shared<RecordingRewardFlow>();
    ClientErrors errors;
    std::shared_ptr<SNL::SlidesAndLaddersRewards> rewards;
    std::unique_ptr<SNL::SlidesAndLaddersRewardController> controller;
};

// Level 9 is second in {4, 9, 15}, which gives rank 2 for listeners and the suffix in
// "snlChestReward2".
TEST_F(SlidesAndLaddersRewardControllerTest, TheSecondChestPaysOnceWithItsRankAndIsRaisedToListeners) {
    std::vector<std::pair<std::vector<ItemAmount>, int>> raised;
    engine::Subscription listening = controller->OnChestRewardsReceived().Subscribe(
        [&raised](std::vector<ItemAmount> items, int rank) { raised.emplace_back(std::move(items), rank); });
    RunToEnd(controller->CheckForLevelRewards(9));
    ASSERT_EQ(inventory->granted.size(), 1u);
    EXPECT_EQ(inventory->granted[0].analyticsId, "snlChestReward2");
    EXPECT_EQ(inventory->granted[0].items, std::vector<ItemAmount>{Item("Coin", 30)});
    EXPECT_EQ(data->value->RewardsClaimed, std::vector<std::int32_t>{9});
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].second, 2);
    // Won again after a slide, and asked directly: nothing more.
    RunToEnd(controller->CheckForLevelRewards(9));
    // This call skips CheckForLevelRewards, so the claim record has to stop a second payout here
    // as well.
    RunToEnd(controller->AddLevelRewardsToInventory(1, 9));
    // Level 10 holds no treasure, so it neither pays nor adds to RewardsClaimed.
    RunToEnd(controller->CheckForLevelRewards(10));
    EXPECT_EQ(inventory->granted.size(), 1u);
    EXPECT_EQ(data->value->RewardsClaimed, std::vector<std::int32_t>{9});
}

TEST_F(SlidesAndLaddersRewardControllerTest, AnEmptyChestPoolPaysNothingAndNamesTheSetting) {
    config->value->LevelRewards.clear();
    RunToEnd(controller->CheckForLevelRewards(4));
    // An empty pool still produces one grant call, with no items in it.
    ASSERT_EQ(inventory->granted.size(), 1u);
    EXPECT_TRUE(inventory->granted[0].items.empty());
    ASSERT_EQ(errors.reported.size(), 1u);
    EXPECT_NE(errors.reported[0].find("LevelRewards"), std::string::npos);
}

TEST_F(SlidesAndLaddersRewardControllerTest, ASlideDrawingNothingCollectsNothingAndTheFinalChestPaysTheRest) {
    class Presenter final : public SNL::ISlideRewardPresenter {
    public:
        // Returns an empty coroutine, so the controller has no view to wait for and the step limit
        // in RunToEnd is not at risk.
        Fibers::Coroutine ShowSlideRewardsView(std::vector<ItemAmount> rewards, int, int, int) override {
            shown.push_back(rewards);
            return {};
        }
        std::vector<std::vector<ItemAmount>> shown;
    };
    auto presenter = std::make_shared<Presenter>();
    SNL::SlidesAndLaddersRewardServices services = Services();
    services.slideRewards = presenter;
    // This second controller uses the same rewards object as the fixture's, so what it collects
    // lands in the same record.
    SNL::SlidesAndLaddersRewardController withView(services);
    RunToEnd(withView.AddSlideRewardsToFeatureRewards(7, 3, 19));
    // The view is shown even when the draw came to nothing, with an empty list.
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_TRUE(presenter->shown[0].empty());
    EXPECT_TRUE(data->value->AddedChestRewards.empty());

    config->value->SlidesRewards = {Item("Coin", 50)};
    RunToEnd(withView.AddSlideRewardsToFeatureRewards(7, 3, 19));
    EXPECT_TRUE(inventory->granted.empty()) << "slide rewards wait for the final chest";
    bool appeared = false;
    RunToEnd(withView.AddFeatureRewardsToInventory([&appeared] { appeared = true; }));
    EXPECT_TRUE(appeared);
    ASSERT_EQ(inventory->granted.size(), 1u);
    EXPECT_EQ(inventory->granted[0].analyticsId, "snlFinalChestReward");
    // The collected 50 coins and the final chest's 100 merge into one entry of 150, while Life
    // stays separate. The extra parentheses keep the macro from splitting the braced list at its
    // commas.
    EXPECT_EQ(inventory->granted[0].items, (std::vector<ItemAmount>{Item("Coin", 150), Item("Life", 1)}));
}

TEST_F(SlidesAndLaddersRewardControllerTest, AWheelSlotGrantsOneItemWithoutWaitingForItsView) {
    flow->dismissed = false;
    controller->AddWheelRewardToInventory({0, "Coin"});
    // The call has returned; the controller's own fiber shows the view (stepped here by hand).
    controller->DiceRewardViewFiber().Step();
    EXPECT_EQ(flow->showing, 1);
    EXPECT_FALSE(controller->DiceRewardViewFiber().IsTerminated());
    // The item is already granted while the view is still up, so closing the view is not a
    // condition for the payout.
    ASSERT_EQ(inventory->granted.size(), 1u);
    EXPECT_EQ(inventory->granted[0].analyticsId, "snlWheelReward");
    EXPECT_EQ(inventory->granted[0].items, std::vector<ItemAmount>{Item("Coin", 1)});
    flow->dismissed = true;
    controller->DiceRewardViewFiber().Step();
    EXPECT_TRUE(controller->DiceRewardViewFiber().IsTerminated());
    EXPECT_EQ(flow->showing, 0);
}

}  // namespace snl_rewards_test
