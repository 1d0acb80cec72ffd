// The shared secret of the game's build, read as the game reads it: a test's own game web service
// signs with it, so that the game it serves registers and signs in.
#pragma once

#include <string>

#include "core/reflection/Constants.h"
#include "engine/scene/Engine.h"

namespace e2e {

inline std::string GameSharedSecret() {
    engine::Engine engine;
    Constants::LoadSettings(BUBBLES_DATA_DIR);
    return Constants::SHARED_GAME_SECRET;
}

}  // namespace e2e
