/*
 * Adds the level improvement, beehive and seagull configuration sections to the given registry by
 * calling each one's Describe in turn.
 */
#include "game/board/RegisterGameplayTypes.h"

#include "game/board/modules/Seagull.h"
#include "game/board/setup/LevelImprovementConfig.h"
#include "game/powers/beehive/BeehiveConfig.h"

namespace board {

void RegisterGameplayTypes(core::reflection::Registry& registry) {
    LevelImprovementConfig::Describe(registry);
    powers::BeehiveConfig::Describe(registry);
    SeagullConfig::Describe(registry);
}

}  // namespace board
