// The small map modules' views as shipped, shown through the modules' on-screen ports: the update
// prompt's message box, the two welcome views and the games-club gift view each come from their
// entry in the shipped view table, and their template buttons end the port's wait with the result.
#include "game/boot/views/ReengagementRewardsViews.h"
#include "game/boot/views/ReengagementViewsOnScreen.h"
#include "game/boot/views/RegisterBootViewsComponents.h"
#include "game/map/features/gamesclub/QuenbyGiftRewardView.h"
#include "game/map/features/reengagement/ReengagementRewardManager.h"
#include "game/progression/liveops/liveversion/LiveVersionUpdateManager.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "tests/game/screens/menus/MenuFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <gtest/gtest.h>

namespace {

using widgets_test::Driven;

// Finds a part of a shown view by its path below the view's transform, with slashes between the
// levels as in "Button1/Title". The result is null if the view is null or no component, or if the
// path leads nowhere.
template <class T>
T* PartComponent(const OmbrelUI::IUIView* view, const std::string& path) {
    const auto* component = dynamic_cast<const engine::Component*>(view);
    engine::Transform* found = component ? component->transform()->Find(path) : nullptr;
    return found ? found->gameObject()->GetComponent<T>() : nullptr;
}

class ShippedMapModuleViewsTest : public toolkit_test::ViewsTest {
protected:
    // Shipped templates and the view table are read from the data folder, so its path is set
    // before a view is asked for. The settings instance is cleared so that one left by an earlier
    // test is not used, and the component types are registered so that the templates can be built
    // with them.
    ShippedMapModuleViewsTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        rewards::RegisterGameRewardsComponents(engine.registry());
        Fablewick::RegisterBootViewsComponents(engine.registry());
        VantrelModules::QuenbyGamesClub::RegisterGamesClubComponents(engine.registry());
    }
    // Steps frames while the port's wait runs, at most `frames`.
    void Run(Driven& wait, int frames = 60) { wait.RunFrames(engine, frames); }
    // Asks the view manager by exact type. The result is null while no such view is up, so callers
    // let a few frames pass and check the pointer before using it.
    template <class View>
    View* Shown() {
        return dynamic_cast<View*>(manager->FindView(typeid(View)));
    }

    // These members are set up before the constructor body runs and are destroyed in reverse
    // order, menu state first. Both are gone before the base class, whose engine they refer to, is
    // torn down.
    widgets_test::ScopedWidgetState widgetState{engine};
    menus_test::ScopedMenuState menuState{engine};
};

TEST_F(ShippedMapModuleViewsTest, TheUpdatePromptsBoxShowsItsTextsAndReportsTheButtonPressed) {
    // The buttons need a box each, since pressing one ends the wait. Button0 carries the first
    // title, "Update", and gives 0; Button1 carries "Not Now" and gives 1.
    for (const auto& [button, result] : {std::pair{"Button0", 0}, std::pair{"Button1", 1}}) {
        SCOPED_TRACE(button);
        // It starts at -2, which neither button gives, so a port that never wrote its result could
        // not pass by accident.
        Fibers::EnumeratorResult<int> closing(-2);
        Driven wait(VantrelModules::LiveVersion::MessageBoxOnScreen().ShowAndWait("New Version", "New version available. Update now?",
                                                                                    "Update", "Not Now", closing));
        // Three frames let the box appear. The wait itself goes on until a button is pressed.
        Run(wait, 3);
        auto* box = Shown<menus::MessageBoxView>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(PartComponent<OmbrelUI::UILabel>(box, "Message")->Text(), "New version available. Update now?");
        EXPECT_EQ(PartComponent<OmbrelUI::UILabel>(box, "Button1/Title")->Text(), "Not Now");
        PartComponent<OmbrelUI::UIButton>(box, button)->OnClick();
        // The port needs further frames after the press to notice the closed box and store the
        // result, so the result is read after this run.
        Run(wait);
        EXPECT_FALSE(wait.Running());
        EXPECT_EQ(closing.value(), result);
    }
}

