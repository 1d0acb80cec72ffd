// Hook lists: order, frames taken, registration during and before a run, removal keys, breaking out.
#include "game/screens/flows/hooks/HookList.h"

#include "core/fibers/Fiber.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace screens {
namespace {

using Fibers::Coroutine;
using Fibers::EnumeratorResult;
using Fibers::testing::Trace;
using Events = std::vector<std::string>;

// The name is taken by value because the coroutine may run long after the caller's string is gone.
// The trace is only pointed to and must outlive it. With 0 frames the end is recorded in the first
// step.
Coroutine WaitFrames(Trace* t, std::string name, int frames) {
    for (int k = 0; k < frames; ++k) co_yield nullptr;
    (*t)(name + " done");
}

// A feature with a hook member: records its call, then waits `frames` frames, or returns no
// coroutine at all; as a breakable hook it may set the holder.
struct Feature {
    Trace* t;
    std::string name;
    int frames = 0;
    bool returnsNone = false;
    bool breaks = false;

    // Not a coroutine itself, so the call is recorded at the moment the list makes it, and the
    // waiting starts when the returned coroutine is run. With returnsNone the list gets an empty
    // coroutine, a case of its own.
    Coroutine Hook(int value) {
        (*t)(name + " " + std::to_string(value));
        if (returnsNone) return {};
        return WaitFrames(t, name, frames);
    }
    // The holder comes by value, yet setting it reaches the caller, because copies share one
    // result. It is set before the waiting begins, so the trace shows that the breaking callback
    // still runs to its end.
    Coroutine Breakable(int value, EnumeratorResult<bool> breakOut) {
        (*t)(name + " " + std::to_string(value));
        if (breaks) breakOut.Set(true);
        return WaitFrames(t, name, frames);
    }
};

// Runs `run` inside an owner coroutine on a manual fiber, one step per frame, marking frames, and
// gives the number of frames it took.
int RunOwner(Trace& t, Coroutine run) {
    // Passes everything as parameters, which live in the coroutine's frame. The mark after the
    // yield shows in which frame the owner goes on once the run has ended.
    auto owner = [](Trace* t, Coroutine run) -> Coroutine {
        t->events.push_back("owner start");
        co_yield std::move(run);
        t->events.push_back("owner after");
    };
    // The manual bucket leaves the stepping to this loop, so frames are counted exactly.
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(owner(&t, std::move(run)));
    int frames = 0;
    while (!fiber.IsTerminated()) {
        // Marked before the step, so whatever follows a mark happened in that frame. Starting the
        // fiber runs nothing yet, which is why "frame 1" comes before "owner start".
        t("frame " + std::to_string(++frames));
        fiber.Step();
    }
    return frames;
}

struct PlainCase {
    const char* name;
    // Features the case registers, before InvokeAll and between InvokeAll and the run's first step.
    std::function<void(HookList<int>&, std::vector<Feature>&)> before;
    // Runs when the coroutine exists but has not been stepped, to show that the list is read at
    // the first step and not at the call.
    std::function<void(HookList<int>&, std::vector<Feature>&)> afterInvoke;
    Events expected;
};

class HookListCases : public ::testing::TestWithParam<PlainCase> {};

TEST_P(HookListCases, RunsItsCallbacksInOrderOneAfterAnother) {
    const PlainCase& c = GetParam();
    Trace t;
    // Fixed addresses: the list keeps the features' pointers.
    std::vector<Feature> features{{&t, "A"}, {&t, "B"}, {&t, "C"}};
    // May move the features, so it has to stay ahead of the first registration, which stores their
    // addresses.
    features.reserve(8);
    HookList<int> list;
    // Cases that need no set-up leave this function empty, and calling an empty std::function
    // would throw.
    if (c.before) c.before(list, features);
    // Only creates the coroutine. No callback is called until RunOwner steps it.
    Coroutine run = list.InvokeAll(7);
    if (c.afterInvoke) c.afterInvoke(list, features);
    RunOwner(t, std::move(run));
    EXPECT_EQ(t.events, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Plain, HookListCases,
    ::testing::Values(
        PlainCase{"EmptyListEndsInItsFirstStepAndTheOwnerGoesOn", {}, {},
                  {"frame 1", "owner start", "owner after"}},
        PlainCase{"ACallbackRegisteredTwiceRunsTwice",
                  [](HookList<int>& l, std::vector<Feature>& f) {
                      l.Register(&f[0], &Feature::Hook);
                      l.Register(&f[0], &Feature::Hook);
                  },
                  {},
                  {"frame 1", "owner start", "A 7", "A done", "A 7", "A done", "owner after"}},
        PlainCase{"UnregisterRemovesOnlyTheFirstRegistrationOfThatObjectsMember",
                  [](HookList<int>& l, std::vector<Feature>& f) {
                      l.Register(&f[0], &Feature::Hook);
                      l.Register(&f[1], &Feature::Hook);
                      l.Register(&f[0], &Feature::Hook);
                      // Both the object and the member have to match. C was never registered, so
                      // this call changes nothing.
                      l.Unregister(&f[2], &Feature::Hook);  // the same member on another object: kept
                      // With A, B, A registered this takes the first A away, leaving B before A in
                      // the expected trace.
                      l.Unregister(&f[0], &Feature::Hook);
                  },
                  {},
                  {"frame 1", "owner start", "B 7", "B done", "A 7", "A done", "owner after"}},
        PlainCase{"ALambdaIsRemovedByTheTokenItsRegistrationGave",
                  [](HookList<int>& l, std::vector<Feature>& f) {
                      Trace* t = f[0].t;
                      // The lambda records its call and returns an empty coroutine, so the one
                      // that is kept costs a frame: y is called in frame 1 and the owner goes on
                      // in frame 2.
                      HookToken first = l.Register([t](int v) -> Coroutine { (*t)("x " + std::to_string(v)); return {}; });
                      HookToken second = l.Register([t](int v) -> Coroutine { (*t)("y " + std::to_string(v)); return {}; });
                      EXPECT_FALSE(first == second);
                      l.Unregister(first);
                  },
                  {},
                  {"frame 1", "owner start", "y 7", "frame 2", "owner after"}},
        PlainCase{"ACallbackRegisteredAfterInvokeAllButBeforeTheFirstStepRuns", {},
                  [](HookList<int>& l, std::vector<Feature>& f) { l.Register(&f[1], &Feature::Hook); },
                  {"frame 1", "owner start", "B 7", "B done", "owner after"}},
        PlainCase{"EachCallbackIsCalledOnlyAfterThePreviousCoroutineEnded",
                  [](HookList<int>& l, std::vector<Feature>& f) {
                      for (Feature& x : f) {
                          // Each callback ends one frame after its call, and the next is called in
                          // the frame where the previous one ended. Three callbacks therefore need
                          // 1 + 3 = 4 frames.
                          x.frames = 1;
                          l.Register(&x, &Feature::Hook);
                      }
                  },
                  {},
                  {"frame 1", "owner start", "A 7", "frame 2", "A done", "B 7", "frame 3", "B done", "C 7",
                   "frame 4", "C done", "owner after"}},
        PlainCase{"ACallbackReturningNoCoroutineCostsOneFrame",
                  [](HookList<int>& l, std::vector<Feature>& f) {
                      // A's empty coroutine holds the run until frame 2. B returns a real one that
                      // waits 0 frames, so B and the owner's end both fall into that frame.
                      f[0].returnsNone = true;
                      l.Register(&f[0], &Feature::Hook);
                      l.Register(&f[1], &Feature::Hook);
                  },
                  {},
                  {"frame 1", "owner start", "A 7", "frame 2", "B 7", "B done", "owner after"}}),
    [](const ::testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.name); });

TEST(HookList, ChangingTheListDuringItsRunFailsTheRunAtItsNextStep) {
    Trace t;
    HookList<int> list;
    Feature late{&t, "late"};
    (void)list.Register([&](int) -> Coroutine {
        // Changes the list while the run is in the middle of it. The run does not notice at once:
        // this first step still succeeds, and the fault comes when the run goes on to look for the
        // next callback.
        list.Register(&late, &Feature::Hook);
        return WaitFrames(&t, "changer", 1);
    });
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(list.InvokeAll(1));
    EXPECT_TRUE(fiber.Step());
    // A manual fiber hands the fault to its stepper; the frame loop's would end the fiber.
    EXPECT_THROW(fiber.Step(), InvalidOperationError);
    fiber.Terminate();
    // The callback that changed the list was allowed to finish in the second step, before the
    // fault was raised.
    EXPECT_EQ(t.events, (Events{"changer done"}));  // the late one never ran
}

TEST(HookList, EveryArityHandsEachCallbackTheSameArguments) {
    Trace t;
    HookList<> none;
    HookList<int, std::string> two;
    auto shared = std::make_shared<int>(3);
    HookList<std::shared_ptr<int>> one;
    std::vector<const int*> seen;
    // Two registrations on each list, because arguments handed on by moving would reach the first
    // callback whole and the second one empty.
    for (int k = 0; k < 2; ++k) {
        (void)none.Register([&]() -> Coroutine { t("none"); return {}; });
        (void)two.Register([&](int a, std::string b) -> Coroutine { t(std::to_string(a) + b); return {}; });
        (void)one.Register([&](std::shared_ptr<int> p) -> Coroutine { seen.push_back(p.get()); return {}; });
    }
    RunOwner(t, none.InvokeAll());
    RunOwner(t, two.InvokeAll(4, "x"));
    RunOwner(t, one.InvokeAll(shared));
    // The trace also holds the owner's and the frames' marks from all three runs, so the calls are
    // counted rather than compared as a whole.
    EXPECT_EQ(std::count(t.events.begin(), t.events.end(), "none"), 2);
    EXPECT_EQ(std::count(t.events.begin(), t.events.end(), "4x"), 2);
    // The same address twice: the callbacks get copies of the pointer, not of the int it points
    // to.
    EXPECT_EQ(seen, (std::vector<const int*>{shared.get(), shared.get()}));
    // A run leaves the registrations in place, so the list can be invoked again.
    EXPECT_EQ(one.size(), 2u);
}

TEST(HookList, ALambdaWhoseBodyIsACoroutineKeepsItsCapturesWhileItRuns) {
    Trace t;
    HookList<int> list;
    // The name ends with each turn of the loop, so every lambda captures its own copy.
    for (std::string name : {"first", "second"}) {
        (void)list.Register([&t, name](int v) -> Coroutine {
            // Captures live in the lambda object, not in the coroutine's frame. After this yield
            // they are still good only if the list keeps the registered lambda alive for the whole
            // run.
            co_yield nullptr;  // the run moves on to other frames meanwhile
            t(name + " " + std::to_string(v));
        });
    }
    RunOwner(t, list.InvokeAll(2));
    EXPECT_EQ(t.events, (Events{"frame 1", "owner start", "frame 2", "first 2", "frame 3", "second 2", "owner after"}));
}

struct BreakCase {
    const char* name;
    // The value the holder has before the run, to show whether the run checks it ahead of the
    // first callback or only after it.
    bool startsTrue;
    std::vector<bool> breaks;  // per feature A, B, C
    Events ran;
    bool resultAfter;
};

class BreakableHookListCases : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakableHookListCases, StopsAfterTheCallbackThatBrokeOut) {
    const BreakCase& c = GetParam();
    Trace t;
    std::vector<Feature> features{{&t, "A"}, {&t, "B"}, {&t, "C"}};
    BreakableHookList<int> list;
    for (std::size_t k = 0; k < features.size(); ++k) {
        features[k].breaks = c.breaks[k];
        list.Register(&features[k], &Feature::Breakable);
    }
    EnumeratorResult<bool> breakOut(c.startsTrue);
    // Takes the owner's and the frames' marks, so the other trace holds nothing but the features'
    // own events and can be compared directly.
    Trace run;
    RunOwner(run, list.InvokeAll(5, breakOut));
    EXPECT_EQ(t.events, c.ran);
    // Read from the test's own holder, although the list was given a copy. A run in which nobody
    // breaks must leave it false.
    EXPECT_EQ(breakOut.value(), c.resultAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Breakable, BreakableHookListCases,
    ::testing::Values(
        BreakCase{"FirstBreaks", false, {true, false, false}, {"A 5", "A done"}, true},
        BreakCase{"StartedTrueStillRunsTheFirst", true, {false, false, false}, {"A 5", "A done"}, true},
        BreakCase{"OnlyTheLastBreaks", false, {false, false, true},
                  {"A 5", "A done", "B 5", "B done", "C 5", "C done"}, true},
        BreakCase{"NoneBreaks", false, {false, false, false},
                  {"A 5", "A done", "B 5", "B done", "C 5", "C done"}, false}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST(BreakableHookList, UnRegisterRemovesTheFirstMatchingRegistration) {
    Trace t;
    Feature a{&t, "A"}, b{&t, "B"};
    BreakableHookList<int> list;
    list.Register(&a, &Feature::Breakable);
    list.Register(&b, &Feature::Breakable);
    list.Register(&a, &Feature::Breakable);
    // Takes away the first of A's two registrations, so the order left is B, A. Removing the last
    // one instead would give A, B.
    list.UnRegister(&a, &Feature::Breakable);
    Trace run;
    RunOwner(run, list.InvokeAll(1, EnumeratorResult<bool>()));
    EXPECT_EQ(t.events, (Events{"B 1", "B done", "A 1", "A done"}));
}

} // namespace
} // namespace screens
