// The automatic player's aim: each angle of the fan scored by what its simulated shot would remove.
#include "game/board/headless/AutoAimer.h"

#include "game/board/aim/Trajectory.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/PredictionLogic.h"
#include "game/board/turn/ResolveState.h"
#include "game/board/turn/TurnLogic.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace board {

struct AutoAimer::Scratch {
    TileSet removedTiles;
    std::vector<int> removedList;
    TileSet reachedTiles;
    TileSet floodSeen;
    TileSet floodHeld;
    std::vector<int> floodGroup;
    std::vector<int> floodFrontier;
    TileSet reachedBefore;
    TileSet hangingTilesBefore;
    std::vector<int> reach;
    std::vector<std::pair<int, Score>> scoredLandings;
    // The free tiles around the pieces the fan's probes run into.
    TurnLogic::LandingNeighbourhoods landingNeighbourhoods;
};

AutoAimer::Scratch& AutoAimer::ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

AutoAimer::AutoAimer(LevelSession& session, GameBoard& board, TurnLogic& turn)
    : AutoAimer(session, board, turn, ThreadScratch()) {}

AutoAimer::AutoAimer(LevelSession& session, GameBoard& board, TurnLogic& turn, Scratch& scratch)
    : session_(session),
      board_(board),
      turn_(turn),
      removedTiles_(scratch.removedTiles),
      removedList_(scratch.removedList),
      reachedTiles_(scratch.reachedTiles),
      floodSeen_(scratch.floodSeen),
      floodHeld_(scratch.floodHeld),
      floodGroup_(scratch.floodGroup),
      floodFrontier_(scratch.floodFrontier),
      reachedBefore_(scratch.reachedBefore),
      hangingTilesBefore_(scratch.hangingTilesBefore),
      reach_(scratch.reach),
      scoredLandings_(scratch.scoredLandings),
      scratch_(scratch) {}

const std::vector<float>& AutoAimer::AimFan() {
    static const std::vector<float> fan = [] {
        std::vector<float> angles;
        for (int step = 0; step <= 100; ++step) angles.push_back(15.0f + 1.5f * static_cast<float>(step));
        return angles;
    }();
    return fan;
}

AutoAimer::Score AutoAimer::SimulateProbed(const MatchFlag& colour) {
    struct Shot {
        Score score;
        const MatchFlag* colour;
    } shot{Score(), &colour};
    // Two pointers fit the callback's own storage: a simulated shot allocates no closure.
    turn_.ResolveProbedSimulation(
        [this, &shot](const std::vector<HitMark>&, ResolveState& state) { ScoreSimulation(state, *shot.colour, shot.score); });
    return shot.score;
}

void AutoAimer::ScoreSimulation(ResolveState& state, const MatchFlag& colour, Score& score) {
    GameBoard& board = board_;
    removedTiles_.clear();
    removedList_.clear();
    reachedTiles_.clear();
    // Every piece on the board that the shot would remove counts; a main piece takes its tile
    // out of the board. Only pieces the simulation touched can be marked.
    state.ForEachRecordedPiece([&](Piece* p, const ResolveState::PieceResolver& resolver) {
        if (!(resolver.ReplacementId() == PieceId::Empty)) return;
        const int index = p->TileIndex();
        const PieceList* pieces = board.GetPiecesAtTileIndex(index);
        if (!pieces || std::find(pieces->begin(), pieces->end(), p) == pieces->end()) return;
        ++score.removed;
        if (p == board.GetPieceFromTile(index) && removedTiles_.insert(index)) removedList_.push_back(index);
    });
    // What would hang on nothing once those are gone.
    int hanging = 0;
    const int landedTile = state.newPiecePerTile.empty() ? -1 : state.newPiecePerTile.front().first.Index;
    const bool counted =
        state.newPiecePerTile.size() <= 1 &&
        (removedTiles_.empty() ? HangingWithoutRemovals(landedTile, hanging) : HangingAfterRemovals(landedTile, hanging));
    if (!counted) hanging = CountHanging(removedTiles_, reachedTiles_);
    score.removed += hanging;
    if (!state.newPiecePerTile.empty()) {
        score.landed = true;
        for (const Tile& n : state.newPiecePerTile.front().first.GetNeighbours())
            if (const Piece* p = n.Piece(); p && !colour.IsEmpty() && p->MatchFlag() == colour) ++score.sameColourNeighbours;
    }
    // The simulation ran the real pieces' hit code: the pieces it touched drop what it left on
    // them, as after the game's own prediction. Pieces it did not touch keep their state: a lock
    // that fired in an earlier real turn must not fire again.
    PredictionLogic::PostPredictionCleanup(state);
}

