// The reward view: the phases' timings and order, where each item flies, the custom grid place,
// rewards brought in without a presented gift, a reward of nothing, and the close result.
#include "tests/game/screens/rewards/RewardsTestSupport.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/animators/SagaRewardReceiverAnimator.h"
#include "game/rewards/animators/SagaRewardSpriteAnimator.h"
#include "game/rewards/animators/SagaRewardsInAnimator.h"
#include "game/rewards/controller/TransactionResolvers.h"
#include "game/rewards/flows/RewardFlows.h"
#include "game/rewards/presenter/SagaRewardsPresenter.h"
#include "game/rewards/view/SagaRewardView.h"
#include "game/screens/rewards/RewardArea.h"
#include "game/screens/rewards/RewardGrid.h"
#include "game/screens/rewards/VisualInventory.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace rewardview_test {
namespace {

namespace R = VantrelModules::Rewards;
using engine::Vector3;

// Starts every change at the amount before the grant.
class BeforeGrantResolver final : public R::ITransactionResolver {
public:
    std::map<std::string, int> before;
    // An item not listed in `before` starts at 0. With 500 coins listed and 100 granted, the
    // change runs from 500 to 600.
    R::InventoryChangeDTO GetInventoryChange(const economy::ItemAmount& item) const override {
        const auto at = before.find(item.ItemId);
        const int start = at == before.end() ? 0 : at->second;
        return {item.ItemId, start, start + item.Amount};
    }
};

// Builds a view by hand from small parts with short, known durations, so the phase timings can be
// checked to within a frame or two. The test cell is a template made from text, and no shipped
// data is read.
class RewardViewTest : public rewards_test::RewardsTest {
protected:
    RewardViewTest() {
        // Registered before the grid is given this name below, because the grid creates its cells
        // from it when it is filled.
        engine.RegisterTemplate("Rewards/TestCell", *engine::AssetValue::Parse(R"({"name": "Cell", "components": [{"class": "UIElement"}, {"class": "RewardItem"}],
            "children": [{"name": "Icon", "components": [{"class": "UISprite"}]}, {"name": "Amount", "components": [{"class": "UILabel"}]}]})"));
        root = Make("SagaRewardsView");
        view = root->AddComponent<R::SagaRewardView>();
        presenter = Make("Presenter", root)->AddComponent<R::SagaRewardsPresenter>();
        // The tests use this button's active state to tell whether the gift was opened.
        presenter->settingsApplier.Elements().playButtonToAnimate = Make("Play", presenter->gameObject())->AddComponent<OmbrelUI::UISprite>();
        view->rewardsPresenter = presenter;
        auto* grid = Make("Grid", root)->AddComponent<rewards::RewardGrid>();
        grid->rewardItemTemplate = "Rewards/TestCell";
        grid->itemArea = MakeElement("Items", {300, 100}, grid->gameObject())->gameObject()->AddComponent<OmbrelUI::UIGridLayout>();
        view->rewardGrid = grid;
        auto* in = Make("RewardsIn", root)->AddComponent<R::SagaRewardsInAnimator>();
        in->flyingInDuration = 0.3f;
        in->bounceAnimationDuration = 0.1f;
        in->rewardsSpawnPivot = Make("Spawn", root)->transform();
        view->rewardsInAnimator = in;
        view->defaultRewardsReceiverAnimator = Receiver("Default", {-200, 600});
        view->coinsReceiverAnimator = Receiver("Coins", {0, 600});
        view->livesReceiverAnimator = Receiver("Lives", {200, 600});
        // The inventory already holds the amounts after the grant, while the resolver and the
        // display hold those before it: 500 + 100 = 600 coins, 1 + 5 = 6 lives and 0 + 2 = 2
        // boosters. A grant in the tests must keep to these sums for the display to end on the
        // inventory's amounts.
        inventory->SetAmount("Coin", 600);
        inventory->SetAmount("Life", 6);
        inventory->SetAmount("BoosterShield", 2);
        resolver.before = {{"Coin", 500}, {"Life", 1}, {"BoosterShield", 0}};
        // Paused first, so the display keeps the older amounts set next instead of following the
        // inventory, which is already ahead.
        visual->PauseUpdates();
        for (const auto& [item, amount] : resolver.before) visual->SetVisualAmount(item, amount);
    }
    // Makes a receiver whose counter and only pivot are its own children. With one pivot there is
    // a single path to choose, so the flights are repeatable.
    R::SagaRewardReceiverAnimator* Receiver(const std::string& name, engine::Vector2 at) {
        engine::GameObject* go = Make(name, root);
        auto* receiver = go->AddComponent<R::SagaRewardReceiverAnimator>();
        receiver->receiverElement = MakeElement(name + "Counter", {40, 40}, go, at);
        receiver->duration = 0.3f;
        receiver->maxVisualAnimatedItems = 10;
        receiver->preferredAmountsOnAnimatedItem = {1, 10, 50};
        receiver->bezierPivots = {engine::Ref<engine::Transform>(Make(name + "Pivot", go)->transform())};
        return receiver;
    }
    // The items go into the transaction in the given order, which lets a test show that the grid
    // sorts them itself. Tapping is turned off because no test here taps.
    std::shared_ptr<rewards::SagaRewardData> Record(std::vector<economy::ItemAmount> items) {
        auto transaction = std::make_shared<rewards::VisualTransaction>();
        for (const auto& item : items) transaction->Add(item, "");
        auto record = std::make_shared<rewards::SagaRewardData>();
        record->transaction = transaction;
        record->TapToOpen = false;
        return record;
    }
    void Initialize(std::shared_ptr<rewards::SagaRewardData> record) {
        view->Initialize(animators, resolver, inventory, visual, sorter, std::move(record));
    }
    // Steps frames of 0.01 s until the phase ends, calling `each` with the phase's elapsed time.
    void Run(Fibers::Coroutine phase, const std::function<void(float)>& each = {}) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(phase));
        float elapsed = 0.0f;
        // The callback comes after the engine has moved, so its first value is 0.01. The final
        // step, which ends the phase, gets no callback. The cap of 2000 frames is 20 s of fake
        // time.
        for (int frame = 0; frame < 2000 && fiber.Step(); ++frame) {
            engine.Step(0.01f);
            elapsed += 0.01f;
            if (each) each(elapsed);
        }
    }
    std::vector<std::string> GridOrder() const {
        std::vector<std::string> order;
        for (const auto& slot : view->GetRewardGrid()->GetSlotItems()) order.push_back(slot.Item.ItemId);
        return order;
    }

    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<rewards::VisualInventory> visual = std::make_shared<rewards::VisualInventory>(
        std::make_shared<rewards::RewardAreaModel>(), inventory, nullptr, nullptr);
    R::SagaRewardSpriteAnimatorFactory animators{nullptr};
    R::RewardsSorter sorter{{"Life", "UnlimitedLives", "Coin"}};
    BeforeGrantResolver resolver;
    engine::GameObject* root = nullptr;
    R::SagaRewardView* view = nullptr;
    R::SagaRewardsPresenter* presenter = nullptr;
};

