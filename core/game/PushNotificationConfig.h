// The configuration section "PushNotificationConfig".
#pragma once

namespace game {

struct PushNotificationConfig {
    virtual ~PushNotificationConfig() = default;
    int LevelRequiredForRegistration = 0;
};

}  // namespace game
