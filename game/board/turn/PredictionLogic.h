// Decides while the player aims when the shot's outcome must be predicted again, asks for it and hands it on.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/board/grid/Tile.h"
#include "game/board/pieces/PieceId.h"
#include "game/board/turn/HitMark.h"
#include "game/board/turn/ITurnLogic.h"

#include <functional>
#include <optional>
#include <vector>

namespace board {

class AimingState;
class GameBoard;
class GameCannon;
class LevelSession;
class ResolveState;

// Owned by its level session; the board outlives it. The cannon belongs to the level screen and
// is held by handle: once it is gone nothing is tracked and requests carry no rays. The tracking
// coroutine runs on aimTrackingFiber (stepped by the fiber controller once per frame) and dies
// with this object. Requests are answered within the event call.
class PredictionLogic {
public:
    // (marks of the simulated shot, its resolve state before the reset); valid during the call.
    using ResultCallback = std::function<void(const std::vector<HitMark>&, ResolveState&)>;

    PredictionLogic(GameCannon& cannon, LevelSession& levelSession, GameBoard& gameBoard);
    ~PredictionLogic();
    PredictionLogic(const PredictionLogic&) = delete;
    PredictionLogic& operator=(const PredictionLogic&) = delete;

    // Simulate these rays and answer through the callback (the turn logic's shot simulation).
    engine::EventView<const std::vector<ShotRay>&, const ResultCallback&> PredictionRequested() { return predictionRequested_; }
    engine::EventView<const std::vector<HitMark>&, ResolveState&> PredictionRecalculated() { return predictionRecalculated_; }

    void AddAllowedPieceType(PieceId pieceType) { allowedPredictionPieceTypes.push_back(std::move(pieceType)); }
    // Requests at once, whatever the landing tile; the cache is left as it is.
    void ForceRequestPrediction();
    void HandleAimingStarted(AimingState& state);
    void HandleAimingEnded(AimingState& state);
    void HandlePredictionResult(const std::vector<HitMark>& predictedHitMarks, ResolveState& resolveState);
    // Lets every piece the simulation touched undo what its hit code left on it.
    static void PostPredictionCleanup(ResolveState& resolveState);
    // True when the free tile at the end of the main aim's path differs from the last one predicted.
    bool ShouldUpdatePrediction();

    bool IsTracking() const { return !aimTrackingFiber.IsTerminated(); }
    const std::vector<PieceId>& AllowedPredictionPieceTypes() const { return allowedPredictionPieceTypes; }

    Tile cachedDestinationTile = Tile::Invalid;

private:
    Fibers::Coroutine HandleAiming();
    void RequestPrediction();
    const AimingState* CurrentAimingState() const;

    engine::Ref<GameCannon> cannon_;
    LevelSession& levelSession;
    GameBoard& gameBoard;
    std::vector<PieceId> allowedPredictionPieceTypes;
    engine::Event<const std::vector<ShotRay>&, const ResultCallback&> predictionRequested_;
    engine::Event<const std::vector<HitMark>&, ResolveState&> predictionRecalculated_;
    engine::Subscription startedSubscription_, endedSubscription_;
    // Last, so that the tracking coroutine goes before anything it reads.
    Fibers::Fiber aimTrackingFiber{Fibers::FiberBucket::Update};
};

}  // namespace board
