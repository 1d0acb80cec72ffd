// The shipped reward view: the factory's view, connected by its children's names, presents a gift
// or a chest of the record's tier and brings every reward onto its counter.
#include "tests/game/screens/rewards/RewardsTestSupport.h"

#include "engine/scene/GameObject.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/rewards/RewardsComponents.h"
#include "game/rewards/animators/SagaRewardReceiverAnimator.h"
#include "game/rewards/animators/SagaRewardSpriteAnimator.h"
#include "game/rewards/flows/RewardFlows.h"
#include "game/rewards/presenter/SagaRewardsPresenter.h"
#include "game/rewards/view/SagaRewardView.h"
#include "game/rewards/view/SagaRewardViewFactory.h"
#include "game/screens/rewards/RewardArea.h"
#include "game/screens/rewards/VisualInventory.h"

#include <gtest/gtest.h>

#include <string>

namespace rewardviewtemplate_test {
namespace {

namespace R = VantrelModules::Rewards;

// Starts every change at 0, so the end amount equals the reward itself: 100 coins run from 0 to
// 100. It matches the zeros the test puts into the visual inventory.
class FromNothingResolver final : public R::ITransactionResolver {
public:
    R::InventoryChangeDTO GetInventoryChange(const economy::ItemAmount& item) const override { return {item.ItemId, 0, item.Amount}; }
};

// Sets up the shipped data and the component registrations before the factory builds a view, since
// the view's template needs both.
class RewardViewTemplateTest : public rewards_test::RewardsTest {
protected:
    RewardViewTemplateTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        effects::RegisterEffectComponents(engine.registry());
        R::RegisterRewardsComponents(engine.registry());
        // The inventory stays empty in these tests. With updates paused, the displayed amounts
        // come from the flights and not from the inventory's zeros.
        visual->PauseUpdates();
    }

    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<rewards::VisualInventory> visual =
        std::make_shared<rewards::VisualInventory>(std::make_shared<rewards::RewardAreaModel>(), inventory, nullptr, nullptr);
    R::SagaRewardSpriteAnimatorFactory animators{nullptr};
    R::RewardsSorter sorter{{"Life", "UnlimitedLives", "Coin"}};
    FromNothingResolver resolver;
    R::SagaRewardViewFactory factory{nullptr};
};

// Runs a view through its whole life, once for a gold gift and once for a silver chest. The
// container type picks the object and the tier picks the skin on its skeleton.
TEST_F(RewardViewTemplateTest, PresentsTheGiftOfTheRecordsKindAndTierAndLandsEveryRewardOnItsCounter) {
    struct Case {
        rewards::RewardContainerType container;
        rewards::GiftRewardTier tier;
        const char* gift;
        const char* skin;
    };
    const Case cases[] = {
        {rewards::RewardContainerType::GIFT, rewards::GiftRewardTier::GOLD, "SagaRewardGift", "Gold"},
        {rewards::RewardContainerType::CHEST, rewards::GiftRewardTier::SILVER, "SagaRewardChest", "Silver"},
    };
    for (const Case& c : cases) {
        auto transaction = std::make_shared<rewards::VisualTransaction>();
        for (const economy::ItemAmount& item : {economy::ItemAmount{"Life", 5}, {"Coin", 100}, {"BoosterShield", 2}}) transaction->Add(item, "");
        auto record = std::make_shared<rewards::SagaRewardData>();
        record->transaction = transaction;
        // Nothing in this test taps, so the presentation has to run on without it.
        record->TapToOpen = false;
        record->RewardContainerType = c.container;
        record->RewardTier = c.tier;
        // Both cases use the same visual inventory. Going back to 0 keeps the second from starting
        // at the first one's totals.
        for (const char* item : {"Life", "Coin", "BoosterShield"}) visual->SetVisualAmount(item, 0);

        std::shared_ptr<R::ISagaRewardView> view = factory.CreateSagaRewardView(*record);
        // The interface offers only the phases. The scene component behind it gives access to the
        // receivers and the presenter checked below.
        auto* scene = view->ViewObject()->GetComponent<R::SagaRewardView>();
        ASSERT_NE(scene, nullptr);
        // Each receiver must have been connected to its counter's element by name. A renamed child
        // in the template would show up here, with the receiver's name in the message, rather than
        // later in a flight.
        for (const auto* receiver : {scene->defaultRewardsReceiverAnimator.Get(), scene->coinsReceiverAnimator.Get(), scene->livesReceiverAnimator.Get()}) {
            ASSERT_NE(receiver, nullptr);
            EXPECT_NE(receiver->receiverElement.Get(), nullptr) << receiver->gameObject()->name();
        }
        view->Initialize(animators, resolver, inventory, visual, sorter, record);
        std::map<std::string, int> landed;
        // An item may land in several pieces, so the amounts are summed per item.
        auto pieces = view->OnItemAmountAnimated().Subscribe([&](const economy::ItemAmount& amount) { landed[amount.ItemId] += amount.Amount; });
        RunToEnd(view->PresentGift(record));
        // Read only after PresentGift has run, since the gift depends on the record being
        // presented.
        rewards::SagaVisualGift* gift = scene->rewardsPresenter->VisualGift();
        ASSERT_NE(gift, nullptr) << c.gift;
        // Looks for the name inside the object's name, so anything added around it when the object
        // is made does no harm.
        EXPECT_NE(gift->gameObject()->name().find(c.gift), std::string::npos) << gift->gameObject()->name();
        const auto* present = gift->gameObject()->GetComponentInChildren<engine::SkeletonRenderer>(true);
        ASSERT_TRUE(present && present->valid() && present->skeleton()->skin()) << c.gift;
        EXPECT_EQ(present->skeleton()->skin()->name, c.skin);

        RunToEnd(view->AnimateRewardsIn());
        RunToEnd(view->AnimateGiveRewards(), 0.01f, 3000);
        EXPECT_EQ(landed, (std::map<std::string, int>{{"BoosterShield", 2}, {"Coin", 100}, {"Life", 5}})) << c.gift;
        // The display began at 0, so it must now equal the sum of the landed pieces.
        for (const char* item : {"Life", "Coin", "BoosterShield"}) EXPECT_EQ(visual->GetVisualAmount(item), landed[item]) << item;
        // Closes this view before the next case creates another in the same scene.
        RunToEnd(view->CloseView());
    }
}

}  // namespace
}  // namespace rewardviewtemplate_test
