// The popups as shipped: the view manager makes each from its entry in the shipped view table, the
// view finds the parts of its template, and its template button closes it with 0.
#include "game/boot/views/BoosterUnlockedView.h"
#include "game/boot/views/ReengagementRewardsViews.h"
#include "game/boot/views/RegisterBootViewsComponents.h"
#include "tests/game/screens/menus/MenuFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "engine/device/Application.h"
#include "engine/scene/Transform.h"
#include "services/localisation/L.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "ui/toolkit/views/UIProjectSettings.h"

#include <any>
#include <functional>
#include <optional>

namespace views_test {
namespace {

// Looks up a child by its path below the view. Null means either that the path does not exist or
// that the object there has no T, so a caller that needs the part must check for it.
template <class T>
T* PartComponent(const OmbrelUI::UIView& view, const std::string& path) {
    engine::Transform* found = view.transform()->Find(path);
    return found ? found->gameObject()->GetComponent<T>() : nullptr;
}

class ShippedPopupTemplatesTest : public toolkit_test::ViewsTest {
protected:
    // The data path and the component registrations are set up before a test shows its first view,
    // because making a view from a shipped template needs both. Clearing the settings instance
    // keeps one set earlier from being used here.
    ShippedPopupTemplatesTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        rewards::RegisterGameRewardsComponents(engine.registry());
        Fablewick::RegisterBootViewsComponents(engine.registry());
        VantrelModules::Localization::L::SetRuntime(std::make_shared<widgets_test::TableLocalization>(std::map<std::string, std::string>{}));
    }

    // Both scoped states are built before the constructor body runs, so what the body sets comes
    // on top of them. They are destroyed in reverse order, the menu state first.
    widgets_test::ScopedWidgetState widgetState{engine};
    menus_test::ScopedMenuState menuState{engine};
};

TEST_F(ShippedPopupTemplatesTest, EachPopupIsMadeFromItsShippedTemplateAndItsButtonClosesItWithZero) {
    namespace rv = VantrelModules::ReengagementRewards::Views;
    using Fablewick::BoosterUnlockedView;
    // Each case shows a different view type, so the call is wrapped in a function that returns the
    // common state type. The button is a path below the view, as PartComponent takes it.
    const struct {
        const char* name;
        std::function<std::shared_ptr<OmbrelUI::UIViewState>()> show;
        const char* button;
    } cases[] = {
        {"booster unlocked",
         [this]() -> std::shared_ptr<OmbrelUI::UIViewState> {
             // The reward list is empty and the completion callback is null, so pressing the
             // button has to close the popup without either.
             auto state = manager->ShowView<BoosterUnlockedView>(
                 OmbrelUI::ViewParameters{BoosterUnlockedView::BoosterUnlockedViewParameters{"BoosterPaintbrush", {}, nullptr}});
             return state;
         },
         "ContinueButton"},
        {"re-engagement gate",
         [this]() -> std::shared_ptr<OmbrelUI::UIViewState> {
             auto state = manager->ShowView<rv::ReengagementRewardsGateView>();
             return state;
         },
         "Button"},
        {"re-engagement rewards",
         [this]() -> std::shared_ptr<OmbrelUI::UIViewState> {
             auto state = manager->ShowView<rv::ReengagementRewardsView>();
             return state;
         },
         "Button"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<OmbrelUI::UIViewState> state = c.show();
        // A failed ASSERT ends the whole test, so the cases after it do not run; the trace above
        // names the one that failed.
        ASSERT_NE(state, nullptr) << "no shipped template or table entry";
        OmbrelUI::UIView* view = dynamic_cast<OmbrelUI::UIView*>(state->View());
        ASSERT_NE(view, nullptr);
        // Gives the view a few frames to appear, which the celebration check below depends on.
        Frames(3);
        // Matches the first case only; the two re-engagement popups have none of these parts and
        // go straight to the button check.
        if (auto* booster = dynamic_cast<BoosterUnlockedView*>(view)) {
            EXPECT_EQ(booster->rewardGrid.Get(), PartComponent<rewards::SagaRewardGrid>(*view, "RewardGrid"));
            EXPECT_EQ(booster->title.Get(), PartComponent<OmbrelUI::UILabel>(*view, "Title"));
            ASSERT_NE(booster->celebrationState.Get(), nullptr);
            EXPECT_TRUE(booster->celebrationState->activeSelf()) << "shown once the view appeared";
        }
        auto* button = PartComponent<OmbrelUI::UIButton>(*view, c.button);
        ASSERT_NE(button, nullptr);
        // The button delivers its click to its receiver, so the template must point it at the
        // view's own object for OnClick to reach the view.
        EXPECT_EQ(button->receiver.Get(), view->gameObject());
        button->OnClick();
        // Closing is spread over frames, so the result is read only after 30 of them. The fallback
        // of -1 differs from the expected 0, so a missing result cannot pass as one.
        Frames(30);
        EXPECT_TRUE(state->IsClosed());
        EXPECT_EQ(state->ResultOr(-1), 0);
    }
}

}  // namespace
}  // namespace views_test
