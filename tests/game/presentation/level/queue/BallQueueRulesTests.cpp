// The ball-queue view's rules: which balls fly where on a prepared move or a swap, and the path
// of a flying ball (arcs over, dips under, the shield's lower arc).
#include "game/presentation/level/queue/BallQueueRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace ballqueue {
namespace {

using engine::Vector3;

// Checks two functions by tables: PlanQueueAnimation turns facts about the queue into flights,
// slots to empty at once and a swap sound, and SlotFlightPosition gives a ball's place at a moment
// of a flight. No scene or session is needed, as inputs and results are plain values. The flights
// planned in the first test carry a height and a flag of the kind the second test feeds to the
// position function.
TEST(QueueAnimation, FlightsFollowTheBallsLeftAndTheTripleQueue) {
    const SlotFlight nextArcs{QueuePiece::Next, Slot::Queue, Slot::Main, 70.0f, true};
    struct Case {
        const char* name;
        QueueFacts facts;
        bool sound;
        std::vector<SlotFlight> flights;
        std::vector<Slot> cleared;
    };
    // The sound stays off with one ball left and is on in the other cases. Flights are compared in
    // order, so a plan must list the next ball's flight first.
    const Case cases[] = {
        {"last ball", {1, false, true, true, false}, false, {nextArcs}, {Slot::Queue, Slot::SecondQueue}},
        {"last ball, queue empty", {1, true, true, false, false}, false, {}, {Slot::Queue, Slot::SecondQueue}},
        {"prepared move", {5, false, true, true, false}, true,
         {nextArcs, {QueuePiece::Queued, Slot::Hidden, Slot::Queue, 0.0f, false}}, {}},
        {"swap: the old main ball dips under", {5, false, false, true, false}, true,
         {nextArcs, {QueuePiece::Queued, Slot::Main, Slot::Queue, -30.0f, true}}, {}},
        {"triple queue, prepared move", {4, true, true, true, true}, true,
         {nextArcs, {QueuePiece::Queued, Slot::SecondQueue, Slot::Queue, 0.0f, false},
          {QueuePiece::SecondQueued, Slot::Hidden, Slot::SecondQueue, 0.0f, false}}, {}},
        {"triple queue, swap", {4, true, false, true, true}, true,
         {nextArcs, {QueuePiece::Queued, Slot::SecondQueue, Slot::Queue, 0.0f, false},
          {QueuePiece::SecondQueued, Slot::Main, Slot::SecondQueue, -30.0f, true}}, {}},
        {"triple queue, two left, third shown", {2, true, true, true, true}, true,
         {nextArcs, {QueuePiece::Queued, Slot::SecondQueue, Slot::Queue, 0.0f, false}}, {Slot::SecondQueue}},
        {"triple queue, two left, no third", {2, true, false, true, false}, true,
         {nextArcs, {QueuePiece::Queued, Slot::Main, Slot::Queue, -30.0f, true}}, {}},
    };
    for (const Case& c : cases) {
        const QueueAnimationPlan plan = PlanQueueAnimation(c.facts);
        EXPECT_EQ(plan.swapSound, c.sound) << c.name;
        EXPECT_EQ(plan.flights, c.flights) << c.name;
        EXPECT_EQ(plan.clearedAtOnce, c.cleared) << c.name;
    }
}

// Height follows a sine. An arc spans the whole flight, so 70 is reached at t = 0.5. A dip runs
// one and a half times as fast: -30 at t = 1/3, back on the line at 2/3 and straight from there,
// hence y = 0 at 0.8.
TEST(SlotFlight, ArcsOverDipsUnderAndSwitchesDepthHalfWay) {
    const SlotEnd queue{Vector3(0.0f, 0.0f, 0.0f), 2.0f};
    // A ball's depth is the slot's z less its offset: 0 - 2 = -2 at the queue, 10 - 4 = 6 at the
    // main slot.
    const SlotEnd main{Vector3(100.0f, 0.0f, 10.0f), 4.0f};
    struct Case {
        const char* name;
        float t;
        float height;
        bool sine;
        bool shield;
        Vector3 expected;
    };
    const Case cases[] = {
        {"start", 0.0f, 70.0f, true, false, {0.0f, 0.0f, -2.0f}},
        {"top of the arc", 0.5f, 70.0f, true, false, {50.0f, 70.0f, 6.0f}},
        {"arc under the shield is halved", 0.5f, 70.0f, true, true, {50.0f, 35.0f, 6.0f}},
        {"shield switches depth early", 0.3f, 70.0f, true, true, {30.0f, 35.0f * 0.80901699f, 6.0f}},
        {"bottom of the dip", 1.0f / 3.0f, -30.0f, true, false, {100.0f / 3.0f, -30.0f, -2.0f}},
        {"after the dip, straight", 0.8f, -30.0f, true, false, {80.0f, 0.0f, 6.0f}},
        {"straight", 0.5f, 0.0f, false, false, {50.0f, 0.0f, 6.0f}},
        {"end", 1.0f, 70.0f, true, false, {100.0f, 0.0f, 6.0f}},
    };
    for (const Case& c : cases) {
        const Vector3 p = SlotFlightPosition(queue, main, c.t, c.sine, c.height, c.shield);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.name;
        // Depth jumps from one end's value to the other's instead of blending, so it can be
        // compared closely.
        EXPECT_FLOAT_EQ(p.z, c.expected.z) << c.name;
    }
}

}  // namespace
}  // namespace ballqueue
