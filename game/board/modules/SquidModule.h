// The squids' turn rule: ink spread at every turn's end, retreat to inked bubbles when hit, death when there is nowhere to go.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/FiberRunner.h"
#include "engine/scene/Event.h"
#include "game/board/grid/Direction.h"
#include "game/board/grid/Tile.h"
#include "game/board/modules/LogicModule.h"
#include "game/board/pieces/MatchFlag.h"
#include "game/board/turn/TurnLogic.h"

#include <array>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace engine {
class Transform;
}

namespace board {

class SquidPiece;

// Owned by the turn logic; the session and its board outlive it. The resolve state is the
// current turn's: kept from ShotFired until the turn completes, so nothing reads it afterwards.
class SquidModule : public LogicModule {
public:
    // Downward first.
    static const std::array<Direction, 6> sortedDirections;

    ~SquidModule() override;
    void Begin(LevelSession& session) override;
    void TurnCompleted(LevelSession& session) override;
    void End(LevelSession& session) override;

    void FindSquidsAtBoard();
    // The inked bubbles that survive the current shot and hold no squid.
    std::vector<Tile> GetValidRetreatTiles() const;
    bool IsTileAvailableForRetreat(const Tile& tile) const;
    // True when the squid dies; it is then off the board and out of the list's care.
    bool Retreat(SquidPiece& squid, std::vector<Tile>& retreatTiles);
    // Tile::Invalid when no retreat tile lies within four coordinate steps.
    Tile FindRetreatTile(const SquidPiece& squid, const std::vector<Tile>& retreatTiles) const;
    Tile FindTileToInk(const Tile& origin, int depth, std::unordered_set<int>& tilesTried) const;
    static bool CanTileBeInked(const Tile& tile);
    void SpreadInk(SquidPiece& squid, float delay);

    std::vector<SquidPiece*> squidPieces;
    Fibers::FiberRunner runner{Fibers::FiberBucket::Update};
    LevelSession* session = nullptr;
    ResolveState* resolveState = nullptr;
    // Fills the spawned "DriftingPoints" effect with its text and colour (the presentation's part).
    std::function<void(engine::Transform& effect, int points, MatchFlag color)> showPoints;

private:
    void OnHitsMarked();
    void OnPieceCleared(FWPiece* piece);
    void OnForceRetreat(FWPiece* piece);
    void Drop(const FWPiece* piece);
    // Removes a dying squid through the shot's resolver (its points reach the session and the
    // pool gets it back once the death has played); without a shot, no points, and the pool
    // gets it back when the death ends.
    void Kill(SquidPiece& squid);
    void Unsubscribe();

    class TurnLogic* turn_ = nullptr;
    // True while the shot's hits are being decided: a death then goes through the shot's resolver.
    bool resolveInProgress_ = false;
    engine::Subscriptions turnSubscriptions_;
};

}  // namespace board