// Takes both view names from the popup's own constants, so a name that the popup uses but the
// shipped table lacks fails here.
TEST_F(ShippedMapModuleViewsTest, EachWelcomeViewClosesWithItsButton) {
    using namespace VantrelModules::PuzzleGame::ReengagementRewards;
    using VantrelModules::ReengagementRewards::Views::ReengagementRewardsGateView;
    using VantrelModules::ReengagementRewards::Views::ReengagementRewardsView;
    using VantrelModules::ReengagementRewards::Views::ReengagementViewsOnScreen;
    // The two views have different C++ types, so each case carries a function that looks up its
    // own type and returns the common base.
    struct Case {
        std::string_view name;
        std::function<OmbrelUI::UIView*()> shown;
    };
    const Case cases[] = {{ReengagementRewardPopup::kLevelViewName, [this] { return Shown<ReengagementRewardsView>(); }},
                          {ReengagementRewardPopup::kGateViewName, [this] { return Shown<ReengagementRewardsGateView>(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driven wait(ReengagementViewsOnScreen().ShowAndWait(std::string(c.name)));
        Run(wait, 3);
        OmbrelUI::UIView* view = c.shown();
        ASSERT_NE(view, nullptr) << "no shipped template or table entry";
        // The wait must still be running before the press. Otherwise a view that closed by itself
        // would look like one closed by its button.
        EXPECT_TRUE(wait.Running());
        auto* close = PartComponent<OmbrelUI::UIButton>(view, "Button");
        ASSERT_NE(close, nullptr);
        // A button sends its click to its receiver. It has to be the view's own object, because a
        // template wired to another one would show correctly but could not be closed.
        EXPECT_EQ(close->receiver.Get(), view->gameObject());
        close->OnClick();
        Run(wait);
        EXPECT_FALSE(wait.Running());
    }
}

// Unlike the two views above, this one ends with a result value, and claiming has to finish before
// it closes.
TEST_F(ShippedMapModuleViewsTest, TheGiftViewShowsTheGiftAndClosesWithOneOnceClaimed) {
    using namespace VantrelModules::QuenbyGamesClub;
    // The view goes back to its pool as it is released: its result is read then.
    std::optional<int> closedWith;
    // The subscription is made before the view is shown, so it is in place whenever the release
    // comes. Other views released in the meantime are filtered out by the cast.
    auto released = manager->OnViewWillRelease().Subscribe([&](OmbrelUI::IUIView* released) {
        if (auto* gift = dynamic_cast<QuenbyGiftRewardView*>(released))
            if (const int* result = std::any_cast<int>(&gift->ClosingResult())) closedWith = *result;
    });
    Driven wait(GiftViewOnScreen().ShowAndWait({{"BoosterSuperAim", 3}, {"BoosterRainbow", 3}}));
    Run(wait, 3);
    auto* view = Shown<QuenbyGiftRewardView>();
    ASSERT_NE(view, nullptr) << "no shipped template or table entry";
    ASSERT_NE(view->rewardGrid.Get(), nullptr);
    // There is one slot per entry and not per piece: two boosters of 3 each make 2 slots and not
    // 6.
    EXPECT_EQ(view->rewardGrid->Slots().size(), 2u);
    ASSERT_NE(view->ClaimButton.Get(), nullptr);
    EXPECT_EQ(view->ClaimButton->receiver.Get(), view->gameObject());
    view->ClaimButton->OnClick();
    // The claim gets up to 2000 frames where the other views manage with 60. The run ends with the
    // wait, so the large number is just an upper limit.
    Run(wait, 2000);
    EXPECT_FALSE(wait.Running());
    // An empty optional would mean that the view was not released or had no int as its result, so
    // this tells a missing result from a wrong one.
    EXPECT_EQ(closedWith, std::optional<int>(1));
    // The input switch is shared by all views and not tied to this one. If it stayed off after the
    // claim, the screens that follow would not react.
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

}  // namespace