int AutoAimer::CountHanging(const TileSet& removed, TileSet& reached) {
    GameBoard& board = board_;
    // Reach out from the top row past the removed tiles; the rest hangs on nothing.
    reached.clear();
    reach_.clear();
    board.ForEachOccupiedTile([&](int index, const PieceList&) {
        if (!removed.contains(index) && board.TileIndexIsAtTop(index) && reached.insert(index)) reach_.push_back(index);
    });
    // Reached first: most neighbours are, and they need no look at the board.
    for (std::size_t k = 0; k < reach_.size(); ++k)
        for (int n : board.GetTile(reach_[k]).GetNeighbourIndexes())
            if (!reached.contains(n) && !removed.contains(n) && board.IsTileOccupied(n)) {
                reached.insert(n);
                reach_.push_back(n);
            }
    int hanging = 0;
    board.ForEachOccupiedTile([&](int index, const PieceList& pieces) {
        if (!removed.contains(index) && !reached.contains(index)) hanging += static_cast<int>(pieces.size());
    });
    return hanging;
}

bool AutoAimer::HangingWithoutRemovals(int landedTile, int& hanging) {
    // Without a landing the board is the one the fan started from.
    if (landedTile < 0) {
        hanging = hangingBefore_;
        return true;
    }
    // The landing tile was empty before, so it only adds itself and may join what it touches: the
    // count stays as before unless it touches a hanging group (then count again).
    if (reachedBefore_.contains(landedTile) || hangingTilesBefore_.contains(landedTile)) return false;
    bool held = board_.TileIndexIsAtTop(landedTile);
    for (int n : board_.GetTile(landedTile).GetNeighbourIndexes()) {
        if (hangingTilesBefore_.contains(n)) return false;
        held = held || reachedBefore_.contains(n);
    }
    const PieceList* landed = board_.GetPiecesAtTileIndex(landedTile);
    hanging = hangingBefore_ + (held || !landed ? 0 : static_cast<int>(landed->size()));
    return true;
}

