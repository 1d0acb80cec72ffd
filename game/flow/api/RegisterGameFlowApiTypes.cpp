// The registration function of the game_flow_api library.
#include "game/flow/api/RegisterGameFlowApiTypes.h"

#include "core/reflection/Registry.h"
#include "game/flow/api/PlayFlowValues.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

void RegisterGameFlowApiTypes(core::reflection::Registry& registry) { BoosterAmount::Describe(registry); }

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
