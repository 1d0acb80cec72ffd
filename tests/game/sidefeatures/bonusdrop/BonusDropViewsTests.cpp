// The Fortune Cat's shipped views and the side map button, over a manager of the fakes: what the
// info view shows before and once the prize is ready, the machine's opening for each kind of prize,
// the start view's dismissal, and the button's label and inventory subscription.
#include "tests/game/sidefeatures/bonusdrop/BonusDropFakes.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/inventory/core/InventoryMetaData.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "game/sidefeatures/bonusdrop/BonusDropMapButton.h"
#include "game/sidefeatures/bonusdrop/BonusDropViews.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/widgets/UIFillModifier.h"

#include <gtest/gtest.h>

namespace bonus_drop_views_test {

using bonus_drop_test::ManagerFixture;
using VantrelModules::BonusDrop::BonusDropInfoView;
using VantrelModules::BonusDrop::BonusDropManager;
using VantrelModules::BonusDrop::BonusDropMapButton;
using VantrelModules::BonusDrop::BonusDropStartView;
using VantrelModules::BonusDrop::BonusDropViewsOnScreen;
using VantrelModules::Foundation::ManagerRepository;
using widgets_test::Driven;

// An unset label reads as a marker text, so a missing reference fails the comparison with a
// readable message instead of a null access.
std::string Text(const engine::Ref<OmbrelUI::UILabel>& label) { return label ? label->Text() : std::string("<none>"); }
// Looks at the object's own flag, not at its parents, and counts an unset reference as inactive.
bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

// Joins the view tests' engine and view manager with the bonus drop fakes. By default a prize
// needs 3 drops, pieces come every 5 moves, the feature opens at level 10 and the player has
// reached 12, so it is enabled unless a test reconfigures it.
class BonusDropViewsTest : public toolkit_test::ViewsTest, public ManagerFixture {
protected:
    BonusDropViewsTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        VantrelModules::BonusDrop::RegisterBonusDropComponents(engine.registry());
        engine.registry().Describe<BonusDropMapButton>();
        // The repository is shared static state. It is emptied before this fixture's manager is
        // registered and again in the destructor, so no test finds a manager left by another.
        ManagerRepository::Reset();
        progression->farthestUnlockedHumanNumber = 12;
        Configure(5, 3, 10, {{"Coin", 100}});
        bonusDrop = ManagerFixture::Make();
        ManagerRepository::Register(bonusDrop, core::reflection::TypeOf<BonusDropManager>());
    }
    ~BonusDropViewsTest() override { ManagerRepository::Reset(); }

    void Frames(Driven& wait, int frames) { wait.RunFrames(engine, frames); }
    // Null when no view of that type is found, which is why callers assert on the result before
    // using it.
    template <class View>
    View* Shown() {
        return dynamic_cast<View*>(manager->FindView(typeid(View)));
    }

    widgets_test::ScopedWidgetState widgetState{engine};
    std::shared_ptr<BonusDropManager> bonusDrop;
};

// One drop of three: the view shows the count and the not-ready part, and can be left by its close
// button. Leaving costs no drop.
TEST_F(BonusDropViewsTest, BeforeThePrizeTheViewCountsTheDropsAndKeepsItsCloseButton) {
    HoldDrops(1);
    Driven wait(BonusDropViewsOnScreen().ShowInfoView());
    Frames(wait, 3);
    auto* view = Shown<BonusDropInfoView>();
    ASSERT_NE(view, nullptr) << "no shipped template";
    EXPECT_EQ(Text(view->collectLabel), "1 Collected");
    EXPECT_EQ(Text(view->infoLabel), "Collect 3 Fortune Pindles to activate the Fortune Cat!");
    EXPECT_TRUE(Active(view->notReadyPivot));
    EXPECT_FALSE(Active(view->readyPivot));
    ASSERT_NE(view->dialog.Get(), nullptr);
    EXPECT_TRUE(view->dialog->HasCloseButton());
    ASSERT_NE(view->bar.Get(), nullptr);
    // The bar never looks quite empty: it starts at 0.08 and the progress fills the other 0.92. A
    // progress of 1/3 gives about 0.387, and a full progress gives exactly 1.
    EXPECT_NEAR(view->bar->FillAmount(), 0.08f + 0.92f / 3.0f, 1e-5f);

    view->dialog->closeButton->OnClick();
    // The view does not end in the same frame as the click, so it gets frames to finish closing
    // before the coroutine is checked.
    Frames(wait, 120);
    EXPECT_FALSE(wait.Running()) << "the dialog's own close button closes the view";
    EXPECT_EQ(Drops(), 1);
}

