// The registration function of the game_flow_analytics library.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

// The mission-event bases, then the level events (name, category and base of each).
void RegisterGameFlowAnalyticsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
