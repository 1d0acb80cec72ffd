/*
 * Describes the collection and the system builder to a reflection registry, and clears the run's
 * shared level state, emptying the database class registry by assigning a fresh one in place.
 */
#include "game/levels/RegisterGameLevelsTypes.h"

#include "game/levels/LevelDatabaseCollection.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"

namespace levels {

void RegisterGameLevelsTypes(core::reflection::Registry& registry) {
    LevelDatabaseCollection::Describe(registry);
    LevelDatabaseSystemBuilder::Describe(registry);
}

void ResetLevelData() {
    LoadedLevelAssets::Reset();
    LevelDatabaseSystemBuilder::DatabaseClasses() = LevelDatabaseClassRegistry();
    ILevelDatabaseCollection::Reset();
    runtime::util::SingleInstance<LevelDatabaseCollection>::ResetInstance();
}

}  // namespace levels