// The record lists booster, coin, life. The sorter knows life and coin, in that order, and puts
// the booster it does not know last. That order drives the way in and is reversed for the way out.
TEST_F(RewardViewTest, RewardsComeInInGridOrderAndFlyOutInReverseEachCounterEndingOnItsEndAmount) {
    Initialize(Record({{"BoosterShield", 2}, {"Coin", 100}, {"Life", 5}}));
    EXPECT_EQ(GridOrder(), (std::vector<std::string>{"Life", "Coin", "BoosterShield"}));
    EXPECT_FALSE(presenter->gameObject()->activeSelf());
    // The record presented here differs from the one the view was initialised with. The landings
    // below still follow the first record, with 100 coins and not 1.
    Run(view->PresentGift(Record({{"Coin", 1}})));

    std::map<std::string, float> cameIn;
    Run(view->AnimateRewardsIn(), [&](float elapsed) {
        // Notes the first frame on which each icon is visible at all. Later frames do not
        // overwrite the time.
        for (const auto& slot : view->GetRewardGrid()->GetSlotItems())
            if (!cameIn.count(slot.Item.ItemId) && slot.RewardItem->Icon()->Alpha() > 0.0f) cameIn[slot.Item.ItemId] = elapsed;
    });
    EXPECT_NEAR(cameIn["Life"], 0.75f, 0.035f) << "the first alpha above 0 shows a frame or two after the start";
    EXPECT_NEAR(cameIn["Coin"] - cameIn["Life"], 0.2f, 0.015f);
    EXPECT_NEAR(cameIn["BoosterShield"] - cameIn["Coin"], 0.2f, 0.015f);

    std::map<std::string, float> leftAt;
    std::map<std::string, int> landed;
    float now = 0.0f;
    // The event fires inside a step, before `now` is moved on, so a recorded time can be one frame
    // early. The tolerance of 1.5 frames covers that.
    auto started = visual->AnimationStarted().Subscribe([&](const rewards::InventoryItem& item, int, int) { leftAt[item] = now; });
    auto pieces = view->OnItemAmountAnimated().Subscribe([&](const economy::ItemAmount& amount) { landed[amount.ItemId] += amount.Amount; });
    Run(view->AnimateGiveRewards(), [&](float elapsed) { now = elapsed; });
    EXPECT_NEAR(leftAt["BoosterShield"], 0.5f, 0.015f);
    EXPECT_NEAR(leftAt["Coin"] - leftAt["BoosterShield"], 0.2f, 0.015f);
    EXPECT_NEAR(leftAt["Life"] - leftAt["Coin"], 0.2f, 0.015f);
    EXPECT_EQ(landed, (std::map<std::string, int>{{"BoosterShield", 2}, {"Coin", 100}, {"Life", 5}}));
    // The display started from the older amounts, so matching the inventory shows that every piece
    // was counted: 500 + 100 coins, 1 + 5 lives, 0 + 2 boosters.
    for (const char* item : {"Coin", "Life", "BoosterShield"}) EXPECT_EQ(visual->GetVisualAmount(item), inventory->GetAmount(item)) << item;
}

