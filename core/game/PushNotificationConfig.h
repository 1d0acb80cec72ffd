// The configuration section "PushNotificationConfig".
#pragma once

#include <string_view>

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace game {

// Carries one level threshold, 0 in a fresh object, and registers it under the section's name.
struct PushNotificationConfig {
    static constexpr std::string_view QualifiedName = "Game.PushNotificationConfig";
    static void Describe(core::reflection::Registry& registry) {
        Vantrel::RegisterConfigSection<PushNotificationConfig>(registry, "PushNotificationConfig")
            .BUBBLES_JSON_PROPERTY(PushNotificationConfig, LevelRequiredForRegistration);
    }

    // Being virtual, this keeps the struct from being an aggregate, so it cannot be filled with a
    // braced list of values.
    virtual ~PushNotificationConfig() = default;
    int LevelRequiredForRegistration = 0;
};

}  // namespace game
