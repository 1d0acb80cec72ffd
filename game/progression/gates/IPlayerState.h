// What the gates read of the player's standing on the main map.
#pragma once

#include <string_view>

namespace VantrelModules::PuzzleGame::Gates {

// Port: filled by game/progression/mainlevels/MainProgressionPlayerState.h (over the main
// progression) and by the game's own player state (game/boot/glue/PuzzleGameImplementation.h); stand-in:
// tests/game/progression/ProgressionFakes.h (FakePlayerState).
class IPlayerState {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.IPlayerState";
    virtual ~IPlayerState() = default;
    // The main map's farthest unlocked dot index.
    virtual int FarthestUnlockedLevelIndex() const = 0;
};

}  // namespace VantrelModules::PuzzleGame::Gates
