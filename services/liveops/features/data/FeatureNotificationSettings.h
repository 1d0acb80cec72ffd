// The expiry-notification part of a feature's configuration section.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"

namespace VantrelModules::FeatureManager {

class FeatureNotificationSettings {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureNotificationSettings";
    static void Describe(core::reflection::Registry& registry);

    // The configured times while notifications are enabled, else a new empty list.
    std::vector<std::int32_t> GetNotificationTimes() const {
        return NotificationsEnabled ? NotificationTimes : std::vector<std::int32_t>{};
    }

    bool NotificationsEnabled = false;            // "NotificationsEnabled"
    std::vector<std::int32_t> NotificationTimes;  // "NotificationTimes": seconds before the end of the active duration
};

}  // namespace VantrelModules::FeatureManager
