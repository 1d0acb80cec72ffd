// Tests of the local notifications: the records kept signed on the device, the enabled flag, what
// reaches the Android package while on and off, the "localNotificationScheduled" event, and the
// mapping to the package's ids across restarts.
#include <gtest/gtest.h>

#include "platform/android/LocalNotificationsPackage.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/notifications/local/LocalNotificationsSystemBuilder.h"
#include "services/notifications/local/PlatformAdapterAndroid.h"
#include "tests/runtime/config/TestSupport.h"

namespace local_notifications_test {

namespace N = VantrelModules::Notifications;
using platform::android::LocalNotificationsPackage;
using runtime::util::DateTime;
using runtime::util::DateTimeKind;
using VantrelModules::Analytics::RecordingAnalytics;

const DateTime kNow(2026, 3, 2, 12, 0, 0, DateTimeKind::Utc);

class LocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.SetUtc(kNow);
        Restart();
    }
    // A new process on the same device: the stored entries stay, the package starts empty.
    void Restart() {
        scheduler.reset();
        device.Start();
        analytics = std::make_shared<RecordingAnalytics>();
        auto system = std::static_pointer_cast<N::LocalNotificationsSystem>(N::LocalNotificationsSystemBuilder(analytics).Build());
        scheduler = system->Scheduler;
    }
    static N::Notification At(const std::string& id, double hoursFromNow, bool important = false) {
        N::Notification n(id);
        n.UtcWhen = kNow.AddHours(hoursFromNow);
        n.Title = "Title";
        n.Body = "Body of " + id;
        n.IsImportant = important;
        return n;
    }
    LocalNotificationsPackage& package() { return LocalNotificationsPackage::ForRun(); }
    std::vector<std::string> Events() const { return analytics->Names(); }

    config_test::Device device;
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<N::IScheduler> scheduler;
};

TEST_F(LocalNotificationsTest, ANewInstallIsEnabledStoresItsEntriesAndRegistersBothChannelsDefaultFirst) {
    EXPECT_TRUE(scheduler->AreNotificationsEnabled());
    for (const char* key : {"Enabled", "AndroidIds"})
        EXPECT_TRUE(VantrelPrefStore::HasKey(std::string("LocalNotifications") + key)) << key;

    scheduler->ScheduleNotification(At("reminder", 2));
    EXPECT_TRUE(VantrelPrefStore::HasKey("LocalNotificationsNotifications"));

    const auto& channels = package().channels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].id, "default");
    EXPECT_EQ(channels[0].name, "Default");
    EXPECT_EQ(channels[0].description, "Normal notifications");
    EXPECT_EQ(channels[0].importance, 4);
    EXPECT_EQ(channels[1].id, "unintrusive");
    EXPECT_EQ(channels[1].name, "Unintrusive");
    EXPECT_EQ(channels[1].description, "Unintrusive notifications");
    EXPECT_EQ(channels[1].importance, 3);
    for (const auto& channel : channels) {
        EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights || channel.enableVibration) << channel.id;
    }
}

TEST_F(LocalNotificationsTest, TheSameIdScheduledTwiceKeepsOneRecordAndUpdatesThePlatformNotificationInPlace) {
    scheduler->ScheduleNotification(At("reminder", 2));
    N::Notification later = At("reminder", 5);
    later.Body = "second text";
    scheduler->ScheduleNotification(later);

    EXPECT_EQ(package().calls(), (std::vector<std::string>{"send 1", "update 1"}));
    ASSERT_EQ(package().pending().size(), 1u);
    EXPECT_EQ(package().pending().at(1).notification.text, "second text");
    EXPECT_EQ(package().pending().at(1).notification.fireTimeUtcTicks, later.UtcWhen.Ticks());
    EXPECT_EQ(Events(), (std::vector<std::string>{"localNotificationScheduled", "localNotificationScheduled"}));

    // One record survives the restart, and cancelling it reaches the same platform notification.
    Restart();
    EXPECT_TRUE(scheduler->Contains("reminder"));
    scheduler->CancelNotification("reminder");
    EXPECT_EQ(package().calls(), (std::vector<std::string>{"cancel 1"}));
    EXPECT_FALSE(scheduler->Contains("reminder"));
}

TEST_F(LocalNotificationsTest, TheUpdatedFireTimeIsStoredAtOnceSoAKillDoesNotLoseThePlatformNotification) {
    scheduler->ScheduleNotification(At("reminder", 1));
    scheduler->ScheduleNotification(At("reminder", 5));
    // Killed right after the update; the next start is two hours on, past the first fire time.
    device.SetUtc(kNow.AddHours(2));
    Restart();
    scheduler->CancelNotification("reminder");
    EXPECT_EQ(package().calls(), (std::vector<std::string>{"cancel 1"})) << "the mapping kept the old fire time and was dropped as expired";
}

