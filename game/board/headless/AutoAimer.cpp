// The automatic player's aim: each angle of the fan scored by what its simulated shot would remove.
#include "game/board/headless/AutoAimer.h"

#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/ResolveState.h"
#include "game/board/turn/TurnLogic.h"

#include <cmath>
#include <tuple>
#include <unordered_set>

namespace board {

AutoAimer::AutoAimer(LevelSession& session, GameBoard& board, TurnLogic& turn)
    : session_(session), board_(board), turn_(turn) {}

std::vector<float> AutoAimer::AimFan() {
    std::vector<float> fan;
    for (int step = 0; step <= 100; ++step) fan.push_back(15.0f + 1.5f * static_cast<float>(step));
    return fan;
}

AutoAimer::Score AutoAimer::Simulate(engine::Vector2 muzzle, float angleDegrees) {
    Score score;
    const float radians = angleDegrees * 0.017453292f;
    const ShotRay ray{muzzle, engine::Vector2(std::cos(radians), std::sin(radians))};
    const MatchFlag colour = session_.GetNextPieceToShoot().MatchFlag();
    turn_.ResolveShootSimulation({ray}, [&](const std::vector<HitMark>&, ResolveState& state) {
        GameBoard& board = board_;
        std::unordered_set<int> removedTiles;
        board.ForEachOccupiedTile([&](int index, const PieceList& pieces) {
            for (const Piece* p : pieces)
                if (state.IsPieceMarkedForRemoval(p)) {
                    ++score.removed;
                    if (p == board.GetPieceFromTile(index)) removedTiles.insert(index);
                }
        });
        // What would hang on nothing once those are gone: reach out from the top row.
        std::vector<int> reach;
        std::unordered_set<int> seen;
        board.ForEachOccupiedTile([&](int index, const PieceList&) {
            if (!removedTiles.count(index) && board.TileIndexIsAtTop(index) && seen.insert(index).second) reach.push_back(index);
        });
        for (std::size_t k = 0; k < reach.size(); ++k)
            for (int n : board.GetTile(reach[k]).GetOccupiedNeighbourIndexes())
                if (!removedTiles.count(n) && seen.insert(n).second) reach.push_back(n);
        board.ForEachOccupiedTile([&](int index, const PieceList& pieces) {
            if (!removedTiles.count(index) && !seen.count(index)) score.removed += static_cast<int>(pieces.size());
        });
        if (!state.newPiecePerTile.empty()) {
            score.landed = true;
            for (const Tile& n : state.newPiecePerTile.front().first.GetNeighbours())
                if (const Piece* p = n.Piece(); p && !colour.IsEmpty() && p->MatchFlag() == colour) ++score.sameColourNeighbours;
        }
    });
    // The simulation ran the real pieces' hit code: let them drop what it left on them.
    for (Piece* p : board_.GetAllPiecesOnBoard()) p->PostPredictionCleanup();
    return score;
}

float AutoAimer::ChooseAngle(engine::Vector2 muzzle) {
    float best = 90.0f;
    Score bestScore;
    bool any = false;
    for (float angle : AimFan()) {
        const Score s = Simulate(muzzle, angle);
        const auto key = [](const Score& x, float a) {
            return std::make_tuple(x.landed, x.removed, x.sameColourNeighbours, -std::fabs(a - 90.0f));
        };
        if (!any || key(s, angle) > key(bestScore, best)) {
            best = angle;
            bestScore = s;
            any = true;
        }
    }
    return best;
}

}  // namespace board
