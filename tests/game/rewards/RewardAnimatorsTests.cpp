// The reward animators: how a change splits into pieces, the pieces' flight and labels, the
// counter's pivots, scaling, landing effect and wobble.
#include "tests/ui/toolkit/ToolkitTestSupport.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/animators/RewardPieces.h"
#include "game/rewards/animators/SagaRewardReceiverAnimator.h"
#include "game/rewards/animators/SagaRewardSpriteAnimator.h"
#include "game/screens/rewards/RewardGrid.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rewardanimators_test {
namespace {

namespace R = VantrelModules::Rewards;
using engine::Vector3;

// Each row gives a change, the piece limit and the preferred amounts, then the expected split. For
// 25 over 4 pieces, amount 5 would need five pieces; the count is capped at 4 and each carries 25
// / 4 = 6, rounded down. For 1000 over 10, even 50 would need twenty, so ten pieces carry 100
// each.
TEST(RewardPiecesTest, AChangeSplitsIntoAtMostTheReceiversPiecesOfAPreferredAmount) {
    struct Case {
        int diff, maxPieces;
        std::vector<int> amounts;
        bool unlimited;
        int count, perPiece;
    };
    const Case cases[] = {
        {100, 10, {1, 10, 50}, false, 10, 10},
        {1000, 10, {1, 10, 50}, false, 10, 100},  // nothing fits: the largest, capped
        {25, 4, {1, 5, 10}, false, 4, 6},         // 10 fits but does not divide, 5 does
        {3, 5, {1}, false, 3, 1},
        {7, 5, {1}, false, 5, 1},                 // the end amount adds the rest
        {40, 10, {50, 1, 10}, false, 4, 10},      // sorted before the walk
        {5, 3, {0}, false, 3, 1},                 // a zero amount counts as one
        {3600, 10, {1, 10, 50}, true, 1, 3600},   // time, not units
        {0, 10, {1, 10, 50}, false, 1, 0},
        {-30, 10, {1, 10, 50}, false, 1, 0},
    };
    for (const Case& c : cases) {
        // A copy, because the split sorts the list it is handed and the table is const.
        std::vector<int> amounts = c.amounts;
        const R::RewardPieces pieces = R::SplitIntoPieces(c.diff, c.maxPieces, amounts, c.unlimited);
        EXPECT_EQ(pieces.count, c.count) << c.diff << " over " << c.maxPieces;
        EXPECT_EQ(pieces.amountPerPiece, c.perPiece) << c.diff << " over " << c.maxPieces;
        // The order is checked only for rows that need the preferred amounts. Unlimited items and
        // changes of zero or less give one piece whatever the list holds.
        EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end()) || c.unlimited || c.diff <= 0);
    }
}

// The word counts at the start of the id as well as at its end in capitals. "TournamentLife" is a
// life but not a timed one.
TEST(RewardPiecesTest, UnlimitedIsToldByTheItemsIdInAnyCase) {
    EXPECT_TRUE(R::IsUnlimitedRewardItem("UnlimitedLives"));
    EXPECT_TRUE(R::IsUnlimitedRewardItem("BoosterShield_UNLIMITED"));
    EXPECT_FALSE(R::IsUnlimitedRewardItem("TournamentLife"));
}

// Holds one receiver with its counter and one pivot. Tests change the receiver's public settings
// before they start an animation, and make their own cells.
class AnimatorsTest : public toolkit_test::ToolkitTest {
protected:
    AnimatorsTest() {
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        // The counter is 40 wide and a cell is 80, so a piece scaled to its receiver ends at 0.5.
        // The counter's place, (300, 500), is where flights are expected to end.
        receiverElement = MakeElement("Counter", {40, 40}, nullptr, {300, 500});
        receiverObject = Make("Receiver");
        receiver = receiverObject->AddComponent<R::SagaRewardReceiverAnimator>();
        receiver->receiverElement = receiverElement;
        receiver->duration = 0.3f;
        receiver->maxVisualAnimatedItems = 10;
        receiver->preferredAmountsOnAnimatedItem = {1, 10, 50};
        pivotA = Make("PivotA")->transform();
        // Well above the counter's height of 500, so a path bent toward it rises past the counter
        // before coming down.
        pivotA->SetPosition({0, 1000, 0});
        receiver->bezierPivots = {engine::Ref<engine::Transform>(pivotA)};
    }
    // Builds a cell with an icon child and a label child. The cell gets no pointers to them, and
    // the tests reach both through its Icon() and Label().
    rewards::RewardItem* MakeCell(const std::string& label, Vector3 at = {0, 0, 0}) {
        OmbrelUI::UIElement* element = MakeElement("Cell", {80, 80});
        element->transform()->SetPosition(at);
        auto* cell = element->gameObject()->AddComponent<rewards::RewardItem>();
        MakeElement("Icon", {80, 80}, element->gameObject())->gameObject()->AddComponent<OmbrelUI::UISprite>();
        Make("Label", element->gameObject())->AddComponent<OmbrelUI::UILabel>()->SetText(label);
        return cell;
    }
    // Steps until the coroutine ends; the frames it took.
    int Run(Fibers::Coroutine routine, float dt = 0.02f) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(routine));
        int frames = 0;
        // The fiber steps before the engine, and the frame on which it ends runs neither
        // engine.Step nor onFrame. A watcher therefore misses the state left by that last step,
        // which has to be checked after Run. The limit of 2000 frames stops a coroutine that would
        // not end, after 40 s of fake time at the default step.
        while (fiber.Step() && frames < 2000) {
            engine.Step(dt);
            ++frames;
            if (onFrame) onFrame();
        }
        return frames;
    }

    OmbrelUI::UIElement* receiverElement = nullptr;
    engine::GameObject* receiverObject = nullptr;
    R::SagaRewardReceiverAnimator* receiver = nullptr;
    engine::Transform* pivotA = nullptr;
    // Stays set until replaced. The tests' callbacks capture locals by reference, so a test that
    // calls Run in a loop sets a new one on each pass, before the old locals are used again.
    std::function<void()> onFrame;
};