// Coins have their own receiver, and lives of all kinds share one, including tournament and
// unlimited lives. Other items, and those whose own receiver is absent, go to the default.
TEST_F(RewardViewTest, EachItemFliesToItsReceiverAndFallsBackToTheDefaultOne) {
    struct Case {
        const char* item;
        bool withCoinsAndLives;
        const char* receiver;
    };
    const Case cases[] = {
        {"Coin", true, "Coins"},        {"Coin", false, "Default"},          {"Life", true, "Lives"},
        {"TournamentLife", true, "Lives"}, {"UnlimitedLives", true, "Lives"}, {"UnlimitedLives", false, "Default"},
        {"BoosterShield", true, "Default"},
    };
    // Kept aside because the loop clears the view's references for some cases and puts them back
    // for others.
    auto coins = view->coinsReceiverAnimator;
    auto lives = view->livesReceiverAnimator;
    for (const Case& c : cases) {
        view->coinsReceiverAnimator = c.withCoinsAndLives ? coins : nullptr;
        view->livesReceiverAnimator = c.withCoinsAndLives ? lives : nullptr;
        EXPECT_EQ(view->ReceiverFor(c.item)->gameObject()->name(), c.receiver) << c.item;
    }
}

TEST_F(RewardViewTest, ACustomGridMovesTheItemAreaToItsPlaceAndSizeBeforeTheGridIsFilled) {
    auto record = Record({{"Coin", 100}});
    OmbrelUI::UIElement* custom = MakeElement("Custom", {500, 220}, root);
    custom->transform()->SetPosition({40, -120, 0});
    // Set on the record before Initialize, which is when the view places the item area and fills
    // the grid.
    record->CustomRewardsGrid = custom;
    Initialize(record);
    OmbrelUI::UIGridLayout* area = view->GetRewardGrid()->ItemArea();
    EXPECT_EQ(area->transform()->position(), Vector3(40, -120, 0));
    // The area was made at 300 by 100, so 500 by 220 can only come from the custom element.
    EXPECT_EQ(area->gameObject()->GetComponent<OmbrelUI::UIElement>()->Size(), engine::Vector2(500, 220));
    EXPECT_EQ(view->GetRewardGrid()->GetSlotItems().size(), 1u);
}

