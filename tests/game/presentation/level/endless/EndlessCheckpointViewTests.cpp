// The endless board's checkpoint lines over the shipped template: the factory's placement under the
// board's root, the layout beside the board, the rewards in the grid, and the lines an endless
// level's game view shows at their rows.
#include "../GameViewFixture.h"

#include "engine/scene/Transform.h"
#include "game/powers/endless/EndlessChallengeGameBoard.h"
#include "game/powers/endless/EndlessCheckpoint.h"
#include "game/presentation/level/endless/EndlessCheckpointView.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/RewardGrid.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <gtest/gtest.h>

namespace levelscreen {
namespace {

using OmbrelUI::UIElement;
using OmbrelUI::UIElementExtensions;

constexpr const char* kTemplate = "EndlessChallenge/EndlessCheckpoint";
// Set on the root by hand, so that finding it on the row label and the reward grid shows that the
// layer is passed down to the parts inside the line.
constexpr int kRootLayer = 5;

// Supplies a board root to hang lines under, without a board. Tests of the line alone use this
// root; the game view tests at the end use the root of their own board.
class EndlessCheckpointViewTest : public gameview::testing::GameViewTest {
protected:
    EndlessCheckpointViewTest() {
        rewards::RegisterGameRewardsComponents(engine.registry());
        root = engine.CreateGameObject("BoardRoot");
        root->SetLayer(kRootLayer);
        // The offset and the scale of one half are there to tell local from world values: a line
        // placed by world values would not show the local scale of 1 that the first test expects.
        root->transform()->SetLocalPosition(engine::Vector3(30.0f, -40.0f, 0.0f));
        root->transform()->SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
    }
    // Goes through the real factory, then turns the port's pointer into the concrete view so the
    // tests can reach its line. The factory is gone when this returns, so a view must not depend
    // on it.
    std::unique_ptr<EndlessCheckpointView> MakeLine() {
        EndlessCheckpointViews factory(kTemplate, [this] { return root->transform(); });
        std::unique_ptr<powers::IEndlessCheckpointView> made = factory.Create();
        auto* view = dynamic_cast<EndlessCheckpointView*>(made.get());
        if (!view) return nullptr;
        // Ownership is given up only after the cast has succeeded. On the failing path above, the
        // port's pointer still owns the object and deletes it, and the caller gets null.
        made.release();
        return std::unique_ptr<EndlessCheckpointView>(view);
    }
    static UIElement* Element(const engine::Component* component) { return UIElementExtensions::GetElement(component); }

