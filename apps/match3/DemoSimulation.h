// A small match-3 game over the logic library, to show it running: pieces fall into the empty
// cell below, three or more pieces of one colour in a row or column are removed, and spawners
// above the top row drop new pieces in. A player action swaps two neighbouring pieces.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/match3/logic/Board.h"
#include "game/match3/logic/LevelSimulation.h"
#include "game/match3/logic/Random.h"

namespace apps::match3 {

using Match3::Logic::Point;

struct Swap {
    Point at;
    Point direction;  // (1, 0) or (0, 1)
};

// What the last action did.
struct MoveCounts {
    int removed = 0;
    int spawned = 0;
    int removedOfGoal = 0;
};

class DemoSimulation : public Match3::Logic::LevelSimulationBase {
public:
    // Colours the spawned and matched pieces use: Red to Pink.
    static constexpr int kColors = 5;

    explicit DemoSimulation(std::shared_ptr<Match3::Logic::ILevelSimulationEvents> events);

    Match3::Logic::IRandom& Random() override { return random_; }
    Match3::Logic::IAttackSystem* AttackSystem() override { return nullptr; }

    // The action the next Simulate plays at its hit location: a swap in this direction.
    void SetSwapDirection(Point direction) { swapDirection_ = direction; }
    // The first swap, row by row from the top and then rightwards before downwards, that lines
    // up three; none when there is none.
    std::optional<Swap> FindFirstSwap();
    // The board row by row: a colour's number for a piece, '#' for another element, '.' for an
    // empty cell, ' ' where there is no cell.
    std::string Picture() const;
    const MoveCounts& LastMove() const { return lastMove_; }
    int MovesLeft() const { return movesLeft_; }
    int Turns() const { return turnCounter; }

    // Filled by the systems.
    struct Board;
    std::shared_ptr<Board> board;

protected:
    void CreateGameSystems(Match3::Logic::LevelSimulationInitFlags flags) override;
    bool IsNonTemplateComponentsAllowedOnEntity(const std::string&) override { return false; }
    void PreLevelDeserialization(const Match3::Logic::Level& level, Match3::Logic::LevelDifficulty, std::int32_t, int) override;
    void PostLevelDeserialization(const Match3::Logic::Level&, Match3::Logic::LevelDifficulty, std::int32_t, int) override {}
    void HandleSimulationHitLocation(std::optional<Point> hitLocation) override;
    bool AreGameSystemsRunning() override;
    SimulationResult GetResult() override;

private:
    Match3::Logic::Random random_;
    Point swapDirection_{1, 0};
    MoveCounts lastMove_;
    int movesLeft_ = 0;
    std::string goalId_;
    int goalLeft_ = 0;
};

} // namespace apps::match3
