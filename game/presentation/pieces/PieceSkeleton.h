// PieceSkeleton: the skeleton animation of a board piece, the board's skeleton ports over the
// presentation's SkeletonAnimation.
#pragma once

#include "game/board/modules/SquidPiece.h"
#include "game/board/pieces/ISkeletonLoop.h"
#include "game/board/pieces/PiecePresentation.h"
#include "game/presentation/effects/SkeletonAnimation.h"

#include <memory>
#include <string>
#include <string_view>

namespace piecepresentation {

// A SkeletonAnimation that the pieces find among their components: the frogs of the power pieces
// loop on it, goal kittens and dimmed pieces tint it and seek its track 0, the squid sets and
// queues its animations. Every call drives track 0; before the skeleton is valid they do nothing.
class PieceSkeleton : public effects::SkeletonAnimation,
                      public board::ISkeletonLoop,
                      public board::ISkeletonTint,
                      public board::ISquidSkeleton {
public:
    static constexpr std::string_view ClassName = "PieceSkeleton";

    // The routine holds the skeleton by handle and ends at once when it is gone, when the
    // animation is unknown or when either loop event is missing (after the play from the event).
    Fibers::Coroutine AnimateLoop(std::string animation, std::string fromEvent, std::string loopStartEvent,
                                  std::string loopEndEvent) override;

    void SetSkeletonColor(engine::Color color) override;
    bool Track0Playing() const override;
    float Track0EndTime() const override;
    void SetTrack0Time(float seconds) override;

    // An unknown animation leaves the track as it was. The engine's tracks do not mix, so a
    // queued loop starts when the current entry ends.
    void SetAnimation(const std::string& animation, bool loop, float timeScale, float loopStart) override;
    void QueueLoop(const std::string& animation, float loopStart) override;

protected:
    // Before the update's _UpdateLocal handlers, so that they see the jump made. Asked every
    // update, and mostly no loop is queued: that is answered here, without taking a hold.
    void StepBeforeApply() override {
        if (!queuedLoop_.expired()) JumpQueuedLoop();
    }

private:
    std::shared_ptr<engine::TrackEntry> Track0() const;
    // A queued loop jumps to its start point in the update in which it takes over track 0.
    void JumpQueuedLoop();

    std::weak_ptr<engine::TrackEntry> queuedLoop_;
    float queuedLoopOffset_ = 0.0f;
};

}  // namespace piecepresentation
