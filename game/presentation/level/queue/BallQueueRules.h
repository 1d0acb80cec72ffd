// The ball-queue view's rules, apart from the scene: which balls fly from which slot to which
// when a move is prepared or the player swaps, and where a flying ball is at a point of its way.
#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace ballqueue {

enum class Slot { Main = 0, Queue = 1, SecondQueue = 2, Hidden = 3, Special = 4 };
// Which of the queue's pieces a flight carries.
enum class QueuePiece { Next = 0, Queued = 1, SecondQueued = 2, Special = 3 };

constexpr float kSlotFlightSeconds = 0.4f;
constexpr float kArcHeight = 70.0f;
constexpr float kDipHeight = -30.0f;

struct SlotFlight {
    QueuePiece piece;
    Slot from;
    Slot to;
    float height = 0.0f;  // above 0 an arc, below 0 a dip, 0 a straight line
    bool sineCurve = false;

    friend bool operator==(const SlotFlight&, const SlotFlight&) = default;
};

struct QueueAnimationPlan {
    bool swapSound = false;
    std::vector<SlotFlight> flights;
    std::vector<Slot> clearedAtOnce;
};

struct QueueFacts {
    int ballsLeft = 0;
    bool tripleQueue = false;
    bool mainWasEmpty = false;  // after a prepared move; false after a swap
    bool queueShowsBall = false;
    bool secondQueueShowsBall = false;
};

// The flights of one queue animation. The last ball flies without the swap sound.
QueueAnimationPlan PlanQueueAnimation(const QueueFacts& facts);

struct SlotEnd {
    engine::Vector3 anchor;  // the slot's anchor, world space
    float offsetZ = 0.0f;    // how far toward the camera (negative z) the ball sits
};
// The ball's world position at curve value t of a flight from `source` to `dest`. An arc is
// halved while the shield is active; a dip goes down during the first two thirds only.
engine::Vector3 SlotFlightPosition(const SlotEnd& source, const SlotEnd& dest, float t, bool sineCurve, float height,
                                   bool shieldActive);

}  // namespace ballqueue