TEST_F(LocalNotificationsTest, WhileDisabledRecordsAreKeptAndLoggedAndEnablingHandsOverTheUnexpiredOnes) {
    scheduler->DisableNotifications();
    scheduler->DisableNotifications();
    EXPECT_EQ(package().cancelAlls(), 1) << "disabling twice cancels once";
    EXPECT_FALSE(scheduler->AreNotificationsEnabled());

    scheduler->ScheduleNotification(At("soon", 1));
    scheduler->ScheduleNotification(At("later", 30, true));
    EXPECT_TRUE(package().calls() == std::vector<std::string>{"cancelAll"}) << "no platform call while disabled";
    EXPECT_TRUE(scheduler->Contains("soon"));
    EXPECT_EQ(Events(), (std::vector<std::string>{"localNotificationScheduled", "localNotificationScheduled"}));

    // The flag survives a restart; by the time notifications are on again "soon" has passed.
    device.SetUtc(kNow.AddHours(2));
    Restart();
    EXPECT_FALSE(scheduler->AreNotificationsEnabled());
    scheduler->EnableNotifications();
    scheduler->EnableNotifications();
    ASSERT_EQ(package().pending().size(), 1u) << "enabling when enabled schedules nothing";
    EXPECT_EQ(package().pending().begin()->second.channelId, "default");
    EXPECT_EQ(package().pending().begin()->second.notification.text, "Body of later");
}

TEST_F(LocalNotificationsTest, CancellingAnUnknownOrExpiredIdLeavesThePlatformUntouched) {
    scheduler->ScheduleNotification(At("expiring", 1));
    const std::size_t callsBefore = package().calls().size();
    device.SetUtc(kNow.AddHours(2));
    for (const char* id : {"unknown", "expiring"}) {
        scheduler->CancelNotification(id);
        EXPECT_EQ(package().calls().size(), callsBefore) << id;
    }
}

TEST_F(LocalNotificationsTest, BlankIdsAreIgnored) {
    for (const char* id : {"", " ", "\t \n"}) {
        scheduler->ScheduleNotification(At(id, 2));
        EXPECT_FALSE(scheduler->Contains(id)) << "'" << id << "'";
    }
    EXPECT_TRUE(package().calls().empty());
    EXPECT_TRUE(Events().empty());
}

TEST_F(LocalNotificationsTest, ARecordInThePastGoesToThePlatformButLogsNothingAndIsGoneAtTheNextLookup) {
    scheduler->ScheduleNotification(At("late", -1));
    EXPECT_EQ(package().sends(), 1);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(scheduler->Contains("late"));
}

TEST_F(LocalNotificationsTest, TheEventCarriesBodyIdAndTheTimeAsWholeUnixSeconds) {
    N::Notification n = At("reminder", 3);
    n.UtcWhen = n.UtcWhen.AddMilliseconds(750);
    scheduler->ScheduleNotification(n);
    ASSERT_EQ(analytics->events.size(), 1u);
    const RecordingAnalytics::Record& event = analytics->events[0];
    EXPECT_EQ(event.EventName, "localNotificationScheduled");
    EXPECT_EQ(event.Category, "LocalNotifications");
    EXPECT_EQ(event.Param("Notification"), "Body of reminder");
    EXPECT_EQ(event.Param("NotificationId"), "reminder");
    // 2026-03-02 15:00:00 UTC.
    EXPECT_EQ(event.Param("Time"), "1772463600");
}

TEST_F(LocalNotificationsTest, ImportantNotificationsUseTheDefaultChannelTheOthersTheUnintrusiveOne) {
    scheduler->ScheduleNotification(At("important", 2, true));
    scheduler->ScheduleNotification(At("ordinary", 2, false));
    std::vector<std::string> channels;
    for (const auto& [id, scheduled] : package().pending()) channels.push_back(scheduled.channelId);
    EXPECT_EQ(channels, (std::vector<std::string>{"default", "unintrusive"}));
    const auto& converted = package().pending().begin()->second.notification;
    EXPECT_EQ(converted.smallIcon, "notification_icon_small");
    EXPECT_EQ(converted.largeIcon, "app_icon_vantrel");
    EXPECT_TRUE(converted.shouldAutoCancel);
    EXPECT_TRUE(converted.showTimestamp);
}

TEST_F(LocalNotificationsTest, AThrowingSendIsReportedNotLoggedAsScheduledAndTheRecordStaysPending) {
    package().ThrowOnNextSend();
    scheduler->ScheduleNotification(At("reminder", 2));
    ASSERT_EQ(Events(), (std::vector<std::string>{"clientError"})) << "a refused notification is no scheduled one";
    EXPECT_EQ(analytics->events[0].Param("errorName"), "LocalNotificationsSchedulingException");
    EXPECT_TRUE(analytics->events[0].Param("exception").has_value());
    EXPECT_TRUE(scheduler->Contains("reminder"));
    EXPECT_TRUE(package().pending().empty());

    // Rescheduling it finds the record but no platform notification to update: it is sent anew.
    scheduler->ScheduleNotification(At("reminder", 3));
    EXPECT_EQ(package().pending().size(), 1u);
    EXPECT_EQ(Events(), (std::vector<std::string>{"clientError", "localNotificationScheduled"}));
}

TEST_F(LocalNotificationsTest, ARecordWhoseMappingWasLostReachesThePlatformWhenRescheduled) {
    scheduler->ScheduleNotification(At("reminder", 2));
    VantrelPrefStore::DeleteKey("LocalNotificationsAndroidIds");
    Restart();
    scheduler->ScheduleNotification(At("reminder", 4));
    ASSERT_EQ(package().pending().size(), 1u);
    EXPECT_EQ(package().pending().begin()->second.notification.fireTimeUtcTicks, kNow.AddHours(4).Ticks());
}

}  // namespace local_notifications_test
