// The registrations of the pause menu, the quit dialog and the lose-a-life consequence.
#pragma once

#include "core/reflection/fwd.h"

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

// The lose-a-life plugin, its system and builder; call after the play flow's, the level's and the
// quit consequences' types, whose interfaces the builder's constructor names.
void RegisterGameFlowPauseTypes(core::reflection::Registry& registry);
// The two views and the lose-a-life panel, under their class names; call after the toolkit's and
// the quit consequences' components.
void RegisterGameFlowPauseComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
