// The reward flows' module as the game composes it: the booster popup's and the gate gifts' ports
// present through the run's manager, which grants before the view appears.
#include "tests/game/rewards/RewardFlowsFixture.h"
#include "tests/game/screens/rewards/RewardsTestSupport.h"

#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/rewards/RewardsComponents.h"
#include "game/rewards/flows/GiftPorts.h"
#include "game/rewards/flows/SagaRewardFlowsSystemBuilder.h"
#include "game/rewards/presenter/SagaRewardsPresenter.h"
#include "game/rewards/view/SagaRewardView.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <stdexcept>

namespace rewardflows_test {
namespace {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

// The shipped reward view over the game's data.
class ComposedRewardFlowsTest : public rewards_test::RewardsTest {
protected:
    // Ten coins go into the store first, and the tests count from there: gifts of 5 and 2 coins
    // bring the inventory to 17 while the counter still shows 10. The component types are
    // registered before the module is built and before a view is asked for.
    ComposedRewardFlowsTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        effects::RegisterEffectComponents(engine.registry());
        R::RegisterRewardsComponents(engine.registry());
        store->state->items["Coin"] = 10;
        system = std::dynamic_pointer_cast<R::SagaRewardFlowsSystem>(
            R::SagaRewardFlowsSystemBuilder(nullptr, inventory, visual, nullptr, effects::EffectPool::CreateInstance(false)).Build());
        // Samples the inventory and the counter at the moment the view is shown. The tests compare
        // these samples later, so they prove the order of grant and view and not just the final
        // amounts. The record is copied, so it can be read after the presentation has ended.
        heard = system->rewardViews->ViewShown().Subscribe([this](R::ISagaRewardView& view, const rewards::SagaRewardData& record) {
            shownViews.push_back(view.ViewObject()->GetComponent<R::RewardViewBase>());
            heardCoins.push_back(inventory->Coins());
            heardShown.push_back(visual->GetVisualAmount("Coin"));
            heardRecords.push_back(record);
        });
    }
    // The manager is reached through a static instance, which would otherwise outlive this fixture
    // and be found by the next test.
    ~ComposedRewardFlowsTest() override { R::SagaRewardFlowsManager::ResetInstance(); }

    // Runs a presentation to its end, tapping the present through its own button once it waits for
    // the tap; how many taps that took.
    int PresentToEnd(Fibers::Coroutine routine) {
        // A manual fiber moves when it is stepped here, so the routine and the engine advance in
        // turn, one step and then one frame of 0.02 s. The limit of 2000 frames is 40 s of game
        // time; a routine still running then fails the check below instead of hanging the test.
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(routine));
        int taps = 0;
        for (int frames = 0; fiber.Step() && frames < 2000; ++frames) {
            engine.Step(0.02f);
            // The list is empty until the first view shows, and a reference in it gives null once
            // its view is destroyed, so both are checked on each frame.
            R::SagaRewardsPresenter* presenter = shownViews.empty() || !shownViews.back().Get() ? nullptr : shownViews.back()->rewardsPresenter.Get();
            rewards::SagaVisualGift* gift = presenter ? presenter->VisualGift() : nullptr;
            OmbrelUI::UILabel* hint = presenter ? presenter->Elements().tapToOpenText.Get() : nullptr;
            // The visible hint marks the wait for the tap. HasBeenPressed keeps the loop from
            // tapping again on the following frames while the hint is still up.
            if (gift && hint && hint->gameObject()->activeInHierarchy() && !presenter->HasBeenPressed()) {
                gift->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
                ++taps;
            }
        }
        EXPECT_TRUE(fiber.IsTerminated()) << "the presentation did not end";
        return taps;
    }