// The change is 600 - 500 = 100. With preferred amounts 1, 10 and 50 and at most ten pieces, it
// splits into ten pieces of 10.
TEST_F(AnimatorsTest, HundredCoinsFlyAsTenPiecesCountingTheGridLabelDownAndTheCounterUp) {
    rewards::RewardItem* cell = MakeCell("x100");
    R::SagaRewardSpriteAnimator animator(nullptr, cell, receiver);
    animator.Initialize({"Coin", 500, 600});
    ASSERT_EQ(animator.Pieces().size(), 10u);
    // Starts at 1 because piece 0 is the grid's own cell, which stays in its place until it flies.
    // The others are copies.
    for (std::size_t i = 1; i < animator.Pieces().size(); ++i) {
        EXPECT_EQ(animator.Pieces()[i]->transform()->parent(), receiverObject->transform()) << "copies live under the receiver";
        EXPECT_FALSE(animator.Pieces()[i]->gameObject()->activeSelf()) << "copies start hidden";
    }
    std::vector<std::string> events;
    std::vector<std::string> gridLabels;
    int counter = 500;
    auto s = animator.AnimationStarted().Subscribe([&](const R::InventoryChangeDTO& c) { events.push_back("started " + std::to_string(c.EndAmount)); });
    auto e = animator.AnimationEnded().Subscribe([&](const R::InventoryChangeDTO& c) { events.push_back("ended " + std::to_string(c.EndAmount)); });
    // Adds up what each piece brings, as a real counter would: 500 + 10 × 10 = 600.
    auto l = animator.OnSingleSpriteAnimationEnded().Subscribe([&](const economy::ItemAmount& a) { counter += a.Amount; });
    onFrame = [&] {
        const std::string& text = cell->Label()->Text();
        // Keeps a label only when it differs from the last one. "x100" is not in the expected
        // list, because the first piece has already left by the time the first frame is watched.
        // The list stops at "x10", the share the cell itself carries when it flies last.
        if (gridLabels.empty() || gridLabels.back() != text) gridLabels.push_back(text);
    };
    Run(animator.AnimateRewardItemSprites());
    EXPECT_EQ(counter, 600);
    EXPECT_EQ(events, (std::vector<std::string>{"started 600", "ended 600"}));
    EXPECT_EQ(gridLabels, (std::vector<std::string>{"x90", "x80", "x70", "x60", "x50", "x40", "x30", "x20", "x10"}));
    for (const auto& piece : animator.Pieces()) EXPECT_EQ(piece->Label()->Text(), "x10");
    EXPECT_NEAR(cell->Icon()->Alpha(), 0.0f, 1e-5f) << "the landed piece has faded out";
}

// Covers the changes that do not divide evenly. AnimationEnded fires once in each case and carries
// the true end amount, even where the landings add up to something else.
TEST_F(AnimatorsTest, PiecesThatDoNotAddUpAndEmptyOrUnlimitedRewardsLandAsTheyShould) {
    struct Case {
        const char* item;
        int start, end;
        int maxPieces;
        std::vector<int> amounts;
        std::vector<int> landings;
        std::string gridLabelAfter;
    };
    // In the first row 7 over 5 pieces gives 7 / 5 = 1 each. The landings sum to 5, and the other
    // 2 arrive only through the end amount. A change of zero or below still lands once, with 0, so
    // listeners get their landing in those cases too.
    const Case cases[] = {
        {"Life", 0, 7, 5, {1}, {1, 1, 1, 1, 1}, "x1"},
        {"UnlimitedLives", 0, 3600, 10, {1, 10, 50}, {3600}, "x1h"},  // one piece, its label left alone
        {"Coin", 100, 100, 10, {1, 10, 50}, {0}, "x0"},                // nothing to divide
        {"Coin", 100, 80, 10, {1, 10, 50}, {0}, "x0"},                 // the display was already higher
    };
    for (const Case& c : cases) {
        // The receiver is shared by all rows, so both settings are replaced before Initialize
        // makes the pieces from them.
        receiver->maxVisualAnimatedItems = c.maxPieces;
        receiver->preferredAmountsOnAnimatedItem = c.amounts;
        // Starts from "x1h" in every row. The unlimited row must leave this text as it is, and the
        // other rows must overwrite it.
        rewards::RewardItem* cell = MakeCell("x1h");
        R::SagaRewardSpriteAnimator animator(nullptr, cell, receiver);
        animator.Initialize({c.item, c.start, c.end});
        std::vector<int> landings;
        int ended = 0;
        auto l = animator.OnSingleSpriteAnimationEnded().Subscribe([&](const economy::ItemAmount& a) { landings.push_back(a.Amount); });
        auto e = animator.AnimationEnded().Subscribe([&](const R::InventoryChangeDTO& change) {
            ++ended;
            EXPECT_EQ(change.EndAmount, c.end);
        });
        Run(animator.AnimateRewardItemSprites());
        EXPECT_EQ(landings, c.landings) << c.item;
        EXPECT_EQ(ended, 1) << c.item;
        // Piece 0 is the grid's cell, so this is the text the grid is left with.
        EXPECT_EQ(animator.Pieces()[0]->Label()->Text(), c.gridLabelAfter) << c.item;
    }
}

