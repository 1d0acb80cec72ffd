// The registration functions of the progression library.
#pragma once

#include "core/reflection/fwd.h"

namespace levels {
class LevelDatabaseClassRegistry;
}
namespace Vantrel {
class SettingsRegistry;
}

namespace VantrelModules::PuzzleGame {

// The gate configuration, the managers and the two builders, in that order (ItemAmount comes
// with core_game's registration).
void RegisterProgressionTypes(core::reflection::Registry& registry);
// Puts "gm", "le" and "lePublic" in place of their raw holders, keeping their positions; call it
// before the store is made.
void RegisterProgressionSettings(Vantrel::SettingsRegistry& settings);
// The main map's database class.
void RegisterProgressionLevelDatabases(levels::LevelDatabaseClassRegistry& databases);

}  // namespace VantrelModules::PuzzleGame