// Both boosters are unlocked, so the locked-booster rule plays no part and the single pool entry
// decides the prize. The cases share one fixture, so the later ones also check that nothing from
// the previous opening is left in the view.
TEST_F(BonusDropViewsTest, TheMachineOpensOnThePrizeItGave) {
    auto booster = std::make_shared<VantrelModules::Inventory::BoosterMetaData>();
    booster->title = "Rainbow";
    booster->iconSpriteName = "BoosterRainbowIcon";
    inventory->SetMetaData(economy::InventoryItem("BoosterRainbow"), booster);
    boosters->unlocked = {"BoosterRainbow", "BoosterBare"};
    const struct {
        const char* item;
        const char* prizeName;
        bool boosterShown, coinsShown;
    } cases[] = {
        {"Coin", "Coins!", false, true},
        {"BoosterRainbow", "Free Booster!", true, false},
        {"BoosterBare", "Coins!", false, true},  // a booster without metadata shows as coins
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Configure(5, 3, 10, {{c.item, 2}});
        HoldDrops(5);
        // Taken before the claim, so the check is on the gain of 2 and not on a total.
        const int before = inventory->GetAmount(economy::InventoryItem(c.item));
        Driven wait(BonusDropViewsOnScreen().ShowInfoView());
        Frames(wait, 3);
        auto* view = Shown<BonusDropInfoView>();
        ASSERT_NE(view, nullptr);
        // The previous case squashed and hid the machine, so without a reset on show the next one
        // would start from that shape.
        EXPECT_FLOAT_EQ(view->machine->transform()->localScale().y, 1.0f) << "a view shown again starts with the machine at rest";
        EXPECT_TRUE(Active(view->readyPivot));
        EXPECT_FALSE(view->dialog->HasCloseButton()) << "no way out but the machine while the prize is ready";
        // Five drops of three is a progress of about 1.67, which would take the bar past its end,
        // so the fill is held at 1.
        EXPECT_FLOAT_EQ(view->bar->FillAmount(), 1.0f) << "5 of 3 shows a full bar";

        view->UseMachine();
        // Checked before another frame runs: the claim happens at once in UseMachine and the
        // animation only presents it. The drops go from 5 to 5 - 3 = 2.
        EXPECT_EQ(inventory->GetAmount(economy::InventoryItem(c.item)), before + 2);
        EXPECT_EQ(Drops(), 2);
        Frames(wait, 30);
        EXPECT_TRUE(Active(view->machine)) << "half a second in, the machine still shakes";
        EXPECT_LT(view->machine->transform()->localScale().y, 0.95f) << "and squashes";
        // With the 30 frames before, this makes 90, by which time the machine has given way to the
        // prize panel.
        Frames(wait, 60);
        EXPECT_FALSE(Active(view->machine));
        EXPECT_TRUE(Active(view->prizePanel));
        EXPECT_EQ(Text(view->prizeName), c.prizeName);
        EXPECT_EQ(view->boosterSprite->gameObject()->activeSelf(), c.boosterShown);
        EXPECT_EQ(Active(view->coinPrize), c.coinsShown);
        if (c.boosterShown) {
            EXPECT_EQ(Text(view->boosterName), "Rainbow");
        }
        EXPECT_FALSE(view->dialog->HasCloseButton());
        EXPECT_TRUE(wait.Running()) << "it stays until closed";
        // The close button stays away even after the claim, so the test closes the view in code.
        view->CloseView();
        Frames(wait, 120);
        EXPECT_FALSE(wait.Running());
    }
}

// A ready view has no close button, so when the claim yields nothing the view must close itself,
// or the waiting coroutine would never end. The 3 drops stay for a later claim.
TEST_F(BonusDropViewsTest, AnEmptyPoolClosesTheViewAndKeepsTheDrops) {
    Configure(5, 3, 10, {});
    HoldDrops(3);
    Driven wait(BonusDropViewsOnScreen().ShowInfoView());
    Frames(wait, 3);
    auto* view = Shown<BonusDropInfoView>();
    ASSERT_NE(view, nullptr);
    view->UseMachine();
    Frames(wait, 120);
    EXPECT_FALSE(wait.Running());
    EXPECT_EQ(Drops(), 3);
}

