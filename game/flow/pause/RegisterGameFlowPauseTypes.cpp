/*
 * Forwards to each type's own Describe: the builder goes into the reflection registry, the two
 * views and the display into the engine's component registry, which are filled by separate calls.
 */
#include "game/flow/pause/RegisterGameFlowPauseTypes.h"

#include "game/flow/pause/LoseLiveConsequence.h"
#include "game/flow/pause/PauseMenuView.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

void RegisterGameFlowPauseTypes(core::reflection::Registry& registry) { LoseLiveConsequenceSystemBuilder::Describe(registry); }

void RegisterGameFlowPauseComponents(engine::ComponentRegistry& registry) {
    PauseMenuView::Describe(registry);
    QuitLevelView::Describe(registry);
    LoseLiveConsequenceDisplay::Describe(registry);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