bool AutoAimer::HangingAfterRemovals(int landedTile, int& hanging) {
    // A landing that stays and touches a group that hung before may hold it up: count afresh.
    const bool landingStays = landedTile >= 0 && !removedTiles_.contains(landedTile);
    if (landingStays) {
        if (reachedBefore_.contains(landedTile) || hangingTilesBefore_.contains(landedTile)) return false;
        for (int n : board_.GetTile(landedTile).GetNeighbourIndexes())
            if (hangingTilesBefore_.contains(n)) return false;
    }
    // Otherwise what hung before still hangs but for the removed tiles, and what was held falls
    // only where it lost its hold: in a group, without a top row tile, beside a removed tile or
    // holding the landing. Those groups are walked from there, topmost tile first, so a group
    // that is held is left as soon as it meets the top or a tile found held before.
    hanging = hangingBefore_;
    floodSeen_.clear();
    floodHeld_.clear();
    const auto piecesAt = [&](int index) {
        const PieceList* pieces = board_.GetPiecesAtTileIndex(index);
        return pieces ? static_cast<int>(pieces->size()) : 0;
    };
    // Only tiles held before and the landing can lose their hold: a group that hung before
    // touches neither.
    const int stayingLanding = landingStays ? landedTile : -1;
    const auto canFall = [&](int index) {
        return (index == stayingLanding || reachedBefore_.contains(index)) && !removedTiles_.contains(index);
    };
    const auto walk = [&](int seed) {
        if (!canFall(seed) || !floodSeen_.insert(seed)) return;
        floodGroup_.clear();
        floodFrontier_.assign(1, seed);
        bool held = false;
        while (!floodFrontier_.empty() && !held) {
            std::pop_heap(floodFrontier_.begin(), floodFrontier_.end(), std::greater<>());
            const int index = floodFrontier_.back();
            floodFrontier_.pop_back();
            floodGroup_.push_back(index);
            held = board_.TileIndexIsAtTop(index);
            for (int n : board_.GetTile(index).GetNeighbourIndexes()) {
                if (held) break;
                if (!canFall(n)) continue;
                held = floodHeld_.contains(n);
                if (!held && floodSeen_.insert(n)) {
                    floodFrontier_.push_back(n);
                    std::push_heap(floodFrontier_.begin(), floodFrontier_.end(), std::greater<>());
                }
            }
        }
        if (held) {
            for (int index : floodGroup_) floodHeld_.insert(index);
            for (int index : floodFrontier_) floodHeld_.insert(index);
        } else {
            for (int index : floodGroup_) hanging += piecesAt(index);
        }
    };
    for (int removed : removedList_)
        if (hangingTilesBefore_.contains(removed)) hanging -= piecesAt(removed);
    for (int removed : removedList_)
        for (int n : board_.GetTile(removed).GetNeighbourIndexes()) walk(n);
    if (landingStays) walk(landedTile);
    return true;
}

float AutoAimer::ChooseAngle(engine::Vector2 muzzle) {
    // What hangs on nothing before any shot: most simulated shots remove nothing, and their
    // count follows from this one.
    removedTiles_.clear();
    hangingBefore_ = CountHanging(removedTiles_, reachedBefore_);
    hangingTilesBefore_.clear();
    board_.ForEachOccupiedTile([&](int index, const PieceList&) {
        if (!reachedBefore_.contains(index)) hangingTilesBefore_.insert(index);
    });

    // Each simulated shot leaves the board and the queue as they were, and traces its path
    // before its own piece lands: a new landing is simulated on the path its probe traced.
    const MatchFlag colour = session_.GetNextPieceToShoot().MatchFlag();
    TrajectoryObstacles obstacles(board_);
    float best = 90.0f;
    Score bestScore;
    bool any = false;
    scoredLandings_.clear();
    TurnLogic::LandingNeighbourhoods& neighbourhoods = scratch_.landingNeighbourhoods;
    neighbourhoods.Clear();
    for (float angle : AimFan()) {
        const float radians = angle * 0.017453292f;
        const ShotRay ray{muzzle, engine::Vector2(std::cos(radians), std::sin(radians))};
        const int landing = turn_.SimulatedLandingTile(ray, &obstacles, &neighbourhoods);
        auto scored = std::find_if(scoredLandings_.begin(), scoredLandings_.end(),
                                   [&](const auto& entry) { return entry.first == landing; });
        if (scored == scoredLandings_.end())
            scored = scoredLandings_.insert(scoredLandings_.end(), {landing, SimulateProbed(colour)});
        const Score& s = scored->second;
        const auto key = [](const Score& x, float a) {
            return std::make_tuple(x.landed, x.removed, x.sameColourNeighbours, -std::fabs(a - 90.0f));
        };
        if (!any || key(s, angle) > key(bestScore, best)) {
            best = angle;
            bestScore = s;
            any = true;
        }
    }
    // The board stands as before the fan: the aim line drawn next needs not trace over new ones.
    Trajectory::KeepObstacles(board_, std::move(obstacles));
    return best;
}

}  // namespace board
