/*
 * Decides which balls move between slots and computes where a flying ball is, from nothing but the
 * arguments. A plan is built first from a snapshot of the queue; the height and curve flag of its
 * flights are then what the position function needs at each step.
 */
#include "game/presentation/level/queue/BallQueueRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ballqueue {
namespace {

SlotFlight Arc(QueuePiece piece, Slot from, Slot to) { return SlotFlight{piece, from, to, kArcHeight, true}; }
SlotFlight Dip(QueuePiece piece, Slot from, Slot to) { return SlotFlight{piece, from, to, kDipHeight, true}; }
SlotFlight Straight(QueuePiece piece, Slot from, Slot to) { return SlotFlight{piece, from, to, 0.0f, false}; }

}  // namespace

QueueAnimationPlan PlanQueueAnimation(const QueueFacts& facts) {
    QueueAnimationPlan plan;
    auto& flights = plan.flights;
    // With one ball left no flight lands in either queue slot, so both are listed for clearing.
    if (facts.ballsLeft == 1) {
        if (facts.queueShowsBall) flights.push_back(Arc(QueuePiece::Next, Slot::Queue, Slot::Main));
        plan.clearedAtOnce = {Slot::Queue, Slot::SecondQueue};
        return plan;
    }
    plan.swapSound = true;
    flights.push_back(Arc(QueuePiece::Next, Slot::Queue, Slot::Main));
    if (!facts.tripleQueue) {
        flights.push_back(facts.mainWasEmpty ? Straight(QueuePiece::Queued, Slot::Hidden, Slot::Queue)
                                             : Dip(QueuePiece::Queued, Slot::Main, Slot::Queue));
    } else if (facts.ballsLeft > 2) {
        flights.push_back(Straight(QueuePiece::Queued, Slot::SecondQueue, Slot::Queue));
        flights.push_back(facts.mainWasEmpty ? Straight(QueuePiece::SecondQueued, Slot::Hidden, Slot::SecondQueue)
                                             : Dip(QueuePiece::SecondQueued, Slot::Main, Slot::SecondQueue));
    } else if (facts.secondQueueShowsBall) {
        // Two balls left: the second queue's ball moves up and nothing takes its place, so that
        // slot needs clearing.
        flights.push_back(Straight(QueuePiece::Queued, Slot::SecondQueue, Slot::Queue));
        plan.clearedAtOnce = {Slot::SecondQueue};
    } else {
        flights.push_back(Dip(QueuePiece::Queued, Slot::Main, Slot::Queue));
    }
    return plan;
}

engine::Vector3 SlotFlightPosition(const SlotEnd& source, const SlotEnd& dest, float t, bool sineCurve, float height,
                                   bool shieldActive) {
    const float a = engine::Mathf::Clamp01(t);
    float x = engine::Mathf::LerpUnclamped(source.anchor.x, dest.anchor.x, a);
    float y = engine::Mathf::LerpUnclamped(source.anchor.y, dest.anchor.y, a);
    if (sineCurve) {
        constexpr float pi = std::numbers::pi_v<float>;
        // At t = 0.5 an arc of 70 stands 70 above the line, or 35 with the shield. A dip of -30 is
        // deepest at t = 1/3; past 2/3 the sine turns negative and max keeps y on the line.
        if (height > 0.0f)
            y += std::sin(pi * t) * height * (shieldActive ? 0.5f : 1.0f);
        else
            y += std::max(std::sin(1.5f * pi * t), 0.0f) * height;
    }
    // Depth jumps from the source's to the destination's instead of blending, a quarter of the way
    // in for a shielded arc.
    const float switchPoint = height > 0.0f && shieldActive ? 0.25f : 0.5f;
    const float z = t < switchPoint ? source.anchor.z - source.offsetZ : dest.anchor.z - dest.offsetZ;
    return engine::Vector3(x, y, z);
}

}  // namespace ballqueue