    std::shared_ptr<Store> store = std::make_shared<Store>("the reward flows");
    // The initializers run in the order of declaration: the inventory needs the store, and the
    // visual inventory needs both.
    std::shared_ptr<VantrelModules::Inventory::InventoryManager> inventory = VantrelModules::Inventory::InventoryManager::CreateInstance(store);
    std::shared_ptr<rewards::VisualInventory> visual =
        std::make_shared<rewards::VisualInventory>(std::make_shared<rewards::RewardAreaModel>(), inventory, nullptr, std::make_shared<StoreAmounts>(store));
    std::shared_ptr<R::SagaRewardFlowsSystem> system;
    std::vector<int> heardCoins, heardShown;
    std::vector<rewards::SagaRewardData> heardRecords;
    std::vector<engine::Ref<R::RewardViewBase>> shownViews;
    // Declared last and so destroyed first, while the vectors its callback writes to still exist.
    engine::Subscription heard;
};

TEST_F(ComposedRewardFlowsTest, BothGiftPortsPresentThroughTheRunsManagerAfterTheGrant) {
    ASSERT_TRUE(R::SagaRewardFlowsManager::Instance());
    // The two ports have different static types. A dynamic_cast to void* gives the address of the
    // complete object, so equal addresses mean that one object serves both.
    ASSERT_EQ(dynamic_cast<void*>(system->sagaRewardFlows.get()), dynamic_cast<void*>(system->giftPresenter.get()));
    EXPECT_EQ(PresentToEnd(system->sagaRewardFlows->GivePresent({{"Coin", 5}, {"BoosterShield", 1}, {"Coin", 2}}, "BoosterUnlocked", "", false,
                                                                LevelPlaying::GiftRewardTier::BRONZE, "tag")),
              0);
    // The view's buttons are off during the presentation; the present's own stays tappable.
    EXPECT_GT(PresentToEnd(system->giftPresenter->GivePresent({{"Life", 3}}, "Victory", "", true, "Gold", "GateReward")), 0);

    EXPECT_EQ(inventory->Coins(), 17);
    EXPECT_EQ(inventory->GetAmount("BoosterShield"), 1);
    EXPECT_EQ(inventory->GetAmount("Life"), 3);
    // The first 17 is 10 + 5 + 2, already granted when the view shows. The second is unchanged
    // because the gate gift brings lives and no coins.
    EXPECT_EQ(heardCoins, (std::vector<int>{17, 17})) << "granted before the view";
    EXPECT_EQ(heardShown[0], 10) << "the counter waits for the pieces";
    ASSERT_EQ(heardRecords.size(), 2u);
    EXPECT_EQ(heardRecords[0].Title, "BoosterUnlocked");
    EXPECT_EQ(heardRecords[0].RewardTier, rewards::GiftRewardTier::BRONZE);
    EXPECT_EQ(heardRecords[1].RewardTier, rewards::GiftRewardTier::GOLD);
    EXPECT_TRUE(heardRecords[1].TapToOpen);
    // No pause is left after both presentations, so the counter has caught up with the inventory.
    EXPECT_EQ(visual->SnapshotReferences(), 0);
    EXPECT_EQ(visual->GetVisualAmount("Coin"), 17);
}

TEST_F(ComposedRewardFlowsTest, ATierNameOutsideTheTiersIsTheDefault) {
    // "Bronze" and "DIAMOND" both match, so the names are not bound to one way of capitalizing. An
    // empty or unknown name gives DEFAULT and no error.
    const struct {
        const char* name;
        rewards::GiftRewardTier tier;
    } cases[] = {{"Bronze", rewards::GiftRewardTier::BRONZE}, {"DIAMOND", rewards::GiftRewardTier::DIAMOND}, {"", rewards::GiftRewardTier::DEFAULT},
                 {"Platinum", rewards::GiftRewardTier::DEFAULT}};
    for (const auto& c : cases) EXPECT_EQ(R::ManagerGifts::TierNamed(c.name), c.tier) << c.name;
}

TEST(RewardFlowsBuilderTest, TheModuleNeedsTheInventoriesAndTheEffectPool) {
    // The fixture above also passes null as the first and fourth arguments and still gets its
    // system, so those two are optional and the refusal comes from the other three.
    EXPECT_THROW(R::SagaRewardFlowsSystemBuilder(nullptr, nullptr, nullptr, nullptr, nullptr).Build(), std::invalid_argument);
    EXPECT_THROW(R::ManagerGifts(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace rewardflows_test
