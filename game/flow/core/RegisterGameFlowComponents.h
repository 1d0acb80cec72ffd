// The components of the play flow that templates name.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

// ScriptedLevelStartView (the component of "LevelPlaying/LevelStartView").
void RegisterGameFlowComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
