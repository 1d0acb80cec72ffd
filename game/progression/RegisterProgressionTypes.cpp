/*
 * Enters the progression library's reflected types, saved-state descriptors and level database
 * class into registries the caller passes in, keeping no state of its own.
 */
#include "game/progression/RegisterProgressionTypes.h"

#include "core/reflection/Registry.h"
#include "game/progression/gates/GateSystemBuilder.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "game/progression/mainlevels/MainLevelsSystemBuilder.h"
#include "services/sync/settings/SettingsRegistry.h"

namespace VantrelModules::PuzzleGame {

void RegisterProgressionTypes(core::reflection::Registry& registry) {
    Gates::GateRewardsInfo::Describe(registry);
    Gates::GateConfig::Describe(registry);
    Gates::GateManager::Describe(registry);
    Gates::GateSystemBuilder::Describe(registry);
    MainLevels::MainProgressionManager::Describe(registry);
    MainLevels::MainLevelsSystemBuilder::Describe(registry);
}

void RegisterProgressionSettings(Vantrel::SettingsRegistry& settings) {
    settings.Replace(Gates::GatePersistableState::Descriptor());
    settings.Replace(MainLevels::MainProgressionPersistableState::Descriptor());
    // Main progression has two states, persistable and public, each with its own descriptor;
    // dropping either call would leave that state's raw holder in place.
    settings.Replace(MainLevels::MainProgressionPublicState::Descriptor());
}

// Forwarding lets callers register the database through this header alone, without including the
// main level one.
void RegisterProgressionLevelDatabases(levels::LevelDatabaseClassRegistry& databases) { MainLevels::RegisterMainLevelDatabase(databases); }

}  // namespace VantrelModules::PuzzleGame
