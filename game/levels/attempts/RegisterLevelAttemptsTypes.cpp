/*
 * Registers the attempt record's interface and then, through its own Describe, the stored data
 * object with the reflection registry passed in.
 */
#include "game/levels/attempts/RegisterLevelAttemptsTypes.h"

#include "core/reflection/Registry.h"
#include "game/levels/attempts/UncompletedLevelAttempts.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

void RegisterLevelAttemptsTypes(core::reflection::Registry& registry) {
    registry.Interface<IUncompletedLevelAttempts>();
    UncompletedLevelAttemptData::Describe(registry);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