// The map popup run as the popup manager makes it: the prize is offered, the view shows, the
// machine's claim grants the drawn entry and the popup ends once the view is closed.
TEST_F(BonusDropViewsTest, APopupRunWithThePrizeReadyShowsTheViewAndTheClaimGrantsTheEntry) {
    // Put in place before the manager is made, so that this manager opens the real views. The one
    // from the fixture's constructor was built earlier, with the fake ones.
    services.views = std::make_shared<BonusDropViewsOnScreen>();
    auto onScreen = ManagerFixture::Make();
    Configure(5, 3, 10, {{"Coin", 250}});
    HoldDrops(3);
    placements::PopupFlow flow(onScreen);
    onScreen->TryShowPopup(7, flow);
    // The player is at 12, past the opening level of 10, so the start popup is ruled out and the
    // one popup has to be the prize.
    ASSERT_EQ(flow.NumberOfPopups(), 1);
    Driven popup(std::move(flow.GetPopups().front()));
    Frames(popup, 3);
    auto* view = Shown<BonusDropInfoView>();
    ASSERT_NE(view, nullptr);
    // Pressed through the template's own button instead of calling UseMachine, so the wiring
    // between the two is covered as well.
    view->readyPivot->transform()->Find("MachineButton")->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("Coin")), 250);
    EXPECT_EQ(Drops(), 0);
    Frames(popup, 90);
    EXPECT_TRUE(popup.Running()) << "the prize stays on show";
    view->CloseView();
    Frames(popup, 120);
    EXPECT_FALSE(popup.Running());
}

// The button is looked up by its name in the shipped template, so renaming it there breaks this
// test.
TEST_F(BonusDropViewsTest, TheStartViewClosesWithItsButton) {
    Driven wait(BonusDropViewsOnScreen().ShowStartView());
    Frames(wait, 3);
    auto* view = Shown<BonusDropStartView>();
    ASSERT_NE(view, nullptr) << "no shipped template";
    engine::Transform* dismiss = view->transform()->Find("DismissButton");
    ASSERT_NE(dismiss, nullptr);
    dismiss->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    Frames(wait, 120);
    EXPECT_FALSE(wait.Running());
}

TEST_F(BonusDropViewsTest, TheButtonLabelFollowsTheDropsOnlyWhileEnabled) {
    HoldDrops(3);
    engine::GameObject* object = engine.CreateGameObject("BonusDropButton");
    // Kept inactive while it is put together, so the button is first enabled with its label and
    // click callback already in place.
    object->SetActive(false);
    auto* label = engine.CreateGameObject("Label")->AddComponent<OmbrelUI::UILabel>();
    label->transform()->SetParent(object->transform(), false);
    auto* button = object->AddComponent<BonusDropMapButton>();
    int opened = 0;
    button->openInfoView = [&] { ++opened; };
    object->SetActive(true);
    EXPECT_EQ(label->Text(), "3/3");
    EXPECT_TRUE(button->VisibilityChecker({}));
    EXPECT_TRUE(button->ListensToInventory());

    // The coins must not affect the label. The second change takes the drops from 3 to 1, and the
    // label follows without a frame being run.
    inventory->Add(economy::InventoryItem("Coin"), 5);
    inventory->Add(economy::InventoryItem("BonusDrop"), -2);
    EXPECT_EQ(label->Text(), "1/3");
    button->RaiseClicked();
    EXPECT_EQ(opened, 1);

    object->SetActive(false);
    EXPECT_FALSE(button->ListensToInventory());
    // There are 2 drops now, but the label keeps its old text because the subscription ended when
    // the button was disabled. Enabling it has to read the amount afresh, not wait for the next
    // change.
    inventory->Add(economy::InventoryItem("BonusDrop"), 1);
    EXPECT_EQ(label->Text(), "1/3") << "a disabled button does not follow the inventory";
    object->SetActive(true);
    EXPECT_EQ(label->Text(), "2/3") << "set again when enabled";

    Configure(0, 3, 10);
    EXPECT_FALSE(button->VisibilityChecker({})) << "an interval of 0 switches the button off";
}

// The provider the side buttons area asks: one button made in code, labelled at once, whose
// controller answers the button's visibility.
TEST_F(BonusDropViewsTest, TheProviderPutsOneLabelledButtonIntoAnArea) {
    HoldDrops(2);
    VantrelModules::BonusDrop::BonusDropMapButtonProvider provider(bonusDrop);
    const auto controllers = provider.CreateButtonControllers();
    ASSERT_EQ(controllers.size(), 1u);
    auto* button = dynamic_cast<BonusDropMapButton*>(controllers[0]->GetSideMapButtonInstance());
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->label.Get(), nullptr);
    EXPECT_EQ(button->label->Text(), "2/3");
    EXPECT_TRUE(controllers[0]->VisibilityChecker({}));
    // The same controller is asked again after the progression changes, so visibility must be
    // worked out on each call and not fixed when the button is made.
    progression->farthestUnlockedHumanNumber = 9;
    EXPECT_FALSE(controllers[0]->VisibilityChecker({})) << "below the opening level";
}

}  // namespace bonus_drop_views_test
