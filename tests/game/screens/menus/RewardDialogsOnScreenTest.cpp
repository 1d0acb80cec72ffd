// The reward view with a real saga reward grid: its rewards fly through the add-to-inventory view,
// which dims the screen, and the view closes with 0 once they have landed.
#include "tests/game/screens/menus/MenuFakes.h"
#include "tests/game/screens/rewards/RewardScreensTestSupport.h"

#include "game/screens/menus/Dialogs.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"

namespace menus_test {
namespace {

// A RewardView is put together by hand under the view manager's host, with a real grid, a dialog
// frame and a cell template, and is then loaded as if it came from a pool. Loading fills the grid
// with one slot per reward, and appearing starts the flight that ends with the view closing
// itself. The view must be loaded before it appears, as the load brings the rewards.
class RewardDialogsOnScreenTest : public rewards_test::RewardScreensTest {
protected:
    RewardDialogsOnScreenTest() {
        // The cell has an icon and an amount label as named children, next to the RewardItem on
        // its root.
        Template("Rewards/Cell", R"({"name": "Cell", "components": [{"class": "UIElement"}, {"class": "RewardItem"}],
            "children": [{"name": "Icon", "components": [{"class": "UISprite"}]}, {"name": "Amount", "components": [{"class": "UILabel"}]}]})");
        engine::GameObject* root = Make("Reward", Host()->gameObject());
        root->SetLayerRecursively(Host()->gameObject()->layer());
        view = root->AddComponent<menus::RewardView>();
        auto* grid = Make("Grid", root)->AddComponent<rewards::SagaRewardGrid>();
        // Must be the name the template was added under, or the grid would have no cell to build
        // from.
        grid->customRewardItem = "Rewards/Cell";
        grid->itemArea = MakeElement("Items", {400.0f, 90.0f}, grid->gameObject())->gameObject()->AddComponent<OmbrelUI::UIGridLayout>();
        view->rewardGrid = grid;
        view->dialog = Make("Frame", root)->AddComponent<widgets::DialogFrame>();
    }

    ScopedMenuState menuState{engine};
    menus::RewardView* view = nullptr;
};

TEST_F(RewardDialogsOnScreenTest, ARewardViewCarriesItsRewardsThroughTheDimmedInventoryViewThenClosesWithZero) {
    // The inventory holds the same amounts that the view is about to show as rewards.
    inventory->Add("Coin", 50);
    inventory->Add("BoosterShield", 2);
    view->LoadedFromPool({menus::RewardView::Input{"Well done", {{"Coin", 50}, {"BoosterShield", 2}}}});
    ASSERT_EQ(view->rewardGrid->Slots().size(), 2u);

    view->ViewDidAppear();
    bool dimmed = false;
    // The loop ends as soon as the view closes; 2000 frames are the limit, so a flight that never
    // lands fails the assertion below.
    for (int i = 0; i < 2000 && !view->IsClosing(); ++i) {
        engine.Step(kFrame);
        // The inventory view is looked up again in each frame because it comes and goes during the
        // run. `dimmed` keeps the first sighting, since the view may be gone by the end.
        if (auto* shown = dynamic_cast<rewards::AddToInventoryView*>(manager->FindView(typeid(rewards::AddToInventoryView))))
            dimmed = dimmed || (shown->dimmedBackground && shown->dimmedBackground->gameObject()->activeSelf());
    }
    // Has to stop the test here: without a closing result the cast below would throw.
    ASSERT_TRUE(view->IsClosing());
    EXPECT_EQ(std::any_cast<int>(view->ClosingResult()), 0);
    EXPECT_TRUE(dimmed) << "the background was dimmed while the rewards flew";
    // An input lock left on would block the taps after the dialog.
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled()) << "input is given back";
}

TEST_F(RewardDialogsOnScreenTest, APooledRewardViewShowsOnlyTheRewardsOfItsLatestLoad) {
    view->LoadedFromPool({menus::RewardView::Input{"First", {{"Coin", 50}, {"BoosterShield", 2}}}});
    // Loaded again without appearing or closing in between, so the second load itself has to clear
    // the first one's rewards.
    view->LoadedFromPool({menus::RewardView::Input{"Second", {{"Coin", 10}}}});
    ASSERT_EQ(view->rewardGrid->Slots().size(), 1u);
    EXPECT_EQ(view->rewardGrid->Slots()[0].item.Amount, 10);
    // Counts the cells in the scene as well as the slots: two old cells left under the area would
    // make this 3.
    EXPECT_EQ(view->rewardGrid->itemArea->transform()->childCount(), 1);
}

}  // namespace
}  // namespace menus_test
