// The visual inventory: shown amounts while live, paused and animating, the counting along a
// flight, the special items, the transactions, the labels and the composition.
#include "tests/game/screens/rewards/RewardsTestSupport.h"

#include "game/screens/rewards/InventoryLabel.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/RewardArea.h"
#include "game/screens/rewards/VisualInventory.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <vector>

namespace rewards_test {
namespace {

using rewards::InventoryLabel;
using rewards::VisualInventory;

// A transaction that carries items but plays nothing. Whatever changes in the shown amounts during
// a test is therefore the visual inventory's own work.
class ItemList : public rewards::InventoryItemTransaction {
public:
    explicit ItemList(const std::vector<economy::ItemAmount>& items) { Add(items, ""); }
    // Being a coroutine without any wait, it ends on its first step.
    Fibers::Coroutine Animate(rewards::ItemPositions) override { co_return; }
};

// Live and stored amounts start out equal. Tests then change the inventory alone, so the stored
// ones fall behind and an amount read from the snapshot can be told from a real one.
class VisualInventoryTest : public RewardsTest {
protected:
    VisualInventoryTest() {
        inventory->SetAmount("Coin", 10);
        inventory->SetAmount("Life", 3);
        stored->amounts = {{"Coin", 10}, {"Life", 3}};
        // Reads the amount while the event is being raised, so shown holds what a listener would
        // see at that moment, repeats included. Changes made without an event do not appear in it.
        changes = visual.VisualInventoryChanged().Subscribe([this](const economy::InventoryItem& item) {
            raised.push_back(item);
            shown[item].push_back(visual.GetVisualAmount(item));
        });
    }

