// The shipped notification over the toolkit's view manager: its texts, that it closes by itself
// after its four seconds, and that the views under it (a level's, whose shots go on) keep their input.
#include "game/sidefeatures/achievements/views/AchievementsNotificationView.h"

#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/support/BracketLocalization.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <gtest/gtest.h>

namespace {

namespace A = VantrelModules::Achievements;

class NotificationViewTest : public toolkit_test::ViewsTest {
protected:
    NotificationViewTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        // The shipped template names its component classes, so they have to be registered before a
        // notification is built from it.
        A::RegisterAchievementsComponents(engine.registry());
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    }
    ~NotificationViewTest() override { VantrelModules::Localization::L::SetRuntime(nullptr); }
    // Gives null both when no such view is open and when the found view is of another class, so a
    // test can check for either with one comparison.
    A::AchievementsNotificationView* Shown() { return dynamic_cast<A::AchievementsNotificationView*>(manager->FindView(typeid(A::AchievementsNotificationView))); }

    widgets_test::ScopedWidgetState widgetState{engine};
};

TEST_F(NotificationViewTest, ItNamesTheAchievementAndClosesByItselfAfterFourSeconds) {
    auto shots = std::make_shared<A::AchievementAsset>();
    shots->titleKey = "Shoot {0}";
    shots->objectiveThreshold = 3;
    // The coroutine ends only when the notification has closed, which lets Running() stand for
    // "still on screen" below.
    widgets_test::Driven shown(A::AchievementsNotificationsOnScreen().ShowNotification(shots));
    shown.RunFrames(engine, 3);
    A::AchievementsNotificationView* view = Shown();
    ASSERT_NE(view, nullptr) << "no shipped template";
    ASSERT_TRUE(view->title && view->subtitle);
    EXPECT_EQ(view->title->Text(), "[Achievement Unlocked]");
    EXPECT_EQ(view->subtitle->Text(), "[Shoot 3]");
    EXPECT_FALSE(view->BlockOtherViews()) << "a level under the notification would lose its shots for four seconds";
    // Counted at 60 frames a second: with the 3 frames before, this stops at 183, just past three
    // seconds. The next 120 end at 303, about five, so the close has roughly a second to spare on
    // either side.
    shown.RunFrames(engine, 60 * 3);
    EXPECT_TRUE(shown.Running()) << "still showing at three seconds";
    shown.RunFrames(engine, 60 * 2);
    EXPECT_FALSE(shown.Running()) << "closed by itself after about four";
}

}  // namespace
