// The squid that sits on a bubble, spreads ink, flees when hit and dies; its states, hit reaction and animations.
#pragma once

#include "engine/math/Math.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/turn/HitMark.h"

#include <optional>
#include <string>

namespace board {

// Implemented by the presentation's skeletal-animation component; the squid finds it among its
// object's components. Track 0 only.
// Port: filled by game/presentation/pieces/PieceSkeleton.h (over the effects' SkeletonAnimation); stand-in: tests/game/board/modules/SquidTests.cpp.
class ISquidSkeleton {
public:
    virtual ~ISquidSkeleton() = default;
    // Sets `animation` at once; a loop starts at `loopStart` (0..1) of its length.
    virtual void SetAnimation(const std::string& animation, bool loop, float timeScale, float loopStart) = 0;
    // Queues `animation` looping after the current one (less its mix), starting at `loopStart`.
    virtual void QueueLoop(const std::string& animation, float loopStart) = 0;
};

class SquidPiece : public FWPiece {
    BOARD_PIECE_CLASS(SquidPiece)

public:
    enum class State { Idle = 0, Stunned = 1, DirectHit = 2, ClusterHit = 3, PowerHit = 4, Dead = 5 };

    int TileLayer() const override { return 3; }
    bool IsAttachment() const override { return true; }
    bool IsRotatable() const override { return false; }
    bool PreventFurtherClustering() const override { return true; }
    bool BlockHitsOnPiecesUnderneath() const override { return false; }
    bool CanMoveBySpring() const override { return !IsJumping; }
    // A squid caught by a power is worth more than its own value.
    int PointsForRemoving() const override;

    void SpawnedByBoard(board::Board& board) override;
    // Records the kind of hit; never marks itself: the squid module decides whether it flees or dies.
    void Hit(IHitResolver& resolver) override;
    // The shot prediction ran Hit on this very squid: put back what it was before.
    void PostPredictionCleanup() override;
    void OnSpawned() override;
    void BreakNeighboorChain(Tile, board::Direction, IHitResolver&, int) {}

    // The state the squid's rules act on from now: drops the copy kept for the prediction.
    void CommitState() { beforeHit_.reset(); }

    void StartAnimationAndIdle(const std::string& animation, float timeScale);
    void Jump(float timeScale);
    void Laugh();
    void Dizzy();
    // The flee pose: "Hit" looping, with its sound.
    void PlayHit();
    void Death();

    State CurrentState = State::Idle;
    engine::Vector2 RetreatDir;
    float HitTime = 0.0f;
    bool IsJumping = false;
    // Counts the squid's lives in the pool, so that late animation steps can tell it is still the same squid.
    unsigned spawnCount = 0;
    // The skeleton; taken from the object's components when the object wakes. Not owned.
    ISquidSkeleton* spine = nullptr;

protected:
    void Awake() override;

private:
    struct Snapshot {
        State state;
        engine::Vector2 retreatDir;
        float hitTime;
        bool caughtByPower;
    };
    // Set with the power hit; Death does not change what the squid is worth.
    bool caughtByPower_ = false;
    // What the squid was before the first hit since its state was last committed.
    std::optional<Snapshot> beforeHit_;
};

}  // namespace board
