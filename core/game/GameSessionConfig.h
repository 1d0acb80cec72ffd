// The configuration section "GameSessionConfig": how long a pause must be to begin a new session.
#pragma once

#include <string_view>

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace game {

struct GameSessionConfig {
    static constexpr std::string_view QualifiedName = "Game.GameSessionConfig";
    static void Describe(core::reflection::Registry& registry) {
        Vantrel::RegisterConfigSection<GameSessionConfig>(registry, "GameSessionConfig")
            .BUBBLES_JSON_PROPERTY(GameSessionConfig, PlayPauseForNewSession);
    }

    virtual ~GameSessionConfig() = default;
    int PlayPauseForNewSession = 0;  // seconds
};

}  // namespace game
