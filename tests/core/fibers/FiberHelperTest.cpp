// FiberHelper: timing of the combinators and waits, early termination and the stop flag.
#include "core/fibers/FiberHelper.h"

#include "core/fibers/Fiber.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <gtest/gtest.h>

namespace Fibers {
namespace {

using testing::FakeEnvironment;
using testing::Trace;
using Events = std::vector<std::string>;

// Takes n + 1 advances to finish, as the last one runs past the loop: Yields(1) ends in its second
// step, Yields(3) in its fourth.
Coroutine Yields(int n, int* advances = nullptr) {
    for (int k = 0; k < n; ++k) {
        if (advances) ++*advances;
        co_yield nullptr;
    }
    if (advances) ++*advances;
}

// The step (counted from 1) in which a Manual fiber running `c` ends; 0 when it runs past `limit`.
int StepsToFinish(FakeEnvironment& env, Coroutine c, int limit = 20) {
    // Building a Manual fiber does not step it, so the count starts with the first Step() below.
    Fiber f(std::move(c), FiberBucket::Manual);
    for (int step = 1; step <= limit; ++step) {
        env.NextFrame();
        if (!f.Step()) return step;
    }
    return 0;
}

// Moves the coroutines in one by one, because a braced initializer list would copy its elements.
std::vector<Coroutine> List(Coroutine a, Coroutine b) {
    std::vector<Coroutine> v;
    v.push_back(std::move(a));
    v.push_back(std::move(b));
    return v;
}

TEST(FiberHelperTest, CombinatorsAndWaitsEndInTheStepsTheirRulesGive) {
    FakeEnvironment env;
    env.deltaTime = 0.05f;
    struct Case {
        const char* name;
        // A factory, so that every case gets a new coroutine at the moment it is run.
        std::function<Coroutine()> make;
        int endsInStep;
    };
    // A parallel run ends one step after its last child: Yields(3) ends in step 4, the parent in
    // 5, and an empty one in 2. A serial run has no such extra step: the first Yields(1) ends in
    // step 2, where the second begins, and that one ends in 3. Waits do not count the step that
    // enters them, so 0.1 at 0.05 per frame ends in step 3, and three frames end in step 4.
    const Case cases[] = {
        {"parallel 1 and 3", [] { return FiberHelper::RunParallel(List(Yields(1), Yields(3))); }, 5},
        {"parallel array", [] { return FiberHelper::RunParallel(Yields(1), Yields(3)); }, 5},
        {"compound", [] { return FiberHelper::Compound(Yields(3), Yields(1)); }, 5},
        {"parallel empty", [] { return FiberHelper::RunParallel(std::vector<Coroutine>{}); }, 2},
        {"serial 1 and 1", [] { return FiberHelper::RunSerial(List(Yields(1), Yields(1))); }, 3},
        {"serial array", [] { return FiberHelper::Combine(Yields(1), Yields(1)); }, 3},
        {"serial empty", [] { return FiberHelper::RunSerial(std::vector<Coroutine>{}); }, 1},
        {"wait 0.1", [] { return FiberHelper::Wait(0.1f); }, 3},
        {"wait 0", [] { return FiberHelper::Wait(0.0f); }, 1},
        {"wait negative", [] { return FiberHelper::Wait(-1.0f); }, 1},
        {"frames 0", [] { return FiberHelper::WaitForFrames(0); }, 1},
        {"frames 3", [] { return FiberHelper::WaitForFrames(3); }, 4},
        {"while false", [] { return FiberHelper::RunWhile(Yields(5), [] { return false; }); }, 1},
        {"while true", [] { return FiberHelper::RunWhile(Yields(2), [] { return true; }); }, 3},
        {"delayed 0", [] { return FiberHelper::RunDelayed(0.0f, [] {}); }, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(StepsToFinish(env, c.make()), c.endsInStep) << c.name;
}

TEST(FiberHelperTest, ParallelChildrenAreFirstAdvancedInTheEnteringStep) {
    FakeEnvironment env;
    int a = 0, b = 0;
    Fiber f(FiberHelper::RunParallel(List(Yields(1, &a), Yields(3, &b))), FiberBucket::Manual);
    f.Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

// In the second step `a` makes its final advance and `b` its first, so no frame is lost between
// the children.
TEST(FiberHelperTest, SerialStartsTheNextChildInTheStepThePreviousEnds) {
    FakeEnvironment env;
    int a = 0, b = 0;
    Fiber f(FiberHelper::RunSerial(List(Yields(1, &a), Yields(1, &b))), FiberBucket::Manual);
    f.Step();
    EXPECT_EQ(b, 0);  // a body starts only when its turn comes
    f.Step();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

Coroutine Steps(Trace* t, std::string name, int yields) {
    for (int k = 0; k < yields; ++k) {
        (*t)(name + std::to_string(k));
        co_yield nullptr;
    }
    (*t)(name + " end");
}

// Each row of the expected events is one step. "c" ends in the first step and "b" in the second,
// and "d" behind them must neither miss a turn nor get two.
TEST(FiberHelperTest, ParallelKeepsSteppingTheRunningChildrenInTheirOrderAfterOthersEnd) {
    FakeEnvironment env;
    Trace t;
    std::vector<Coroutine> children;
    children.push_back(Steps(&t, "a", 3));
    children.push_back(Steps(&t, "b", 1));
    children.push_back(Steps(&t, "c", 0));
    children.push_back(Steps(&t, "d", 2));
    Fiber f(FiberHelper::RunParallel(std::move(children)), FiberBucket::Manual);
    // Counts the steps that return true. "a" ends in the fourth, and the fifth ends the parent and
    // returns false.
    int steps = 0;
    while (f.Step()) ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(t.events, (Events{"a0", "b0", "c end", "d0",  //
                                "a1", "b end", "d1",        //
                                "a2", "d end",              //
                                "a end"}));
}

// The handlers exist only after the first advance, which passes both handler yields and goes on to
// the loop.
Coroutine Child(Trace* t, std::string name, int yields) {
    co_yield OnExit{t->Add(name + " exit")};
    co_yield OnTerminate{t->Add(name + " terminate")};
    for (int k = 0; k < yields; ++k) co_yield nullptr;
}

TEST(FiberHelperTest, TerminatingTheParentTerminatesUnfinishedChildrenInOrder) {
    FakeEnvironment env;
    for (bool parallel : {true, false}) {
        Trace t;
        std::vector<Coroutine> children;
        children.push_back(Child(&t, "a", 5));
        children.push_back(Child(&t, "b", 0));
        children.push_back(Child(&t, "c", 5));
        Fiber f(parallel ? FiberHelper::RunParallel(std::move(children)) : FiberHelper::RunSerial(std::move(children)),
                FiberBucket::Manual);
        f.Step();
        f.Step();
        // Drops whatever the two steps recorded, for instance from "b" finishing in the parallel
        // run, so that just the events of Terminate() are compared.
        t.events.clear();
        f.Terminate();
        // In series only "a" has started; "c" was never advanced, so it has no handlers yet.
        const Events expected = parallel ? Events{"a exit", "a terminate", "c exit", "c terminate"}
                                         : Events{"a exit", "a terminate"};
        EXPECT_EQ(t.events, expected) << parallel;
    }
}

TEST(FiberHelperTest, ChildThatTerminatesTheParallelParentEndsTheWalkWithTheOthersTerminated) {
    FakeEnvironment env;
    Trace t;
    Fiber* outer = nullptr;
    // Takes the address of the pointer, because the stopper is created before the fiber it has to
    // stop. The pointer is set before the first Step and read in the second.
    auto stopper = [](Fiber** f, Trace* t) -> Coroutine {
        co_yield nullptr;
        (*t)("stop");
        (*f)->Terminate();
        (*t)("stopper goes on");
        co_yield nullptr;
        (*t)("stopper resumed");
    };
    std::vector<Coroutine> children;
    children.push_back(Child(&t, "a", 5));
    children.push_back(stopper(&outer, &t));
    children.push_back(Child(&t, "c", 5));
    Fiber f(FiberHelper::RunParallel(std::move(children)), FiberBucket::Manual);
    outer = &f;
    EXPECT_TRUE(f.Step());
    // The stopper is itself running when it terminates its parent, so it continues to its next
    // yield, after the handlers of "a" and "c" have run. The step then reports the end, and
    // "stopper resumed" must never appear.
    EXPECT_FALSE(f.Step());
    EXPECT_TRUE(f.IsTerminated());
    EXPECT_FALSE(f.Step());
    // "c" is not advanced after the stop: its handlers run once, from the termination.
    EXPECT_EQ(t.events, (Events{"stop", "a exit", "a terminate", "c exit", "c terminate", "stopper goes on"}));
}

// The exception comes out of Step() with its own type. The events are compared after Terminate(),
// by which time each handler of the sibling must have run exactly once.
TEST(FiberHelperTest, ChildFaultPassesOutAndTerminationStopsTheOthers) {
    FakeEnvironment env;
    Trace t;
    auto failing = []() -> Coroutine {
        co_yield nullptr;
        throw std::runtime_error("child");
    };
    Fiber f(FiberHelper::RunParallel(List(failing(), Child(&t, "other", 5))), FiberBucket::Manual);
    f.Step();
    EXPECT_THROW(f.Step(), std::runtime_error);
    f.Terminate();
    EXPECT_EQ(t.events, (Events{"other exit", "other terminate"}));
}

TEST(FiberHelperTest, StopOnMouseDownEndsWaitsWhileTheButtonIsHeld) {
    FakeEnvironment env;
    env.buttonHeld = true;
    EXPECT_EQ(StepsToFinish(env, FiberHelper::Wait(10.0f, WaitFlag::StopOnMouseDown)), 1);
    EXPECT_EQ(StepsToFinish(env, FiberHelper::WaitForFrames(10, WaitFlag::StopOnMouseDown)), 1);
    EXPECT_EQ(StepsToFinish(env, FiberHelper::WaitForRealtime(10.0f, WaitFlag::StopOnMouseDown)), 1);
    // Without the flag the held button has no effect: two frames plus the entering step make 3.
    EXPECT_EQ(StepsToFinish(env, FiberHelper::WaitForFrames(2)), 3);
}

TEST(FiberHelperTest, RealTimeWaitIgnoresTheTimeScaleAndScaledWaitDoesNot) {
    FakeEnvironment env;
    env.deltaTime = 0.0f;  // paused
    env.unscaledDeltaTime = 0.25f;
    EXPECT_EQ(StepsToFinish(env, FiberHelper::WaitForRealtime(0.5f)), 3);
    // With a delta of 0 the scaled wait makes no progress, so the helper gives up after its 20
    // steps and returns 0.
    EXPECT_EQ(StepsToFinish(env, FiberHelper::Wait(0.5f)), 0);
}

// The first step enters the wait and the next two add 0.25 each, reaching 0.5 in the third. The
// call is made in that same step, which also ends the fiber.
TEST(FiberHelperTest, DelayedCallRunsInTheStepTheWaitEnds) {
    FakeEnvironment env;
    env.deltaTime = 0.25f;
    int calls = 0;
    Fiber f(FiberHelper::RunDelayed(0.5f, [&] { ++calls; }), FiberBucket::Manual);
    f.Step();
    f.Step();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(f.Step());
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Fibers
