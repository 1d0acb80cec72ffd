// Tests of the notifications toggle over the local notifications and the push manager: a tap
// switches both off or on together and shows the state.
#include <gtest/gtest.h>

#include "game/notifications/NotificationsSystemBuilders.h"
#include "platform/android/LocalNotificationsPackage.h"
#include "platform/push/PushSdk.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/notifications/local/LocalNotificationsSystemBuilder.h"
#include "services/notifications/push/OneSignalManager.h"
#include "tests/game/notifications/NotificationsTestSupport.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace toggle_test {

using namespace notifications_test;
namespace GN = Fablewick::Notifications;
using platform::android::LocalNotificationsPackage;
using platform::push::PushSdk;

class ToggleTest : public NotificationsTest {
protected:
    // Noon local is 10:00 UTC on 2 March, which leaves the reminder used below 26 hours in the
    // future. The client is given the same scheduler and push manager that the tests inspect.
    ToggleTest() {
        SetLocal(Local(2026, 3, 2, 12));
        auto local = std::static_pointer_cast<LN::LocalNotificationsSystem>(
            LN::LocalNotificationsSystemBuilder(std::make_shared<VantrelModules::Analytics::RecordingAnalytics>()).Build());
        scheduler = local->Scheduler;
        push = std::make_shared<LN::OneSignalManager>("app", nullptr, nullptr);
        client = std::static_pointer_cast<GN::LocalNotificationsClientSystem>(GN::LocalNotificationsClientSystemBuilder(scheduler, push).Build());
    }
    // The client was built on the push manager, so it is released first.
    ~ToggleTest() override {
        client.reset();
        push.reset();
    }
    // The toggle as a scene asset carries it: the button with its toggle and title label.
    GN::NotificationsButton* MakeButton() {
        // The order matters: NotificationsButton comes last, when the button, the toggle and its
        // title label are already on the object for it to show the state on.
        engine::GameObject* go = Make("Notifications");
        go->AddComponent<OmbrelUI::UIButton>();
        auto* toggle = go->AddComponent<widgets::ButtonToggle>();
        toggle->title = MakeWith<OmbrelUI::UILabel>("Title", go);
        return go->AddComponent<GN::NotificationsButton>();
    }
    // Sent to the object as a message, as a real tap would be, so whichever components handle
    // OnClick receive it.
    static void Tap(GN::NotificationsButton* button) { engine::SendMessage(button->buttonToggle->gameObject(), "OnClick"); }

    std::shared_ptr<LN::IScheduler> scheduler;
    std::shared_ptr<LN::OneSignalManager> push;
    std::shared_ptr<GN::LocalNotificationsClientSystem> client;
};

TEST_F(ToggleTest, ATapSwitchesLocalNotificationsAndThePushSubscriptionTogether) {
    // Gives the first tap something to take back from the platform; with an empty list the check
    // for no pending entries would prove nothing.
    LN::Notification pending("featureEnds");
    pending.UtcWhen = Utc(2026, 3, 3, 12);
    scheduler->ScheduleNotification(pending);
    GN::NotificationsButton* button = MakeButton();
    EXPECT_EQ(button->buttonToggle->Title(), "[Notifications Enabled]");
    EXPECT_TRUE(button->buttonToggle->IsOn());
    ASSERT_EQ(LocalNotificationsPackage::ForRun().pending().size(), 1u);

    Tap(button);
    EXPECT_FALSE(scheduler->AreNotificationsEnabled());
    // The platform's entry goes, but the scheduler keeps its own record of it, which the second
    // tap relies on.
    EXPECT_TRUE(LocalNotificationsPackage::ForRun().pending().empty());
    // The log grows over the whole test, so the second tap is checked as false followed by true.
    EXPECT_EQ(PushSdk::ForRun().pushEnabledCalls(), (std::vector<bool>{false}));
    EXPECT_EQ(button->buttonToggle->Title(), "[Notifications Disabled]");
    EXPECT_FALSE(button->buttonToggle->IsOn());
    EXPECT_FALSE(button->notificationsEnabled);

    // Switching back on must restore the reminder without anyone scheduling it again.
    Tap(button);
    EXPECT_TRUE(scheduler->AreNotificationsEnabled());
    ASSERT_EQ(LocalNotificationsPackage::ForRun().pending().size(), 1u) << "the pending record is handed over again";
    EXPECT_EQ(PushSdk::ForRun().pushEnabledCalls(), (std::vector<bool>{false, true}));
    EXPECT_EQ(button->buttonToggle->Title(), "[Notifications Enabled]");
    EXPECT_TRUE(button->buttonToggle->IsOn());
}

// Notifications are switched off before the button exists and no tap follows, so the title and
// toggle can only come from the scheduler's state when the button is made.
TEST_F(ToggleTest, AButtonMadeWhileNotificationsAreOffShowsThemOff) {
    scheduler->DisableNotifications();
    GN::NotificationsButton* button = MakeButton();
    EXPECT_EQ(button->buttonToggle->Title(), "[Notifications Disabled]");
    EXPECT_FALSE(button->buttonToggle->IsOn());
}

}  // namespace toggle_test
