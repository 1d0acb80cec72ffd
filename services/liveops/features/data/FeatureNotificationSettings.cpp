/*
 * Registers FeatureNotificationSettings with the reflection registry, giving it a default
 * constructor and two JSON properties, the enabled flag and the list of times.
 */
#include "services/liveops/features/data/FeatureNotificationSettings.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::FeatureManager {

void FeatureNotificationSettings::Describe(core::reflection::Registry& registry) {
    registry.Class<FeatureNotificationSettings>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(FeatureNotificationSettings, NotificationsEnabled)
        .BUBBLES_JSON_PROPERTY(FeatureNotificationSettings, NotificationTimes);
}

}  // namespace VantrelModules::FeatureManager
