// The local-notification records: the pending notification as callers hand it over, the enabled
// flag, and the platform id each notification was given, with their stored JSON forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/util/time/DateTime.h"

namespace VantrelModules::Notifications {

// One pending notification; one per id. Stored as {"utcWhen", "title", "subtitle", "body",
// "isImportant", "badgeCount", "id"}.
struct Notification {
    Notification() = default;
    explicit Notification(std::string id) : Id(std::move(id)) {}

    runtime::util::DateTime UtcWhen;
    std::string Title;
    std::string Subtitle;  // not shown on Android
    std::string Body;
    bool IsImportant = false;  // chooses the "default" channel over "unintrusive"
    std::int32_t BadgeCount = 1;  // not shown on Android
    std::string Id;
};

// Stored as {"notificationsAreEnabled"}.
struct PersistentSettings {
    bool NotificationsAreEnabled = false;
};

// Which platform notification a notification id became. Stored as {"id", "androidId", "fireTime"}.
struct PersistentAndroidNotification {
    std::string Id;
    std::int32_t AndroidId = 0;
    runtime::util::DateTime FireTime;
};

// Seconds since 1970-01-01 of a UTC date.
double UnixSeconds(const runtime::util::DateTime& utc);

}  // namespace VantrelModules::Notifications

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<std::vector<VantrelModules::Notifications::Notification>> {
    static std::string Encode(const std::vector<VantrelModules::Notifications::Notification>& data);
    static std::optional<std::vector<VantrelModules::Notifications::Notification>> Decode(const std::string& text);
};

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::Notifications::PersistentSettings> {
    static std::string Encode(const VantrelModules::Notifications::PersistentSettings& data);
    static std::optional<VantrelModules::Notifications::PersistentSettings> Decode(const std::string& text);
};

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<std::vector<VantrelModules::Notifications::PersistentAndroidNotification>> {
    static std::string Encode(const std::vector<VantrelModules::Notifications::PersistentAndroidNotification>& data);
    static std::optional<std::vector<VantrelModules::Notifications::PersistentAndroidNotification>> Decode(const std::string& text);
};