    // A counter of the item at `position`, on layer 5, registered as the item's collect target.
    rewards::InventoryCollectTarget* Target(const economy::InventoryItem& item, engine::Vector3 position = {100, 200, -3}) {
        engine::GameObject* counter = Make(item + "Counter");
        counter->SetLayerRecursively(5);
        counter->transform()->SetPosition(position);
        auto* target = counter->AddComponent<rewards::InventoryCollectTarget>();
        target->TypeToCollect = item;
        // Registers with the model directly; the builder test at the end goes through a view's
        // creation instead.
        model->RegisterTarget(*target);
        return target;
    }
    InventoryLabel* Label(const economy::InventoryItem& item) {
        engine::GameObject* go = Make(item + "Label");
        auto* label = go->AddComponent<InventoryLabel>();
        label->label = go->AddComponent<OmbrelUI::UILabel>();
        label->inventoryType = item;
        return label;
    }
    static std::string Text(InventoryLabel* label) { return label->label->Text(); }
    // The distinct amounts shown for the item, in order.
    std::vector<int> Distinct(const economy::InventoryItem& item) const {
        // Drops a value only if it equals the one before it: 10, 10, 12, 10 becomes 10, 12, 10, so
        // a count that went back would still show.
        std::vector<int> out;
        const auto found = shown.find(item);
        if (found == shown.end()) return out;
        for (int value : found->second)
            if (out.empty() || out.back() != value) out.push_back(value);
        return out;
    }
    std::shared_ptr<rewards::RewardAreaModel> model = std::make_shared<rewards::RewardAreaModel>();
    // Takes the model declared above it, so the two must keep this order. The subscription below
    // is declared later and so ends before this object is destroyed.
    VisualInventory visual{model, inventory, unlimited, stored};
    engine::Subscription changes;
    std::vector<economy::InventoryItem> raised;
    std::map<economy::InventoryItem, std::vector<int>> shown;
};

// Walks one counter through live, paused and live again.
TEST_F(VisualInventoryTest, LivePausedAndAnimatingShowTheRightAmountsAndRaiseTheRightEvents) {
    InventoryLabel* label = Label("Coin");
    label->StartListen(visual);
    // Live: the real amount, and a real change shows at once.
    EXPECT_EQ(visual.GetVisualAmount("Coin"), 10);
    inventory->Add("Coin", 5);
    EXPECT_EQ(raised, std::vector<economy::InventoryItem>{"Coin"});
    EXPECT_EQ(Text(label), "15");
    // Paused: the event still comes, the label keeps the snapshot (the stored amounts).
    visual.PauseUpdates();
    // The real amount is 20 now, while the label falls from 15 back to the stored 10.
    inventory->Add("Coin", 5);
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_EQ(Text(label), "10");
    EXPECT_EQ(visual.GetVisualAmount("BoosterShield"), 0) << "missing from the stored state";
    visual.UnpauseUpdates();
    EXPECT_EQ(visual.GetVisualAmount("Coin"), 20);
    // One call too many. The count must stop at zero; if it went to -1, the next pause would bring
    // it to 0 and have no effect.
    visual.UnpauseUpdates();
    EXPECT_EQ(visual.SnapshotReferences(), 0);
    visual.PauseUpdates();
    EXPECT_EQ(visual.SnapshotReferences(), 1);
    visual.UnpauseUpdates();
}

// Two separate counts hold the snapshot: pauses and running animators. It lasts until both are
// back at zero.
TEST_F(VisualInventoryTest, PauseAndAnimationNestApartAndAStartedAnimatorSilencesRealChanges) {
    visual.PauseUpdates();
    // Made but not started, so it does not count as running.
    auto animator = visual.CreateAnimatorWithoutStarting();
    EXPECT_EQ(visual.AnimatorRefCount(), 0);
    {
        auto started = visual.CreateAnimator([](const economy::InventoryItem&, int) { return false; });
        EXPECT_EQ(visual.AnimatorRefCount(), 1);
        // The pause is over, but the started animator keeps the snapshot, which is why the real 14
        // stays hidden behind 10.
        visual.UnpauseUpdates();
        inventory->Add("Coin", 4);
        EXPECT_TRUE(raised.empty()) << "only SetVisualAmount raises while an animator runs";
        EXPECT_EQ(visual.GetVisualAmount("Coin"), 10);
        visual.SetVisualAmount("Coin", 12);
        EXPECT_EQ(raised, std::vector<economy::InventoryItem>{"Coin"});
        EXPECT_EQ(visual.GetVisualAmount("Coin"), 12);
        started->Dispose();
        // A second Dispose must not lower the count again, or it would take away another
        // animator's hold.
        started->Dispose();
        EXPECT_EQ(visual.AnimatorRefCount(), 0);
    }
    // The 12 set by hand goes with the snapshot, and the real 10 + 4 shows through.
    EXPECT_EQ(visual.GetVisualAmount("Coin"), 14);
    inventory->Add("Coin", 1);
    // One event came from SetVisualAmount and one from this last gain; the silenced gain is not
    // made up for later.
    EXPECT_EQ(raised.size(), 2u) << "forwarding resumes when the last animator ends";
}

TEST_F(VisualInventoryTest, AGainOfSevenWithFiveSpritesCountsTwoThreeFiveSixSeven) {
    Target("Coin");
    // Created before the gain, so that the gain is queued for it and the shown amount stays at 10
    // until the flight.
    auto animator = visual.CreateAnimator();
    inventory->Add("Coin", 7);
    EXPECT_EQ(visual.GetVisualAmount("Coin"), 10);
    int sprites = 0;
    auto created = animator->ItemCreated().Subscribe([&](engine::Transform*) { ++sprites; });
    std::vector<int> started, ended;
    auto s = visual.AnimationStarted().Subscribe([&](const economy::InventoryItem&, int a, int b) { started = {a, b}; });
    auto e = visual.AnimationEnded().Subscribe([&](const economy::InventoryItem&, int a, int b) { ended = {a, b}; });
    RunToEnd(animator->Animate(engine::Vector3{0, 0, 0}, true));
    // Each landing adds its share of 7 rounded up: 7/5 gives 2, 14/5 gives 3, 21/5 gives 5, 28/5
    // gives 6, and the fifth gives 7. On top of 10 that is 12, 13, 15, 16, 17.
    EXPECT_EQ(Distinct("Coin"), (std::vector<int>{10, 12, 13, 15, 16, 17}));
    EXPECT_EQ(sprites, 5);
    EXPECT_EQ(started, (std::vector<int>{10, 17}));
    EXPECT_EQ(ended, (std::vector<int>{10, 17}));
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

// Gains fly from the source to the counter; losses and reversed gains fly the other way. The count
// follows the real change in either case.
TEST_F(VisualInventoryTest, DirectionSpritesAndDepthOfAFlight) {
    const struct {
        const char* name;
        int change;
        bool reverse;
        bool fromCounter;
        int sprites;
    } cases[] = {
        {"gain", 2, false, false, 2},
        {"loss of 3", -3, false, true, 3},
        {"reversed gain", 2, true, true, 2},
    };
    for (const auto& c : cases) {
        // The Target helper registers with the member model, so that member is replaced to keep
        // the previous case's counter out of this one.
        model = std::make_shared<rewards::RewardAreaModel>();
        VisualInventory local{model, inventory, unlimited, stored};
        Target("Coin", {100, 200, -3});
        const engine::Vector3 source{-50, -60, 4};
        // The inventory carries over between cases, 10 to 12 to 9 to 11, so the start is read
        // afresh.
        const int before = inventory->GetAmount("Coin");
        auto animator = local.CreateAnimator();
        animator->SetReverseAnimation(c.reverse);
        std::vector<engine::Vector3> landings;
        int launched = 0;
        std::vector<int> counts;
        auto created = animator->ItemCreated().Subscribe([&](engine::Transform*) { ++launched; });
        // The position is taken inside the event, while the sprite is still there to be asked.
        auto landed = animator->ItemDestroyed().Subscribe([&](engine::Transform* sprite) { landings.push_back(sprite->position()); });
        auto changed = local.VisualInventoryChanged().Subscribe([&](const economy::InventoryItem& item) {
            if (item == "Coin") counts.push_back(local.GetVisualAmount("Coin"));
        });
        // Comes after the animator and the subscriptions, so the change is queued and its events
        // are seen.
        inventory->Add("Coin", c.change);
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        fiber.Start(animator->Animate(source, true));
        while (fiber.Step()) engine.Step(0.01f);
        EXPECT_EQ(launched, c.sprites) << c.name;
        ASSERT_EQ(static_cast<int>(landings.size()), c.sprites) << c.name;
        // Every sprite lands at the far end, at the depth of the nearer end less 20.
        const engine::Vector3 expectedTo = c.fromCounter ? engine::Vector3{-50, -60, -23} : engine::Vector3{100, 200, -23};
        // The ends lie at z = -3 and z = 4. The nearer is -3, and 20 less gives -23 for both
        // directions.
        for (const engine::Vector3& landing : landings) {
            EXPECT_NEAR(landing.x, expectedTo.x, 1e-3f) << c.name;
            EXPECT_NEAR(landing.y, expectedTo.y, 1e-3f) << c.name;
            EXPECT_NEAR(landing.z, expectedTo.z, 1e-3f) << c.name;
        }
        ASSERT_FALSE(counts.empty()) << c.name;
        EXPECT_EQ(counts.back(), before + c.change) << c.name;
        if (c.change < 0) {
            EXPECT_GE(counts.front(), counts.back()) << "a loss counts down";
        }
    }
}

TEST_F(VisualInventoryTest, AnUnlimitedBoosterFliesOneSpriteToTheOrdinaryTargetAndLeavesItsCount) {
    inventory->SetAmount("BoosterShield", 2);
    // Stored as well as live, because an item missing from the stored amounts would read 0 in a
    // snapshot.
    stored->amounts["BoosterShield"] = 2;
    Target("BoosterShield");
    auto animator = visual.CreateAnimator();
    int sprites = 0;
    auto created = animator->ItemCreated().Subscribe([&](engine::Transform*) { ++sprites; });
    std::vector<economy::InventoryItem> startedItems;
    auto s = visual.AnimationStarted().Subscribe([&](const economy::InventoryItem& item, int, int) { startedItems.push_back(item); });
    // The amount of 3600 does not multiply the sprites: one flies, to the counter of the ordinary
    // booster, and the event names that booster too.
    inventory->Add("BoosterShield_Unlimited", 3600);
    RunToEnd(animator->Animate(engine::Vector3{0, 0, 0}, true));
    EXPECT_EQ(sprites, 1);
    EXPECT_EQ(startedItems, std::vector<economy::InventoryItem>{"BoosterShield"});
    EXPECT_EQ(visual.GetVisualAmount("BoosterShield"), 2);
    EXPECT_EQ(Distinct("BoosterShield_Unlimited"), std::vector<int>{3600}) << "no counting: the end amount only";
}

TEST_F(VisualInventoryTest, UnlimitedLivesDropQueuedLivesAndALifeWhileTheyAreQueuedJumps) {
    auto animator = visual.CreateAnimator();
    std::vector<economy::InventoryItem> startedItems;
    auto s = visual.AnimationStarted().Subscribe([&](const economy::InventoryItem& item, int, int) { startedItems.push_back(item); });
    // Queued first and then dropped by the unlimited lives on the next line. The second life
    // arrives while those are queued and jumps straight to 3 + 1 + 1 = 5.
    inventory->Add("Life", 1);
    inventory->Add("UnlimitedLives", 1800);
    inventory->Add("Life", 1);
    EXPECT_EQ(Distinct("Life"), std::vector<int>{5}) << "jumps at once to the real amount";
    RunToEnd(animator->Animate(engine::Vector3{0, 0, 0}, true));
    // Had the first life stayed in the queue, it would be listed here as well.
    EXPECT_EQ(startedItems, std::vector<economy::InventoryItem>{"UnlimitedLives"});
}

TEST_F(VisualInventoryTest, WithoutATargetTheCountJumpsToTheEndAndInputIsLockedOnlyWhileAnimating) {
    // No collect target is registered in this test, so there is nowhere to fly to and no steps
    // between 10 and 17.
    auto animator = visual.CreateAnimator();
    inventory->Add("Coin", 7);
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    fiber.Start(animator->Animate(engine::Vector3{0, 0, 0}, true));
    while (fiber.Step()) engine.Step(0.01f);
    EXPECT_EQ(Distinct("Coin"), std::vector<int>{17});
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(VisualInventoryTest, ATerminatedAnimationUnlocksInputAndShowsTheEndAmount) {
    Target("Coin");
    auto animator = visual.CreateAnimator();
    inventory->Add("Coin", 7);
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    fiber.Start(animator->Animate(engine::Vector3{0, 0, 0}, true));
    // After 0.2 seconds sprites are in the air but none has landed, so the amount is still the
    // starting one.
    for (int i = 0; i < 20; ++i) {
        fiber.Step();
        engine.Step(0.01f);
    }
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_EQ(visual.GetVisualAmount("Coin"), 10);
    fiber.Terminate();
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    // Checked without a further frame: the termination itself must unlock input and settle the
    // count.
    EXPECT_EQ(visual.GetVisualAmount("Coin"), 17);
    // The sprites need this one frame to disappear.
    engine.Step(0.01f);
    EXPECT_EQ(engine.Find("flyingSprite"), nullptr) << "the sprites in the air are gone";
}

TEST_F(VisualInventoryTest, ALabelBasedOnTheCurrentAmountCountsOnlyWhatArrives) {
    InventoryLabel* label = Label("Coin");
    int updates = 0;
    // Set before listening starts, so the first refresh is counted too.
    label->AmountChanged = [&] { ++updates; };
    label->StartListen(visual);
    // The base becomes 10, so the label shows 10 - 10 = 0 and, after the gain, 15 - 10 = 5.
    label->SetBaseValueToCurrent();
    EXPECT_EQ(Text(label), "0");
    inventory->Add("Coin", 5);
    EXPECT_EQ(Text(label), "5");
    EXPECT_EQ(updates, 3);
    label->StopListen();
    inventory->Add("Coin", 5);
    // The real amount has moved on to 20, but a label that no longer listens keeps its text.
    EXPECT_EQ(Text(label), "5");
}

TEST_F(VisualInventoryTest, TransactionsCountUpFromTheShownAmountOrFromRealLessTheirAmount) {
    inventory->Add("Coin", 5);  // real 15
    visual.PauseUpdates();
    // Shown 11 and real 15 differ on purpose, so the result reveals which of them a transaction
    // counts from.
    visual.SetVisualAmount("Coin", 11);
    RunToEnd(visual.Animate(std::make_shared<ItemList>(std::vector<economy::ItemAmount>{{"Coin", 3}}), engine::Vector3{}));
    EXPECT_EQ(visual.GetVisualAmount("Coin"), 14) << "from the shown 11, by 3";
    // Cleared so that the next check covers the second transaction alone.
    shown.clear();
    RunToEnd(visual.AnimateDeltaValues(std::make_shared<ItemList>(std::vector<economy::ItemAmount>{{"Coin", 4}}),
                                       engine::Vector3{}));
    // The real 15 less 4 gives 11 as the start, and the count ends on the real amount again.
    EXPECT_EQ(Distinct("Coin"), (std::vector<int>{11, 15})) << "drops to real − 4 first";
    EXPECT_EQ(visual.AnimatorRefCount(), 0);
    visual.UnpauseUpdates();
}

// With no snapshot the set value has no effect on reads. The animator below is not started either,
// so reads stay live and give 10, not 3.
TEST_F(VisualInventoryTest, SetVisualAmountBeforeAnySnapshotIsKeptForTheFirstAnimation) {
    visual.SetVisualAmount("Coin", 3);
    EXPECT_EQ(visual.GetVisualAmount("Coin"), 10) << "live: the real amount";
    auto animator = visual.CreateAnimatorWithoutStarting();
    animator->AddAnimatingItemTransaction("Coin", 1);
    EXPECT_EQ(visual.GetVisualAmount("Coin"), 10);
}

TEST_F(VisualInventoryTest, TheBuilderWiresTheRewardAreaToTheUIControllersViews) {
    auto uiController = std::make_shared<EventsOnlyUIController>();
    rewards::InventorySystemBuilder builder(inventory, unlimited, uiController, stored);
    auto system = std::dynamic_pointer_cast<rewards::InventorySystem>(builder.Build());
    ASSERT_TRUE(system && system->visualInventory);
    engine::GameObject* root = Make("View");
    auto* view = root->AddComponent<OmbrelUI::UIView>();
    // Placed under the view before the event is raised, and not registered by hand; the lookup
    // below succeeds only if the system reacts to the view's creation.
    auto* target = Make("Counter", root)->AddComponent<rewards::InventoryCollectTarget>();
    target->TypeToCollect = "Coin";
    uiController->created.Invoke(view);
    EXPECT_EQ(system->visualInventory->RewardAreaModel().GetTargetPosition("Coin"), target);
    EXPECT_EQ(system->visualInventory->GetVisualAmount("Coin"), 10);
    // A missing inventory is refused with an exception. The call also shows that the stored state
    // may be left out.
    EXPECT_THROW(rewards::InventorySystemBuilder(nullptr, unlimited, uiController).Build(), std::invalid_argument);
}

}  // namespace
}  // namespace rewards_test
