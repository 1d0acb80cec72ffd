// How hard a level is played: the level databases tell it per level, and level assets carry it.
#pragma once

namespace levels {

enum class LevelDifficulty : int { Unspecified = 0, Normal = 1, Hard = 2 };

}  // namespace levels
