// The composed boot's notifications: the push manager is published in the repository and gives
// device registration its player id, and the feature manager's reminders reach the Android
// package through the local notifications, also those asked for before registration.
#include "core/bootstrap/ManagerRepository.h"
#include "game/boot/NotificationAdapters.h"
#include "game/notifications/LocalNotificationScheduler.h"
#include "platform/android/LocalNotificationsPackage.h"
#include "platform/push/PushSdk.h"
#include "services/notifications/local/RecordingScheduler.h"
#include "services/analytics/module/VantrelAnalyticsModule.h"
#include "services/device/bridges/ActivityManager.h"
#include "tests/game/boot/BootGameRun.h"

#include <gtest/gtest.h>

namespace notifications_boot_test {

namespace FM = VantrelModules::FeatureManager;
namespace LN = VantrelModules::Notifications;
using VantrelModules::Foundation::ManagerRepository;

TEST(NotificationsBootTest, ThePushManagerAndTheLocalNotificationsStandBehindTheEarlierPorts) {
    boot_test::TempFolder prefs{"notifications"};
    boot_test::GameRun run(prefs.path);
    platform::push::PushSdk::ForRun().script.permission = platform::push::Permission::Authorized;
    platform::push::PushSdk::ForRun().script.subscription = platform::push::SubscriptionState{"player-42", true, "token", false};
    Fablewick::Boot* boot = run.Open();
    ASSERT_NE(boot, nullptr);
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");

    auto push = ManagerRepository::Get<LN::IPushNotification>();
    EXPECT_TRUE(push->IsRegisteredForNotifications());
    EXPECT_FALSE(platform::push::PushSdk::ForRun().initializedAppId().empty()) << "initialised with the build's app id";
    EXPECT_EQ(boot_test::Composed<Fablewick::PushPlayerIdForDeviceRegistration>(*boot)->GetPlayerId(), "player-42");
    // "registeredForPush" goes to the run's analytics module, which knows the event.
    ASSERT_NE(VantrelModules::Analytics::Module::VantrelAnalytics::Instance(), nullptr);
    EXPECT_NO_THROW(platform::push::PushSdk::ForRun().ChangePermission(platform::push::Permission::Authorized));
    EXPECT_NE(boot_test::Composed<Fablewick::Notifications::ILocalNotificationScheduler>(*boot), nullptr);

    FM::Notification reminder("featureEnds");
    reminder.UtcWhen = runtime::util::DateTime::UtcNow().AddDays(1);
    reminder.Body = "The event ends soon";
    // Logged "localNotificationScheduled" through the composed analytics module as well.
    EXPECT_NO_THROW(boot_test::Composed<Fablewick::FeatureNotificationScheduler>(*boot)->ScheduleNotification(reminder));
    bool reached = false;
    for (const auto& [id, scheduled] : platform::android::LocalNotificationsPackage::ForRun().pending())
        reached = reached || scheduled.notification.text == "The event ends soon";
    EXPECT_TRUE(reached);

    // The come-back reminder lives for the run: a resume schedules it.
    VantrelModules::DeviceUtils::ActivityManager::onResume();
    int comeBack = 0;
    for (const auto& [id, scheduled] : platform::android::LocalNotificationsPackage::ForRun().pending())
        comeBack += scheduled.channelId == "unintrusive" && scheduled.notification.text != "The event ends soon";
    EXPECT_EQ(comeBack, 1);
}

TEST(FeatureNotificationSchedulerTest, WhatIsAskedBeforeTheAttachmentIsHandedOnInOrderThenCallsGoStraightThrough) {
    Fablewick::FeatureNotificationScheduler adapter;
    adapter.ScheduleNotification(FM::Notification("a"));
    adapter.CancelNotification("b");
    auto local = std::make_shared<LN::RecordingScheduler>();
    adapter.Attach(local);
    EXPECT_EQ(local->calls, (std::vector<std::string>{"schedule a", "cancel b"}));
    EXPECT_EQ(local->scheduled.at(0).BadgeCount, 1) << "a new record's badge count is 1";
    adapter.CancelNotification("c");
    EXPECT_EQ(local->calls.back(), "cancel c");
}

}  // namespace notifications_boot_test
