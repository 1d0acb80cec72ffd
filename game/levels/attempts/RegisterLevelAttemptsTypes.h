// The registration function of the level_attempts library.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

// The record's interface, then its stored object.
void RegisterLevelAttemptsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
