// A static bridge to the maker's notifications plug-in on Android. Off Android every call does
// nothing. The game's local notifications go through the notification module instead.
#pragma once

#include <cstdint>
#include <string>

namespace Fablewick {

class AndroidNotifications {
public:
    // The plug-in's platform class, a setting; this is its default.
    static constexpr const char* kDefaultPluginClassName = "com.vantrel.android.notifications.NotificationsPlugin";
    static void SetPluginClassName(std::string className);
    static const std::string& PluginClassName();

    // The plug-in's id of the scheduled notification; -1 off Android or without the plug-in.
    static int ScheduleNotification(std::int64_t secondsFromNow, const std::string& subtitle, const std::string& tickerText);
    static void CancelNotification(int id);
    static void UpdateNotification(int id, std::int64_t secondsFromNow, const std::string& subtitle, const std::string& tickerText);
};

}  // namespace Fablewick
