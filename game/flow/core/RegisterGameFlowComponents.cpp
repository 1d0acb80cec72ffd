/*
 * Hands the registry to the scripted start view, which registers its own class and template
 * fields.
 */
#include "game/flow/core/RegisterGameFlowComponents.h"

#include "game/flow/core/ScriptedLevelStartView.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

void RegisterGameFlowComponents(engine::ComponentRegistry& registry) { ScriptedLevelStartView::Register(registry); }

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
