// Tests of the game's reminders on a fixed clock two hours east of UTC: come back tomorrow at
// 21:00, the daily quest's expiry reminder, and what every reminder carries.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/notifications/NotificationsSystemBuilders.h"
#include "services/device/bridges/ActivityManager.h"
#include "tests/game/notifications/NotificationsTestSupport.h"

namespace reminder_test {

using namespace notifications_test;
namespace GN = Fablewick::Notifications;
using VantrelModules::DeviceUtils::ActivityManager;

// The reminders write to the recording scheduler, so each test reads the cancel and schedule calls
// back from it instead of from a platform.
class ReminderTest : public NotificationsTest {
protected:
    std::shared_ptr<RecordingScheduler> scheduler = std::make_shared<RecordingScheduler>();
    std::shared_ptr<GN::LocalNotificationScheduler> reminders = std::make_shared<GN::LocalNotificationScheduler>(scheduler);
};

// One reminder object lives through all the cases, as in a running game that is resumed
// repeatedly. The target is the next calendar day at 21:00, not 24 hours on: from Monday 23:30 it
// is Tuesday 21:00 local, 19:00 UTC, while Tuesday 00:00 and Tuesday 21:00 both give Wednesday.
TEST_F(ReminderTest, EachResumeMovesTheComeBackReminderTo21hLocalOnTheNextDay) {
    GN::ReturnToGameNotification returnToGame(reminders);
    struct Case {
        const char* what;
        DateTime resumedAt;  // local
        DateTime expectedUtc;
    };
    // 2026-03-02 is a Monday.
    const Case cases[] = {
        {"Monday 23:30", Local(2026, 3, 2, 23, 30), Utc(2026, 3, 3, 19)},
        {"Tuesday 08:00", Local(2026, 3, 3, 8), Utc(2026, 3, 4, 19)},
        {"Tuesday 21:00", Local(2026, 3, 3, 21), Utc(2026, 3, 4, 19)},
        {"Tuesday 00:00", Local(2026, 3, 3, 0), Utc(2026, 3, 4, 19)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case because the same scheduler goes on recording; without it the exact
        // call list would also hold the earlier cases.
        scheduler->calls.clear();
        scheduler->scheduled.clear();
        // For Monday 23:30 local this sets the clock to Monday 21:30 UTC.
        SetLocal(c.resumedAt);
        ActivityManager::onResume();
        EXPECT_EQ(scheduler->calls, (std::vector<std::string>{"cancel returnToGame", "schedule returnToGame"})) << "always cancelled first";
        ASSERT_EQ(scheduler->scheduled.size(), 1u);
        EXPECT_EQ(scheduler->scheduled[0].UtcWhen, c.expectedUtc) << scheduler->scheduled[0].UtcWhen.ToString("o");
    }
}

TEST_F(ReminderTest, EveryReminderCarriesThePlayNowTitleOnTheUnintrusiveChannelAndADrawnText) {
    GN::ReturnToGameNotification returnToGame(reminders);
    std::vector<std::string> bodies;
    // The text is drawn anew on each resume, so twelve resumes give several chances to catch a
    // text from outside the list.
    for (int i = 0; i < 12; ++i) {
        ActivityManager::onResume();
        // Refers into the scheduler's list, which may move when the next reminder is added, so it
        // is used within this pass and the body is copied out.
        const LN::Notification& n = scheduler->scheduled.back();
        EXPECT_EQ(n.Title, "[play now]");
        EXPECT_FALSE(n.IsImportant);
        EXPECT_EQ(n.BadgeCount, 1);
        EXPECT_EQ(n.Subtitle, "");
        bodies.push_back(n.Body);
    }
    // Does not fix which text is drawn, only that each body is one of the known texts in the
    // brackets the test localisation puts around it.
    for (const std::string& body : bodies) {
        const auto& texts = GN::ReturnToGameNotification::Texts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return body == "[" + t + "]"; })) << body;
    }
}

// The limit of 3 is inclusive: 2 and 3 days left schedule, 4 does not, and 0 stands for a
// challenge not yet started. Availability is needed as well, so 2 days left on an unavailable
// challenge schedule nothing.
TEST_F(ReminderTest, TheDailyQuestReminderComesTheDayBeforeExpiryOnlyWithinTheConfiguredDaysLeft) {
    struct Case {
        const char* what;
        bool available;
        int daysLeft;
        bool scheduled;
    };
    const Case cases[] = {
        {"2 days left of 3", true, 2, true},
        {"3 days left of 3", true, 3, true},
        {"no challenge started", true, 0, false},
        {"4 days left of 3", true, 4, false},
        {"challenge not available", false, 2, false},
    };
    SetLocal(Local(2026, 3, 2, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto quest = std::make_shared<GN::RecordingDailyQuest>();
        quest->challengeAvailable = c.available;
        quest->daysLeft = c.daysLeft;
        quest->expiryEnd = Local(2026, 3, 5, 0);
        // Made anew in each case and destroyed at its end. A reminder still listening from an
        // earlier case would add to the three entries expected below.
        GN::DailyQuestNotification reminder(reminders, quest, [] { return GN::DailyQuestNotificationConfig{3}; });
        // Cleared after construction, so that what is counted comes from the three triggers that
        // follow.
        scheduler->calls.clear();
        scheduler->scheduled.clear();
        ActivityManager::onResume();
        quest->challengeReset.Invoke();
        quest->questCompleted.Invoke();
        // Unlike the come back reminder, which cancels on each resume, an ineligible quest leaves
        // the scheduler untouched.
        if (!c.scheduled) {
            EXPECT_TRUE(scheduler->calls.empty()) << "nothing scheduled, nothing cancelled";
            continue;
        }
        ASSERT_EQ(scheduler->scheduled.size(), 3u) << "the resume and both quest events reschedule";
        EXPECT_EQ(scheduler->scheduled[0].Id, "dailyQuest3HoursLeftNotification");
        EXPECT_EQ(scheduler->scheduled[0].Body, "[Your daily quest expires in 3 hours. Don't miss it!]");
        // The quest ends on 5 March at 00:00 local, so three hours earlier is 4 March 21:00 local,
        // or 19:00 UTC.
        EXPECT_EQ(scheduler->scheduled[0].UtcWhen, Utc(2026, 3, 4, 19)) << "21:00 local the day before the expiry end";
    }
}

// Composed without a push manager. The whole call list is compared, so a VIP reminder cancelled or
// scheduled on resume would show up as an extra entry.
TEST_F(ReminderTest, TheComposedClientSchedulesComeBackButNeverTheVipReminder) {
    auto system = std::static_pointer_cast<GN::LocalNotificationsClientSystem>(
        GN::LocalNotificationsClientSystemBuilder(scheduler, nullptr).Build());
    ASSERT_NE(system->localNotificationScheduler, nullptr);
    ActivityManager::onResume();
    EXPECT_EQ(scheduler->calls, (std::vector<std::string>{"cancel returnToGame", "schedule returnToGame"}));
}

}  // namespace reminder_test
