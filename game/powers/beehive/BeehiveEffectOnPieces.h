// The bee attack of one honey-ball shot, and the bee-target search it shares with the bee-count prediction.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/FiberRunner.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/board/turn/HitMark.h"
#include "game/powers/beehive/BeehivePorts.h"

#include <memory>
#include <optional>
#include <vector>

namespace board {
class FWPiece;
class GameBoard;
class LevelSession;
class Piece;
class ResolveState;
class TurnLogic;
}  // namespace board

namespace powers {

// The search both the bees and the prediction run, so that the prediction counts what the bees
// then send. Pieces it takes are marked with targettedByBee; the caller decides whether to clear.
class BeeTargetSearch {
public:
    static constexpr float kPreferableDistance = 500.0f;

    // The pieces the hits remove, each once in first-hit order, without the honey ball itself.
    static std::vector<board::FWPiece*> RemovedPieces(const std::vector<board::HitMark>& hits, const board::ResolveState& state);
    // Marks the main piece of every tile that will fall; returns the pieces newly marked.
    static std::vector<board::Piece*> MarkFallingPieces(board::GameBoard& board);
    // Every source's bees in sending order: each piece `multiplier` times, then the first piece
    // `multiplier` more times. Empty for no pieces.
    static std::vector<board::FWPiece*> BeeSources(const std::vector<board::FWPiece*>& pieces, int multiplier);
    // The untaken normal piece of the source's colour a bee flies to; none when the colour has no
    // bee or nothing fits. Does not mark it.
    static board::Piece* FindTarget(board::GameBoard& board, const board::FWPiece& source);
};

// One per honey-ball shot: follows the session's next shot, sends bees from every piece its hits
// remove, schedules the targets' removal inside the same resolve and holds the turn's pan back
// until the bees are home. Keeps itself alive through its subscriptions and routines; the hive
// that started it calls Stop when the level screen goes.
class BeehiveEffectOnPieces : public std::enable_shared_from_this<BeehiveEffectOnPieces> {
public:
    static constexpr float PRE_RESOLVE_DELAY = 0.5f;
    static constexpr float BEE_SPEED = 250.0f;
    // Flight speed of a bee; the camera pans at BEE_SPEED.
    static constexpr float kFlightSpeed = 500.0f;
    static constexpr float kArrivalDistance = 2.3f;

    // None when the session has no turn logic that fires shots. Presenter and camera may be none:
    // the bees then fly unseen, with the same timing.
    static std::shared_ptr<BeehiveEffectOnPieces> Start(board::LevelSession& session, std::shared_ptr<IBeePresenter> bees,
                                                        std::shared_ptr<IBeeCamera> camera);
    ~BeehiveEffectOnPieces();

    // Ends every routine and subscription at once and gives the turn its panning back.
    void Stop();

    void AllHitsApplied(const std::vector<board::HitMark>& allHits);

    // Sources still to choose their target, and targets whose bee is still flying.
    const std::vector<board::FWPiece*>& UniquePieces() const { return uniquePieces; }
    const std::vector<board::Piece*>& Targets() const { return targets; }
    bool IsDone() const { return done_; }

    engine::Vector3 panTarget;
    float maxTargetHeight = 0.0f;
    float topMiddleDifference = 0.0f;
    float maxPanTarget = 0.0f;
    float maxTrackLength = 0.0f;

private:
    BeehiveEffectOnPieces(board::LevelSession& session, board::TurnLogic& turns) : levelSession(session), turns_(turns) {}
    void BeehiveEffect();
    Fibers::Coroutine PreResolveExecute();
    Fibers::Coroutine BeeRoutine(board::FWPiece* source);
    Fibers::Coroutine AfterRoutine();
    void Finish();
    void Unsubscribe();

    board::LevelSession& levelSession;
    board::TurnLogic& turns_;
    std::shared_ptr<IBeePresenter> bees_;
    std::shared_ptr<IBeeCamera> camera_;
    board::ResolveState* resolveState = nullptr;
    std::vector<board::FWPiece*> uniquePieces;
    std::vector<board::Piece*> targets;
    bool done_ = false;
    std::shared_ptr<BeehiveEffectOnPieces> keepAlive_;
    engine::Subscription shotSubscription_;
    engine::Subscription hitsSubscription_;
    // Last, so that its routines end before anything they read.
    Fibers::FiberRunner beeFiberRunner{Fibers::FiberBucket::Update};
};

}  // namespace powers
