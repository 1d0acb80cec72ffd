// The registration function of the game_levels library, and the reset of its state for the run.
#pragma once

namespace core::reflection {
class Registry;
}

namespace levels {

void RegisterGameLevelsTypes(core::reflection::Registry& registry);

// Forgets the run's loaded level assets, the database classes added for composition and its
// collection (the collection's owner keeps the object itself), so that a test or a new game
// starts clean.
void ResetLevelData();

}  // namespace levels
