#include "game/levels/RegisterGameLevelsTypes.h"

#include "game/levels/LevelDatabaseCollection.h"

#include "core/reflection/ClassBuilder.h"

namespace levels {

void RegisterGameLevelsTypes(core::reflection::Registry& registry) { LevelDatabaseCollection::Describe(registry); }

void ResetLevelData() {
    LoadedLevelAssets::Reset();
    ILevelDatabaseCollection::Reset();
    runtime::util::SingleInstance<LevelDatabaseCollection>::ResetInstance();
}

}  // namespace levels
