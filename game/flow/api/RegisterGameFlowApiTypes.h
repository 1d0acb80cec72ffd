// The type-registry entries of the play-flow interfaces.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

// BoosterAmount (its JSON form).
void RegisterGameFlowApiTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
