// The turn pipeline as the level session drives it: shots in, cleared pieces and completed turns out.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/board/turn/HitMark.h"

#include <functional>
#include <vector>

namespace board {

class FWPiece;
class GameBoard;
class PredictionLogic;
class ResolveState;

// One ray of a shot, in board space.
struct ShotRay {
    engine::Vector2 origin;
    engine::Vector2 direction;
};

// Owned by its level session, which the turn logic must not outlive. The session subscribes to
// the events in Initialize; the turn logic raises them on its own fiber.
class ITurnLogic {
public:
    virtual ~ITurnLogic() = default;

    // (piece, points to give, the hit that removed it), for every piece as its removal ends.
    engine::EventView<FWPiece*, int, const HitMark&> PieceCleared() { return pieceCleared_; }
    // Raised at the end of every turn, before the shot's finished callback runs.
    engine::EventView<> TurnCompleted() { return turnCompleted_; }
    // Raises PieceCleared for a piece removed outside the turn's own resolve state (what falls
    // in the aftermath of a session without the turn pipeline), so it is paid like a turn's.
    void ReportPieceCleared(FWPiece* piece, int points, const HitMark& hit) { pieceCleared_(piece, points, hit); }
    // Run after the board panned at the end of a turn; empty when nobody set it.
    std::function<Fibers::Coroutine()> PanningToBottomCompleted;

    // 1, growing by 1 after each turn that cleared a cluster or used a power.
    virtual int StreakMultiplier() const = 0;
    virtual void SetBoard(GameBoard* board) = 0;
    // Runs the turn; `finished` is called once when the shot's coroutine exits.
    virtual void Shoot(std::vector<ShotRay> rays, std::function<void()> finished) = 0;
    // Starts the turn modules.
    virtual void Initialize() = 0;
    virtual void Destroy() = 0;
    virtual bool FloatersAreAnimating() const = 0;

    // (marks of a simulated shot, its resolve state before the reset); valid during the call.
    using SimulationCallback = std::function<void(const std::vector<HitMark>&, ResolveState&)>;
    // Plays the rays through silently and answers through the callback; without a pipeline there
    // is nothing to predict and no answer comes.
    virtual void ResolveShootSimulation(const std::vector<ShotRay>& aims, const SimulationCallback& callback) {
        (void)aims;
        (void)callback;
    }
    // Answers the prediction's requests with ResolveShootSimulation while both live.
    void InitializePrediction(PredictionLogic& prediction);

protected:
    // Raised by the implementation.
    engine::Event<FWPiece*, int, const HitMark&> pieceCleared_;
    engine::Event<> turnCompleted_;

private:
    engine::Subscription predictionSubscription_;
};

}  // namespace board