// Bringing the rewards in opens the gift only if PresentGift ran on that same view. Without it,
// the rewards must still appear.
TEST_F(RewardViewTest, TheGiftOpensWithTheRewardsOnlyOnceItWasPresented) {
    for (bool presented : {true, false}) {
        // A view for each presentation, over the same scene parts.
        auto* fresh = root->AddComponent<R::SagaRewardView>();
        // A new view has no presentation behind it, so the first pass cannot influence the second.
        // It borrows the parts from the view before it and then takes that view's place, as
        // Initialize and the checks go through `view`.
        fresh->rewardsPresenter = view->rewardsPresenter;
        fresh->rewardGrid = view->rewardGrid;
        fresh->rewardsInAnimator = view->rewardsInAnimator;
        fresh->defaultRewardsReceiverAnimator = view->defaultRewardsReceiverAnimator;
        view = fresh;
        // The presenter is shared by both passes. The button is turned off again, or the second
        // pass would still find it on from the first.
        presenter->settingsApplier.Elements().playButtonToAnimate->gameObject()->SetActive(false);
        Initialize(Record({{"BoosterShield", 1}}));
        if (presented) Run(view->PresentGift(Record({{"BoosterShield", 1}})));
        Run(view->AnimateRewardsIn());
        EXPECT_EQ(presenter->Elements().playButtonToAnimate->gameObject()->activeSelf(), presented);
        EXPECT_TRUE(view->GetRewardGrid()->GetSlotItems()[0].RewardItem->gameObject()->activeInHierarchy()) << "the rewards came in";
    }
}

// A change of 0 runs from 500 to 500 and lands as one piece of 0. The display has to stay at 500,
// although the inventory in this fixture already holds 600.
TEST_F(RewardViewTest, ARewardOfNothingLandsOnceAndLeavesTheCounterOnItsEndAmount) {
    Initialize(Record({{"Coin", 0}}));
    std::vector<int> landings;
    auto pieces = view->OnItemAmountAnimated().Subscribe([&](const economy::ItemAmount& amount) { landings.push_back(amount.Amount); });
    Run(view->AnimateRewardsIn());
    Run(view->AnimateGiveRewards());
    EXPECT_EQ(landings, std::vector<int>{0});
    EXPECT_EQ(visual->GetVisualAmount("Coin"), 500);
}

TEST_F(RewardViewTest, ARecordWithoutItemsOrAViewWithoutADefaultReceiverCannotBeInitialised) {
    // Made directly rather than through Record, so it has no transaction at all.
    auto record = std::make_shared<rewards::SagaRewardData>();
    EXPECT_THROW(Initialize(record), std::invalid_argument);
    view->defaultRewardsReceiverAnimator = nullptr;
    // This record is a valid one, so the lack of a default receiver is the only reason left to
    // refuse it.
    EXPECT_THROW(Initialize(Record({{"Coin", 1}})), std::invalid_argument);
}

TEST_F(RewardViewTest, TheViewClosesWithTheIntegerZeroFromItsPhaseAndFromTheCloseButton) {
    Initialize(Record({{"Coin", 1}}));
    Run(view->CloseView());
    ASSERT_TRUE(view->IsClosing());
    // any_cast throws unless the stored type is exactly a 32-bit integer, so this checks the type
    // as well as the value. A bool or a 64-bit zero would fail.
    EXPECT_EQ(std::any_cast<std::int32_t>(view->ClosingResult()), 0);
    EXPECT_FALSE(view->defaultRewardsReceiverAnimator->gameObject()->activeSelf());
    // This view was never initialised and has no parts connected, so the close button must work
    // without them.
    auto* other = Make("Other")->AddComponent<R::SagaRewardView>();
    other->OnCloseButtonClicked();
    EXPECT_EQ(std::any_cast<std::int32_t>(other->ClosingResult()), 0);
}

}  // namespace
}  // namespace rewardview_test