    engine::GameObject* root = nullptr;
};

TEST_F(EndlessCheckpointViewTest, TheFactoryPlacesAShippedLineUnderTheRootAndTheViewsEndRemovesIt) {
    std::unique_ptr<EndlessCheckpointView> view = MakeLine();
    ASSERT_NE(view, nullptr);
    EndlessCheckpointLine* line = view->Line();
    engine::Transform* t = line->transform();
    EXPECT_EQ(t->parent(), root->transform());
    // The line's own scale stays 1 under a root scaled to 0.5, so the line shrinks with the board
    // instead of cancelling its scale.
    EXPECT_EQ(t->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(t->localPosition().z, 100.0f);
    EXPECT_EQ(Element(line)->Size(), engine::Vector2(640.0f, 16.0f));
    EXPECT_FLOAT_EQ(view->Width(), 640.0f);
    // The layout and reward methods work through these four references, so a template that lost
    // one of them is stopped here rather than in a later test.
    ASSERT_TRUE(line->rowLabel && line->dottedConnector && line->rewardInventory && line->rewardGrid);
    EXPECT_NE(line->rewardGrid->ItemArea(), nullptr);
    EXPECT_EQ(line->rowLabel->gameObject()->layer(), kRootLayer);
    EXPECT_EQ(line->rewardGrid->gameObject()->layer(), kRootLayer);

    // The reference turns false once the object is destroyed, so it can be tested after the view
    // is gone, where a raw pointer could not. The frame that follows lets the destruction take
    // effect.
    engine::Ref<engine::GameObject> object = line->gameObject();
    view.reset();
    Frames(1);
    EXPECT_FALSE(object);
}

TEST_F(EndlessCheckpointViewTest, WithoutARootOrATemplateNoLineIsMade) {
    // A root provider may return null, for instance before a board exists; the factory then
    // returns null instead of making a line with no parent.
    EXPECT_EQ(EndlessCheckpointViews(kTemplate, [] { return nullptr; }).Create(), nullptr);
    EXPECT_EQ(EndlessCheckpointViews("", [this] { return root->transform(); }).Create(), nullptr);
    // A template that is no checkpoint line makes none and leaves nothing under the root.
    EXPECT_EQ(EndlessCheckpointViews("Rewards/DefaultRewardItem", [this] { return root->transform(); }).Create(), nullptr);
    // The object made from the wrong template may stay under the root until the frame ends, so a
    // frame is run before the children are counted.
    Frames(1);
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(EndlessCheckpointViewTest, TheLayoutPutsTheRowInTheLeftPillarJoinedToTheBoardAndTheRewardsInTheRight) {
    std::unique_ptr<EndlessCheckpointView> view = MakeLine();
    ASSERT_NE(view, nullptr);
    EndlessCheckpointLine& line = *view->Line();
    // Noted before the layout is applied, because the layout moves the inventory sideways and must
    // keep the height the template gave it.
    const float inventoryY = line.rewardInventory->transform()->localPosition().y;
    // Pillars of 100 beside the 640 line, at a scale of 0.8.
    view->ApplyLayout(powers::EndlessCheckpoint::LayoutFor(view->Width(), 100.0f, 0.8f));
    UIElement* label = Element(line.rowLabel.Get());
    EXPECT_FLOAT_EQ(label->Size().x, 90.0f);
    // The 640 line is centred on 0, so its left edge is at -320 and a pillar of 100 reaches to
    // -420. The label's centre at -370 is the middle of that pillar.
    EXPECT_FLOAT_EQ(label->transform()->localPosition().x, -370.0f);
    engine::Transform* connector = line.dottedConnector->transform();
    EXPECT_EQ(connector->parent(), label->transform());
    // The connector hangs from the label, so its x counts from the label's centre. Its own centre
    // is at -370 + 25 = -345, and half its width of 50 takes it to -320, where the board begins.
    EXPECT_FLOAT_EQ(line.dottedConnector->Size().x, 50.0f);
    EXPECT_EQ(connector->localPosition().x, 25.0f);
    EXPECT_EQ(connector->localPosition().y, 0.0f);
    engine::Transform* inventory = line.rewardInventory->transform();
    // The right pillar runs from 320 to 420, so 350 lies inside it. The scale of 0.8 given to the
    // layout is applied to the inventory as it is.
    EXPECT_FLOAT_EQ(inventory->localPosition().x, 350.0f);
    EXPECT_FLOAT_EQ(inventory->localPosition().y, inventoryY);
    EXPECT_FLOAT_EQ(inventory->localScale().x, 0.8f);

    view->SetRowLabel("12");
    // The position is used unchanged, including z, so a caller has to pass the depth of 100 itself
    // to keep the line where the factory put it.
    view->SetLocalPosition(engine::Vector3(0.0f, -259.8f, 100.0f));
    EXPECT_EQ(line.rowLabel->Text(), "12");
    EXPECT_EQ(line.transform()->localPosition(), engine::Vector3(0.0f, -259.8f, 100.0f));
}

TEST_F(EndlessCheckpointViewTest, RewardsFillTheGridAndTheInLevelItemsStackAboveItInTheGrownPivot) {
    std::unique_ptr<EndlessCheckpointView> view = MakeLine();
    ASSERT_NE(view, nullptr);
    rewards::SagaRewardGrid& grid = *view->Line()->rewardGrid;
    view->ShowInventoryRewards({{"Coin", 10}, {"BoosterRainbow", 1}});
    ASSERT_EQ(grid.Slots().size(), 2u);
    // The inventory rewards go into the item area, one child for each. The in-level items added
    // next are parented to the grid itself, so they do not count here.
    EXPECT_EQ(grid.ItemArea()->transform()->childCount(), 2);
    EXPECT_TRUE(grid.ItemArea()->gameObject()->activeSelf());

    // The returned number is the item's index, counted from 0 in the order of adding. It is the
    // value to hand to HideIngameRewardItem later.
    EXPECT_EQ(view->AddIngameRewardItem("endless_bonus_jar_small", "2"), 0);
    EXPECT_EQ(view->AddIngameRewardItem("endless_bonus_extramoves", "5"), 1);
    const std::vector<engine::GameObject*> items = view->IngameRewardItems();
    ASSERT_EQ(items.size(), 2u);
    auto* second = items[1]->GetComponent<rewards::RewardItem>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(items[1]->transform()->parent(), grid.transform());
    EXPECT_EQ(second->Label()->Text(), "5");
    EXPECT_EQ(second->Icon()->SpriteName(), "endless_bonus_extramoves");

    // Three rewards: the pivot three rows high, the in-level items first, then the inventory row.
    const engine::Vector2 row = view->RewardGridPivotSize();
    EXPECT_EQ(row, engine::Vector2(80.0f, 80.0f));
    // The view does not grow the pivot by itself here: the caller reads the size of one row and
    // multiplies it by the number of rows, 80 * 3 = 240. The grid has to follow its pivot, or the
    // rows would be spread over the old height.
    view->SetRewardGridPivotSize(engine::Vector2(row.x, row.y * 3.0f));
    EXPECT_EQ(view->RewardGridPivotSize(), engine::Vector2(80.0f, 240.0f));
    EXPECT_EQ(Element(&grid)->Size(), engine::Vector2(80.0f, 240.0f));
    const float first = items[0]->transform()->localPosition().y;
    const float then = items[1]->transform()->localPosition().y;
    const float inventoryRow = grid.ItemArea()->transform()->localPosition().y;
    // A pivot 240 high reaches from 120 down to -120. Three rows of 80 therefore have their
    // centres at 80, 0 and -80, with the inventory row at the bottom.
    EXPECT_FLOAT_EQ(first, 80.0f);
    EXPECT_FLOAT_EQ(then, 0.0f);
    EXPECT_FLOAT_EQ(inventoryRow, -80.0f);

    view->HideIngameRewardItem(0);
    // Indices outside the list, below as well as above, are ignored. With two items, 2 is the
    // first one past the end.
    view->HideIngameRewardItem(-1);
    view->HideIngameRewardItem(2);
    EXPECT_FALSE(items[0]->activeSelf());
    EXPECT_TRUE(items[1]->activeSelf());
}

TEST_F(EndlessCheckpointViewTest, ALineWithOnlyInLevelRewardsGivesTheEmptyInventoryRowNoPlace) {
    std::unique_ptr<EndlessCheckpointView> view = MakeLine();
    ASSERT_NE(view, nullptr);
    view->AddIngameRewardItem("endless_bonus_jar_small", "1");
    EXPECT_FALSE(view->Line()->rewardGrid->ItemArea()->gameObject()->activeSelf());
    // A single row is centred at 0. Had the empty inventory row been counted too, the item would
    // have been pushed up from the middle.
    EXPECT_FLOAT_EQ(view->IngameRewardItems().front()->transform()->localPosition().y, 0.0f);
}

// The feature's port with a checkpoint paying coins at row 3 and one playing extra moves at row 6.
std::shared_ptr<gameview::testing::StandInEndlessChallenge> TwoCheckpoints() {
    auto endless = std::make_shared<gameview::testing::StandInEndlessChallenge>();
    // Ties the bonus type to its logic, its sprite and its amount. The checkpoint at row 6 names
    // the type alone with a count, so the entry is needed to find what to show for it.
    endless->handler->bonusInfos = {
        {powers::EndlessChallengeBonusType::VariableExtraMoves, "Boosters/VariableExtraMovesLogic", "endless_bonus_extramoves", 5}};
    powers::EndlessChallengeCheckpointData third;
    third.PositionAtRow = 3;
    third.InventoryBonuses = {{"Coin", 10}};
    powers::EndlessChallengeCheckpointData sixth;
    sixth.PositionAtRow = 6;
    sixth.EndlessChallengeBonuses = {{powers::EndlessChallengeBonusType::VariableExtraMoves, 5}};
    // Listed in row order; the test below relies on the checkpoint of row 3 being at index 0 and
    // that of row 6 at index 1.
    endless->handler->checkpoints = {third, sixth};
    return endless;
}

// An endless level's game view hands its board the lines, the handler and the pillars; the lines
// stand under the board's root at their rows.
TEST_F(EndlessCheckpointViewTest, AnEndlessLevelsGameViewShowsTheCheckpointLinesAtTheirRows) {
    // The port has to be in the services before the view is shown, since the board receives its
    // checkpoint handler while the level is being set up.
    environment->services.endless = TwoCheckpoints();
    gameview::GameView* shown = ShowThroughViewManager(NewSession(Level("endless-01")));
    ASSERT_NE(shown, nullptr);
    auto* board = dynamic_cast<powers::EndlessChallengeGameBoard*>(shown->Board());
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->Root(), nullptr);
    // Checked with an assertion that ends the test, because the entries at 0 and 1 are read
    // further down. More than two checkpoints are allowed.
    ASSERT_GE(board->endlessCheckPoints().size(), 2u);
    // The widened view's pillars beside the HUD, which spans the view's original width.
    EXPECT_FLOAT_EQ(board->pillarSize(), shown->GetElementSize().x - shown->OriginalSize().x);
    for (const auto& checkpoint : board->endlessCheckPoints()) {
        // The board knows its views by the port's interface. The cast shows that the real view was
        // supplied, and gives access to its line.
        auto* view = dynamic_cast<EndlessCheckpointView*>(checkpoint->View());
        ASSERT_NE(view, nullptr);
        EndlessCheckpointLine* line = view->Line();
        EXPECT_EQ(line->transform()->parent(), board->Root());
        EXPECT_EQ(line->gameObject()->layer(), board->Root()->gameObject()->layer());
        EXPECT_EQ(line->rowLabel->Text(), std::to_string(checkpoint->Row));
        // The checkpoint works out where its row is and the line has to stand exactly there, in
        // the local space of the board's root.
        EXPECT_EQ(line->transform()->localPosition(), checkpoint->LocalPosition());
    }
    const auto& first = board->endlessCheckPoints()[0];
    EXPECT_EQ(first->Row, 3);
    // Row 3 pays one kind of coin reward, which fills one inventory slot. Row 6 has no inventory
    // reward, and its extra moves show up as one in-level item instead.
    EXPECT_EQ(dynamic_cast<EndlessCheckpointView*>(first->View())->Line()->rewardGrid->Slots().size(), 1u);
    const auto& second = board->endlessCheckPoints()[1];
    EXPECT_EQ(second->Row, 6);
    EXPECT_EQ(dynamic_cast<EndlessCheckpointView*>(second->View())->IngameRewardItems().size(), 1u);
}

// Without the feature's port, or for a level outside its database, the board has no checkpoints.
TEST_F(EndlessCheckpointViewTest, WithoutTheFeatureOrOutsideItsDatabaseAnEndlessBoardHasNoCheckpoints) {
    // Each case takes away one of the two conditions and keeps the other, so neither the port nor
    // the database entry can be enough by itself.
    const struct {
        bool withPort;
        bool inDatabase;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "port " << c.withPort << ", in the database " << c.inDatabase);
        auto endless = TwoCheckpoints();
        endless->inDatabase = c.inDatabase;
        environment->services.endless = c.withPort ? endless : nullptr;
        // From the second pass on, a view from the pass before is still showing; it is told to
        // leave before MakeView replaces it.
        if (view) view->ViewDidDisappear();
        MakeView();
        Show(NewSession(Level("endless-01")));
        auto* board = dynamic_cast<powers::EndlessChallengeGameBoard*>(view->Board());
        // The level still gets an endless board in both cases. What is missing is the checkpoints,
        // not the kind of board.
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(board->endlessCheckPoints().empty());
    }
}

}  // namespace
}  // namespace levelscreen
