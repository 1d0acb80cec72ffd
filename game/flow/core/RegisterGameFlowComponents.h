// The components of the play flow that templates name.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

// ScriptedLevelStartView, the scripted start dialog a test's template may carry.
void RegisterGameFlowComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