// With no receiver there is no piece limit and no list of preferred amounts, so the whole 100
// lands as one piece. The animation has nothing to move but must still report it.
TEST_F(AnimatorsTest, ARewardWithoutACellOrReceiverStillLandsOnce) {
    R::SagaRewardSpriteAnimator animator(nullptr, nullptr, nullptr);
    animator.Initialize({"Coin", 0, 100});
    std::vector<int> landings;
    auto l = animator.OnSingleSpriteAnimationEnded().Subscribe([&](const economy::ItemAmount& a) { landings.push_back(a.Amount); });
    Run(animator.AnimateRewardItemSprites());
    EXPECT_EQ(landings, std::vector<int>{100});
}

TEST_F(AnimatorsTest, EachPieceBendsTowardThePivotPickedForItAndEndsOnTheCounter) {
    engine::Transform* pivotB = Make("PivotB")->transform();
    pivotB->SetPosition({0, -1000, 0});
    receiver->bezierPivots.push_back(engine::Ref<engine::Transform>(pivotB));
    std::vector<int> picks = {0, 1};
    // Replaces the receiver's own choice of pivot, so the test decides the path. Each call uses up
    // one entry; the list being empty at the end shows that two flights asked exactly twice.
    receiver->pickPivot = [&](int count) {
        EXPECT_EQ(count, 2);
        const int pick = picks.front();
        picks.erase(picks.begin());
        return pick;
    };
    // Toward the upper pivot the path overshoots the counter; toward the lower one it dips below the cell.
    for (bool upper : {true, false}) {
        rewards::RewardItem* cell = MakeCell("x1");
        float highest = 0.0f, lowest = 0.0f;
        onFrame = [&] {
            // Both extremes start at 0, the cell's own height. On a quadratic curve from 0 to 500,
            // a pivot at 1000 would give a peak near 667 and one at -1000 a low near -400. The
            // limits of 600 and -300 leave room for frames that step over the exact extreme.
            highest = std::max(highest, cell->transform()->position().y);
            lowest = std::min(lowest, cell->transform()->position().y);
        };
        Run(receiver->AnimateRewardsToReceiver(cell));
        if (upper) EXPECT_GT(highest, 600.0f);
        else EXPECT_LT(lowest, -300.0f);
        EXPECT_FLOAT_EQ(cell->transform()->position().x, 300.0f);
        EXPECT_FLOAT_EQ(cell->transform()->position().y, 500.0f);
        EXPECT_FLOAT_EQ(cell->transform()->position().z, -20.0f) << "in front of both ends";
        // The counter is 40 wide and the cell 80, so 40 / 80 = 0.5.
        EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 0.5f) << "scaled to the counter's size";
    }
    EXPECT_TRUE(picks.empty());
}

TEST_F(AnimatorsTest, ScalingOffKeepsThePiecesScaleAndNoEndEffectMeansNoWobble) {
    engine::Transform* visuals = Make("Visuals", receiverObject)->transform();
    // A scale other than 1 lets the check tell a kept scale from one reset to the default. It is
    // set before RecordVisualsScale, so that 2 is the size recorded.
    visuals->SetLocalScale({2, 2, 2});
    receiver->receiverVisuals = visuals;
    receiver->RecordVisualsScale();
    receiver->scaleRewardToReceiver = false;
    rewards::RewardItem* cell = MakeCell("x1");
    bool wobbled = false;
    // Remembers a change in any watched frame. Looking only after the run would miss a wobble that
    // had already settled back to 2.
    onFrame = [&] { wobbled = wobbled || visuals->localScale().x != 2.0f; };
    Run(receiver->AnimateRewardsToReceiver(cell));
    EXPECT_EQ(cell->transform()->localScale(), Vector3::one());
    EXPECT_FALSE(wobbled);
    EXPECT_TRUE(receiver->EndEffects().empty());
}

}  // namespace
}  // namespace rewardanimators_test
