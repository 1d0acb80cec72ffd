// IMainLevels: how far the player has come on the main map, for the modules that take it at
// construction (season pass, endless offer, live-version and notification prompts).
#pragma once

#include <string_view>

namespace VantrelModules::PuzzleGames::GameCore {

// Port: filled by game/boot/glue (MainLevels, built by MainLevelsAdaptorSystemBuilder); stand-in: none, tests use the real one.
class IMainLevels {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.GameCore.IMainLevels";
    virtual ~IMainLevels() = default;
    // Never below 0.
    virtual int GetFarthestUnlockedLevelIndex() = 0;
    // The number players see for the level at that position of the main map's stub list; -1 for a
    // position outside the list, or while the main map has no database.
    virtual int GetHumanNumberFromLevelIndex(int levelIndex) = 0;
    // The highest playable dot index.
    virtual int MaxAvailableLevel() = 0;
};

}  // namespace VantrelModules::PuzzleGames::GameCore
