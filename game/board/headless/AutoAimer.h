// The automatic player's aim: a fan of angles tried with the silent shot simulation.
#pragma once

#include "engine/math/Math.h"
#include "game/board/grid/TileSet.h"
#include "game/board/pieces/MatchFlag.h"

#include <utility>
#include <vector>

namespace board {

class GameBoard;
class LevelSession;
class ResolveState;
class TurnLogic;

// Picks the angle that would remove the most pieces (pops and drops); ties go to the landing
// beside the most pieces of the shot's colour, then to the angle nearest straight up. The
// session, its board and turn logic outlive the aimer; main thread only.
class AutoAimer {
public:
    AutoAimer(LevelSession& session, GameBoard& board, TurnLogic& turn);

    // Angles the aimer tries, in degrees.
    static const std::vector<float>& AimFan();
    // The best angle of the fan for a shot from the muzzle (board space).
    float ChooseAngle(engine::Vector2 muzzle);

private:
    struct Score {
        int removed = 0;
        int sameColourNeighbours = 0;
        bool landed = false;
    };
    // The score of the shot the turn logic's landing probe traced last.
    Score SimulateProbed(const MatchFlag& colour);
    // What the simulated shot whose state this is would remove, and where it lands.
    void ScoreSimulation(ResolveState& state, const MatchFlag& colour, Score& score);
    // The pieces on the board as it stands that no chain of occupied tiles, the removed ones left
    // out, holds to the top row; `reached` gets the tiles that are held.
    int CountHanging(const TileSet& removed, TileSet& reached);
    // The same for a simulated shot that removes no main piece and lands on landedTile (-1: does
    // not land), from the count before the fan; false when it must be counted afresh.
    bool HangingWithoutRemovals(int landedTile, int& hanging);
    // The same for a simulated shot that removes the main pieces of removedList_; false when it
    // must be counted afresh.
    bool HangingAfterRemovals(int landedTile, int& hanging);

    // The sets and lists of the choices, kept per thread from one aimer to the next (the
    // players make an aimer a shot, and a set's first use clears a table for the whole grid).
    // Each choice empties what it uses before it reads it.
    struct Scratch;
    static Scratch& ThreadScratch();
    AutoAimer(LevelSession& session, GameBoard& board, TurnLogic& turn, Scratch& scratch);

    LevelSession& session_;
    GameBoard& board_;
    TurnLogic& turn_;
    // Per simulated shot: the tiles whose main piece it would remove, and the tiles still hanging
    // from the top without them.
    TileSet& removedTiles_;
    std::vector<int>& removedList_;
    TileSet& reachedTiles_;
    // The walk of the groups a removal may have cut off: tiles seen, tiles found held, the group
    // walked and its tiles still to walk (a heap, topmost first).
    TileSet& floodSeen_;
    TileSet& floodHeld_;
    std::vector<int>& floodGroup_;
    std::vector<int>& floodFrontier_;
    // The board before the fan: tiles held to the top, tiles hanging, and the pieces on those.
    TileSet& reachedBefore_;
    TileSet& hangingTilesBefore_;
    int hangingBefore_ = 0;
    std::vector<int>& reach_;
    // The fan's scores by landing tile (-1: no landing): angles that land alike score alike, so
    // each landing is simulated once.
    std::vector<std::pair<int, Score>>& scoredLandings_;
    // The rest, read through the scratch itself: its landing neighbourhoods are of a class nested
    // in TurnLogic, which this header only declares.
    Scratch& scratch_;
};

}  // namespace board
