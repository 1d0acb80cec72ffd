// When to predict a shot, the request, the hand-on of its result and the clean-up of the pieces it touched.
#include "game/board/turn/PredictionLogic.h"

#include "game/board/aim/AimInfo.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/ResolveState.h"

#include <algorithm>

namespace board {

// Closes the loop between the two classes: RequestPrediction raises the event, this handler
// simulates the rays, and the callback leads back to HandlePredictionResult. A turn logic that
// keeps the default ResolveShootSimulation never calls back.
void ITurnLogic::InitializePrediction(PredictionLogic& prediction) {
    predictionSubscription_ = prediction.PredictionRequested().Subscribe(
        [this](const std::vector<ShotRay>& aims, const PredictionLogic::ResultCallback& callback) {
            ResolveShootSimulation(aims, callback);
        });
}

// The cannon is held through a handle that is checked before each use, but the session and the
// board are plain references and must outlive this object.
PredictionLogic::PredictionLogic(GameCannon& cannon, LevelSession& session, GameBoard& board)
    : cannon_(&cannon), levelSession(session), gameBoard(board) {
    startedSubscription_ = cannon.AimingStarted().Subscribe([this](AimingState& state) { HandleAimingStarted(state); });
    endedSubscription_ = cannon.AimingEnded().Subscribe([this](AimingState& state) { HandleAimingEnded(state); });
}

// The fiber runs HandleAiming on this object, so it has to stop before the members go.
PredictionLogic::~PredictionLogic() { aimTrackingFiber.Terminate(); }

const AimingState* PredictionLogic::CurrentAimingState() const {
    GameCannon* cannon = cannon_.Get();
    return cannon ? &cannon->CurrentAimingState() : nullptr;
}

// Without a cannon the request still goes out, with an empty list of rays.
void PredictionLogic::RequestPrediction() {
    std::vector<ShotRay> rays;
    if (const AimingState* state = CurrentAimingState())
        for (const AimRay& ray : state->ValidAimRays()) rays.push_back(ShotRay{ray.origin, ray.direction});
    const ResultCallback answer = [this](const std::vector<HitMark>& marks, ResolveState& state) {
        HandlePredictionResult(marks, state);
    };
    predictionRequested_(rays, answer);
}

// Skips the check for a changed destination, so it predicts again even when the aim still ends at
// the same tile.
void PredictionLogic::ForceRequestPrediction() { RequestPrediction(); }

// Tracking starts only when the next piece to shoot is in the allowed list; for other pieces no
// fiber is started and aiming makes no requests.
void PredictionLogic::HandleAimingStarted(AimingState&) {
    const PieceId next = levelSession.GetNextPieceToShoot();
    if (std::find(allowedPredictionPieceTypes.begin(), allowedPredictionPieceTypes.end(), next) ==
        allowedPredictionPieceTypes.end())
        return;
    aimTrackingFiber.Start(HandleAiming());
}

void PredictionLogic::HandleAimingEnded(AimingState&) { aimTrackingFiber.Terminate(); }

// Listeners run first, since the clean-up then acts on the same pieces they may want to read. Both
// must finish within this call, as the marks and the state are valid no longer than that.
void PredictionLogic::HandlePredictionResult(const std::vector<HitMark>& predictedHitMarks, ResolveState& resolveState) {
    predictionRecalculated_(predictedHitMarks, resolveState);
    PostPredictionCleanup(resolveState);
}

void PredictionLogic::PostPredictionCleanup(ResolveState& resolveState) {
    // Cleaning up touches only the pieces, never the state's records.
    resolveState.ForEachRecordedPiece([](Piece* piece, const ResolveState::PieceResolver&) { piece->PostPredictionCleanup(); });
}

// Not a pure query: a true answer also stores the new destination. If the aim's end moves about
// near one empty tile, the first check returns true and later ones false, until another empty tile
// becomes the closest. This spares a full simulation on every step.
bool PredictionLogic::ShouldUpdatePrediction() {
    const AimingState* state = CurrentAimingState();
    // The emptiness test must come before back(), which is undefined on an empty list.
    if (!state || state->Main().collisionPoints.empty()) return false;
    const engine::Vector2 end = state->Main().collisionPoints.back();
    const Tile destination =
        gameBoard.GetClosest(end, gameBoard.TileSize(), [](const Tile& tile) { return tile.Piece() == nullptr; });
    if (destination == Tile::Invalid || destination == cachedDestinationTile) return false;
    cachedDestinationTile = destination;
    return true;
}

// Never ends by itself; it stops when aiming ends or the object is destroyed. The first check
// comes before the first yield, so a prediction need not wait a step.
Fibers::Coroutine PredictionLogic::HandleAiming() {
    for (;;) {
        if (ShouldUpdatePrediction()) RequestPrediction();
        co_yield nullptr;
    }
}

}  // namespace board
