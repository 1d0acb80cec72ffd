// The shipped start and ended views: the reminder texts by the parameter, the dismissal.
#include "game/mapevents/levelrush/popups/views/LevelRushViews.h"

#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace levelrush_views_test {

namespace LR = VantrelModules::PuzzleGames::LevelRush;
using widgets_test::Driven;

class LevelRushViewsTest : public toolkit_test::ViewsTest {
protected:
    LevelRushViewsTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        LR::RegisterLevelRushViewComponents(engine.registry());
    }
    template <class View>
    View* Shown() {
        return dynamic_cast<View*>(manager->FindView(typeid(View)));
    }
    static std::string Text(engine::Component* view, const char* path) {
        engine::Transform* found = view->transform()->Find(path);
        auto* label = found ? found->gameObject()->GetComponent<OmbrelUI::UILabel>() : nullptr;
        return label ? label->Text() : std::string("<none>");
    }
    static void Tap(engine::Component* view) {
        view->transform()->Find("DismissButton")->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    }

    widgets_test::ScopedWidgetState widgetState{engine};
};

TEST_F(LevelRushViewsTest, TheStartViewRemindsOnlyWhenAskedToAndClosesWithItsButton) {
    for (const bool reminder : {false, true}) {
        SCOPED_TRACE(reminder ? "reminder" : "start");
        Driven wait(LR::LevelRushViewsOnScreen().ShowStartView(reminder));
        wait.RunFrames(engine, 3);
        auto* view = Shown<LR::LevelRushStartView>();
        ASSERT_NE(view, nullptr) << "no shipped template";
        EXPECT_EQ(Text(view, "Description"), reminder ? "The LEVEL RUSH is still active! Complete the levels to earn buzztastic rewards!"
                                                      : "Reach the presents on the map before the time runs out to claim them!");
        EXPECT_EQ(Text(view, "DismissButton/Label"), reminder ? "Continue" : "Let's go!");
        Tap(view);
        wait.RunFrames(engine, 120);
        EXPECT_FALSE(wait.Running());
    }
}

TEST_F(LevelRushViewsTest, TheEndedViewClosesWithItsButton) {
    Driven wait(LR::LevelRushViewsOnScreen().ShowEndedView());
    wait.RunFrames(engine, 3);
    auto* view = Shown<LR::LevelRushEndedView>();
    ASSERT_NE(view, nullptr) << "no shipped template";
    Tap(view);
    wait.RunFrames(engine, 120);
    EXPECT_FALSE(wait.Running());
}

}  // namespace levelrush_views_test
