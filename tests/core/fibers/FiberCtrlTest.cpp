// FiberCtrl and its pool: pass order, registration during a pass, recycling, fault reporting and lifetimes.
#include "core/fibers/FiberCtrl.h"

#include "engine/scene/Engine.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Fibers {
namespace {

using testing::Trace;
using Events = std::vector<std::string>;

// Counts its advances in *n; yields none `yields` times, then ends.
Coroutine Counter(int* n, int yields) {
    // Each advance adds exactly one, the last included: with `yields` = 3 the fourth advance ends
    // the coroutine and leaves the count at 4, and with 0 the first advance ends it at 1. The
    // tests can therefore read the counter as a number of steps.
    for (int k = 0; k < yields; ++k) {
        ++*n;
        co_yield nullptr;
    }
    ++*n;
}

// Yields once, then runs `action` at its second advance, then yields forever.
Coroutine ThenDo(std::function<void()> action) {
    // A Fiber built for the Update bucket is stepped once by its constructor, and this yield uses
    // that step up. The action then runs in the next pass, when the objects its lambda refers to
    // have been set up.
    co_yield nullptr;
    action();
    // Keeps the fiber unfinished, so it stays listed after its action has run.
    for (;;) co_yield nullptr;
}

class FiberCtrlTest : public ::testing::Test {
protected:
    // Declared first, so the engine exists before instance() is called and is destroyed last.
    engine::Engine eng;
    // Bound once per test. After a test destroys the controller, ctrl and pool no longer refer to
    // a live one, and instance() has to be asked again.
    FiberCtrl& ctrl = FiberCtrl::instance();
    FiberCtrl::FiberPool& pool = FiberCtrl::Pool();

    // One engine step, which includes the controller's pass. A fault raised by that pass goes to
    // the engine's console instead of reaching the test, so tests that catch it call ctrl.Update()
    // directly.
    void Frame() { eng.Step(0.05f); }
};

TEST_F(FiberCtrlTest, ControllerIsAPersistentObjectNamedFiberCtrl) {
    EXPECT_EQ(ctrl.gameObject()->name(), "FiberCtrl");
    EXPECT_TRUE(ctrl.gameObject()->isPersistent());
    EXPECT_EQ(&FiberCtrl::instance(), &ctrl);
}

// Counter(&b, 0) ends in the step its constructor makes, so it never shows up in the bucket, while
// Counter(&a, 5) still has yields left and does.
TEST_F(FiberCtrlTest, UpdateStartStepsOnceAndRegistersOnlyWhileUnfinished) {
    int a = 0, b = 0;
    Fiber running(Counter(&a, 5));
    Fiber finished(Counter(&b, 0));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(ctrl.Registered(FiberBucket::Update), (std::vector<Fiber*>{&running}));
    Frame();
    EXPECT_EQ(a, 2);
}

// Start steps the new fiber at once (n = 1) and lists it behind the starter, where the running
// pass still reaches it (n = 2). The next frame adds the usual single step (n = 3).
TEST_F(FiberCtrlTest, FiberStartedDuringThePassIsSteppedAgainInThatPass) {
    int n = 0;
    // Built without a coroutine, so there is nothing to step until the starter's action hands it
    // one.
    auto late = std::make_unique<Fiber>(FiberBucket::Update);
    Fiber starter(ThenDo([&] { late->Start(Counter(&n, 10)); }));
    Frame();
    EXPECT_EQ(n, 2);
    Frame();
    EXPECT_EQ(n, 3);
}

// Run without its second argument only queues the fiber, and its first step comes from a pass. The
// inner fiber queued that way gets just the pass's step (1), while the one run with true is
// stepped by Run and again by the pass (2).
TEST_F(FiberCtrlTest, PoolRunDuringThePassIsAdvancedInThatSamePass) {
    int n[2] = {0, 0};
    for (int stepOneTime : {0, 1}) {
        // The lambda below runs two frames later, after the loop variable is gone, so the pointer
        // and the flag are captured by value.
        int* count = &n[stepOneTime];
        pool.Run(ThenDo([this, count, stepOneTime] { pool.Run(Counter(count, 10), stepOneTime == 1); }));
    }
    Frame();  // the outer coroutines' first steps
    Frame();  // they run the inner ones
    EXPECT_EQ(n[0], 1);
    EXPECT_EQ(n[1], 2);
}

TEST_F(FiberCtrlTest, ImmediateRunThatFinishesGoesStraightBackToAvailable) {
    int n = 0;
    pool.Run(Counter(&n, 3));
    // A copy, not a reference: the comparison below needs the list as it was before the second
    // Run.
    const auto runningBefore = pool.Running();
    pool.Run(Counter(&n, 0), true);
    EXPECT_EQ(pool.Running(), runningBefore);
    EXPECT_EQ(pool.Available().size(), 1u);
}

// The outer fiber is still in its own step when it asks the pool for another, so the pool must not
// hand out that same fiber. Once Run returns, the outer one has finished and is available, and the
// inner one is queued with no step made (n = 0).
TEST_F(FiberCtrlTest, ImmediateRunThatStartsAnotherKeepsOnlyTheOtherRunning) {
    int n = 0;
    auto outer = [](FiberCtrl::FiberPool* p, int* count) -> Coroutine {
        p->Run(Counter(count, 5), false);
        co_return;
    };
    pool.Run(outer(&pool, &n), true);
    ASSERT_EQ(pool.Running().size(), 1u);
    ASSERT_EQ(pool.Available().size(), 1u);
    EXPECT_NE(pool.Running()[0], pool.Available()[0]);
    EXPECT_EQ(n, 0);
}

// The fibers at both ends finish during the walk while the middle one goes on. Dropping the first
// must not make the walk skip its neighbour, and dropping the last must not step it twice. f2 was
// stepped once by its start, hence 2 and then 3, while the pooled one begins in the first frame,
// hence 1 and then 2.
TEST_F(FiberCtrlTest, FibersFinishingInOnePassAreDroppedAndTheOneBetweenStepsOnce) {
    int u[3] = {0, 0, 0}, p[3] = {0, 0, 0};
    Fiber f1(Counter(&u[0], 1)), f2(Counter(&u[1], 5)), f3(Counter(&u[2], 1));
    pool.Run(Counter(&p[0], 0));
    pool.Run(Counter(&p[1], 5));
    pool.Run(Counter(&p[2], 0));
    Frame();
    EXPECT_EQ(u[1], 2);
    EXPECT_EQ(p[1], 1);
    EXPECT_EQ(ctrl.Registered(FiberBucket::Update), (std::vector<Fiber*>{&f2}));
    ASSERT_EQ(pool.Running().size(), 1u);
    EXPECT_EQ(pool.Available().size(), 2u);
    Frame();
    EXPECT_EQ(u[1], 3);
    EXPECT_EQ(p[1], 2);
}

// The recycled object takes on the bucket asked for, Manual in place of its earlier one, and
// reports itself terminated because it has been given no coroutine.
TEST_F(FiberCtrlTest, AllocateAfterAPooledFiberFinishedReusesIt) {
    int n = 0;
    pool.Run(Counter(&n, 0));
    Frame();
    ASSERT_EQ(pool.Available().size(), 1u);
    const Fiber* finished = pool.Available()[0].get();
    auto manual = pool.AllocateFiber(FiberBucket::Manual);
    EXPECT_EQ(manual.get(), finished);
    EXPECT_EQ(manual->bucket(), FiberBucket::Manual);
    EXPECT_TRUE(manual->IsTerminated());
}

// Allocating with a coroutine starts the fiber, so b is 1 before the frame and 2 after it. If the
// released fiber's listing had survived, the reused object would be listed twice and b would reach
// 3.
TEST_F(FiberCtrlTest, ReleasedFiberIsUnlistedAtOnceAndAReuseStepsOncePerFrame) {
    int a = 0, b = 0;
    auto f = pool.AllocateFiber(Counter(&a, 10));
    ASSERT_EQ(ctrl.Registered(FiberBucket::Update).size(), 1u);
    Fiber* raw = f.get();
    pool.ReleaseFiber(f);
    EXPECT_EQ(f, nullptr);
    EXPECT_TRUE(ctrl.Registered(FiberBucket::Update).empty());
    auto again = pool.AllocateFiber(Counter(&b, 10));
    EXPECT_EQ(again.get(), raw);
    Frame();
    EXPECT_EQ(b, 2);

    // The only recycled fiber is in `again`, so an Available size of 0 shows that releasing a null
    // pointer puts no null entry into the pool.
    std::shared_ptr<Fiber> empty;
    pool.ReleaseFiber(empty);  // nothing to do
    EXPECT_EQ(pool.Available().size(), 0u);
}

// ---- faults ----

Coroutine FailAtSecondStep(Trace* t) {
    // Yielding a handler does not end the step. The first step installs both handlers and stops at
    // the nullptr yield, and the second one throws.
    co_yield OnExit{t->Add("exit")};
    co_yield OnTerminate{t->Add("terminate")};
    co_yield nullptr;
    throw std::runtime_error("boom");
}

TEST_F(FiberCtrlTest, FaultTerminatesTheFiberAndIsRaisedWithStartStackAndDump) {
    testing::FakeEnvironment env;
    Trace t;
    int other = 0;
    pool.Run(FailAtSecondStep(&t), true);
    pool.Run(Counter(&other, 10));
    // Taken before the failing pass, while the fiber still has its coroutine: the message must
    // show the fiber as it was, not as termination leaves it.
    const std::string dump = pool.Running()[0]->ToString();
    try {
        ctrl.Update();
        FAIL() << "expected a fault";
    } catch (const FiberCtrl::FiberUnhandledException& e) {
        EXPECT_EQ(std::string(e.what()), "\nat Test.Start\n ---FIBER INFO--- \n " + dump);
        EXPECT_THROW(std::rethrow_exception(e.InnerException()), std::runtime_error);
        // Both handlers ran without throwing, so there is no second fault to attach.
        EXPECT_EQ(e.TerminationFault(), nullptr);
        EXPECT_EQ(e.nested_ptr(), e.InnerException());
    }
    EXPECT_EQ(t.events, (Events{"exit", "terminate"}));
    EXPECT_EQ(other, 0);  // the rest of the pass waits for the next frame
    ctrl.Update();
    EXPECT_EQ(other, 1);
    EXPECT_EQ(pool.Running().size(), 1u);
}

// The start pushes badExit on top of `below` and advances it to its nullptr yield within the same
// step. In the next pass it throws, and then its exit handler throws as well. The first exception
// stays the inner one, the second becomes the termination fault, and the walk down the stack still
// runs the handler of `below`.
TEST_F(FiberCtrlTest, TerminationFaultIsAttachedAndTheRestOfTheStackStillGoes) {
    Trace t;
    auto badExit = [](Trace* t) -> Coroutine {
        co_yield OnExit{[] { throw std::logic_error("in handler"); }};
        co_yield nullptr;
        (*t)("failing");
        throw std::runtime_error("original");
    };
    auto below = [](Trace* t, Coroutine c) -> Coroutine {
        co_yield OnExit{t->Add("below exit")};
        co_yield std::move(c);
        (*t)("below resumed");
    };
    Fiber f(below(&t, badExit(&t)));
    try {
        ctrl.Update();
        FAIL() << "expected a fault";
    } catch (const FiberCtrl::FiberUnhandledException& e) {
        EXPECT_THROW(std::rethrow_exception(e.InnerException()), std::runtime_error);
        EXPECT_THROW(std::rethrow_exception(e.TerminationFault()), std::logic_error);
        EXPECT_NE(std::string(e.what()).find("in handler"), std::string::npos);
    }
    EXPECT_TRUE(f.IsTerminated());
    // A further pass must add no events: "below resumed" would mean that the parent carried on
    // after its child's fault.
    ctrl.Update();
    EXPECT_EQ(t.events, (Events{"failing", "below exit"}));
}

// The exception leaves through Run itself, after the whole stack has been terminated. The fiber is
// then already back in Available, and a later frame finds nothing to resume.
TEST_F(FiberCtrlTest, FaultInAnImmediateRunReachesTheCallerAndTheFiberIsNotResumed) {
    Trace t;
    auto failing = []() -> Coroutine {
        throw std::runtime_error("at once");
        // Makes the lambda a coroutine. Without it the throw would happen in the call failing(),
        // before Run is entered.
        co_return;
    };
    auto parent = [](Trace* t, Coroutine c) -> Coroutine {
        co_yield OnExit{t->Add("parent exit")};
        co_yield std::move(c);
        (*t)("parent resumed");
    };
    EXPECT_THROW(pool.Run(parent(&t, failing()), true), std::runtime_error);
    EXPECT_EQ(t.events, (Events{"parent exit"}));
    EXPECT_TRUE(pool.Running().empty());
    EXPECT_EQ(pool.Available().size(), 1u);
    Frame();
    EXPECT_EQ(t.events, (Events{"parent exit"}));
}

TEST_F(FiberCtrlTest, EngineLogsTheFaultAsAnException) {
    // The closure is a temporary that is gone before the first step in Frame(). That works because
    // it captures nothing; a capture would be read from the destroyed closure.
    pool.Run([]() -> Coroutine {
        throw std::runtime_error("logged");
        co_return;
    }());
    Frame();
    bool found = false;
    for (const auto& entry : eng.console().entries())
        if (entry.type == engine::LogType::Exception && entry.text.find("FiberUnhandledException") != std::string::npos &&
            entry.text.find("---FIBER INFO---") != std::string::npos)
            found = true;
    EXPECT_TRUE(found);
}

// ---- lifetimes ----

TEST_F(FiberCtrlTest, FiberDestroyedDuringThePassIsNeitherSteppedNorTouched) {
    // Construction order gives the list killer, victim, self, after. In the frame the killer
    // destroys the victim before its turn and `self` destroys itself within its own step, yet
    // `after` must still get its one step (1 from its start, then 2).
    int victimSteps = 0, afterSteps = 0;
    std::unique_ptr<Fiber> victim;
    std::unique_ptr<Fiber> self;
    Fiber killer(ThenDo([&] { victim.reset(); }));
    victim = std::make_unique<Fiber>(Counter(&victimSteps, 10));
    self = std::make_unique<Fiber>(ThenDo([&] { self.reset(); }));
    Fiber after(Counter(&afterSteps, 10));
    Frame();
    EXPECT_EQ(victimSteps, 1);  // only its start
    EXPECT_EQ(afterSteps, 2);
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(ctrl.Registered(FiberBucket::Update), (std::vector<Fiber*>{&killer, &after}));
}

// The fiber is gone by the time its exception reaches the pass, so the message has neither start
// stack nor dump. The fault ends that pass, and `after` goes from 1 to 2 only in the following
// frame.
TEST_F(FiberCtrlTest, FiberThatDestroysItselfAndThenFailsIsReportedWithoutBeingRead) {
    std::unique_ptr<Fiber> self;
    int afterSteps = 0;
    self = std::make_unique<Fiber>(ThenDo([&] {
        self.reset();
        throw std::runtime_error("after its own end");
    }));
    Fiber after(Counter(&afterSteps, 10));
    try {
        ctrl.Update();
        FAIL() << "expected a fault";
    } catch (const FiberCtrl::FiberUnhandledException& e) {
        EXPECT_EQ(std::string(e.what()), "\n");  // nothing is left to dump
        EXPECT_THROW(std::rethrow_exception(e.InnerException()), std::runtime_error);
    }
    EXPECT_EQ(self, nullptr);
    Frame();
    EXPECT_EQ(afterSteps, 2);
    EXPECT_EQ(ctrl.Registered(FiberBucket::Update), (std::vector<Fiber*>{&after}));
}

// n is 1 from the start of f; the pooled fiber was queued but never stepped. f outlives the
// controller it was listed with, and the new controller must not take over its listing.
TEST_F(FiberCtrlTest, DestroyingTheControllerStopsItsFibersAndTheNextUseMakesAFreshOne) {
    int n = 0;
    Fiber f(Counter(&n, 10));
    pool.Run(Counter(&n, 10));
    eng.DestroyImmediate(ctrl.gameObject());
    Frame();
    EXPECT_EQ(n, 1);
    FiberCtrl& fresh = FiberCtrl::instance();
    EXPECT_TRUE(fresh.Registered(FiberBucket::Update).empty());
    EXPECT_TRUE(fresh.pool.Running().empty());
}

// Here the controller disappears while its own pass is running. `after` has made its starting step
// (n = 1), and any further step, of it or of the pooled fiber, would raise n.
TEST_F(FiberCtrlTest, ControllerDestroyedFromInsideAFiberEndsThePass) {
    int n = 0;
    Fiber killer(ThenDo([&] { eng.DestroyImmediate(ctrl.gameObject()); }));
    Fiber after(Counter(&n, 10));
    pool.Run(Counter(&n, 10));
    Frame();
    EXPECT_EQ(n, 1);
}

// ---- a pass steps the stack a fiber has when its turn comes ----

// The change is made between frames, or during the pass by a fiber listed before the target;
// either way the target's next step works on its stack as changed, never on the old top. Made by
// a fiber listed after the target, it comes after the target's step of that pass, and the new
// stack is first stepped in the next pass.
TEST_F(FiberCtrlTest, PassStepsTheStackAsChangedBetweenFramesOrEarlierInThePass) {
    struct Steps {
        int main;  // the target's first coroutine's advances after two frames
        int sub;
    };
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing; the
        // target and the counter come in as arguments.
        void (*change)(Fiber& target, int* subSteps);
        // Also used for a change between frames, since both happen before the target's first step
        // in a pass.
        Steps beforeItsStep;
        Steps afterItsStep;
        // Whether the target is still in the Update bucket after the two frames.
        bool listed;
    };
    // The target's start already gives main = 1. A push before its step leaves both frames to the
    // new coroutine, {1, 2}; after its step, main gets the first frame and sub the second, {2, 1}.
    // A pushed coroutine that ends at once lets the one below go on in the same step, so main
    // misses no frame. Start makes a step of its own, which explains 3 and 2 for the restart.
    const Case cases[] = {
        {"push", [](Fiber& f, int* s) { f.Push(Counter(s, 10)); }, {1, 2}, {2, 1}, true},
        {"push one that ends at once", [](Fiber& f, int* s) { f.Push(Counter(s, 0)); }, {3, 1}, {3, 1}, true},
        {"goto", [](Fiber& f, int* s) { f.GotoState(Counter(s, 10)); }, {1, 2}, {2, 1}, true},
        {"pop the only state", [](Fiber& f, int*) { f.Pop(false); }, {1, 0}, {2, 0}, false},
        {"terminate", [](Fiber& f, int*) { f.Terminate(); }, {1, 0}, {2, 0}, false},
        {"restart", [](Fiber& f, int* s) { f.Start(Counter(s, 10)); }, {1, 3}, {2, 2}, true},
    };
    enum class When { BetweenFrames, ByAFiberBefore, ByAFiberAfter };
    for (const When when : {When::BetweenFrames, When::ByAFiberBefore, When::ByAFiberAfter}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (when == When::BetweenFrames    ? ", between frames"
                                                : when == When::ByAFiberBefore ? ", during the pass, before its step"
                                                                               : ", during the pass, after its step"));
            int mainSteps = 0, subSteps = 0;
            // Filled in after a `before` changer is built, as that one has to be listed ahead of
            // the victim. The changer holds a reference to this pointer and reads it when its
            // action runs in the first frame.
            Fiber* target = nullptr;
            auto changer = [&] { return std::make_unique<Fiber>(ThenDo([&] { c.change(*target, &subSteps); })); };
            std::unique_ptr<Fiber> before, after;
            if (when == When::ByAFiberBefore) before = changer();
            Fiber victim(Counter(&mainSteps, 10));
            target = &victim;
            if (when == When::ByAFiberAfter) after = changer();
            if (when == When::BetweenFrames) c.change(victim, &subSteps);
            Frame();
            Frame();
            const Steps& expected = when == When::ByAFiberAfter ? c.afterItsStep : c.beforeItsStep;
            EXPECT_EQ(mainSteps, expected.main);
            EXPECT_EQ(subSteps, expected.sub);
            const auto& listed = ctrl.Registered(FiberBucket::Update);
            EXPECT_EQ(std::find(listed.begin(), listed.end(), &victim) != listed.end(), c.listed);
        }
    }
}

// An opaque value ends a step as none does and stays the coroutine's Current until its next
// advance, which empties it first: the pass that advances it next must not take it for a yield of
// that advance.
TEST_F(FiberCtrlTest, AnOpaqueValueYieldedInAPassIsGoneOnceTheNextPassAdvancesTheCoroutine) {
    // n is 1 after the start, 2 after the frame that yields 42, and 3 and 4 after the next two.
    // One advance per frame shows that the old 42 neither costs the fiber a step nor gains it one.
    int n = 0;
    auto yielder = [](int* count) -> Coroutine {
        ++*count;
        co_yield nullptr;
        ++*count;
        co_yield 42;
        for (;;) {
            ++*count;
            co_yield nullptr;
        }
    };
    Fiber f(yielder(&n));
    // Refers into the fiber's own stack, and stays valid because nothing is pushed or popped in
    // this test.
    const Coroutine& top = f.States().back().code;
    Frame();
    ASSERT_EQ(top.Current().kind(), Yielded::Kind::Other);
    Frame();
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(top.Current().IsNone());
    Frame();
    EXPECT_EQ(n, 4);
}

// A fiber that leaves the list during its own step and then dies in it (possibly coming back to
// the list first, possibly failing after) is not read again; a sanitizer build catches a read.
TEST_F(FiberCtrlTest, FiberThatLeavesTheListAndThenDiesInItsStepIsNotReadAgain) {
    struct Case {
        const char* name;
        bool listedAgain;
        bool failsAfter;
    };
    const Case cases[] = {
        {"unlisted, then destroyed", false, false},
        {"unlisted, listed again, then destroyed", true, false},
        {"unlisted, then destroyed, then a fault", false, true},
        {"unlisted, listed again, destroyed, then a fault", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int afterSteps = 0;
        std::unique_ptr<Fiber> self;
        // The order matters: the first two calls still need the live fiber. Where it was listed
        // again, its destruction has to remove the new entry too, or the pass would come upon a
        // dangling pointer.
        self = std::make_unique<Fiber>(ThenDo([&] {
            ctrl.Unregister(self.get());
            if (c.listedAgain) FiberCtrl::AddFiber(self.get(), FiberBucket::Update);
            self.reset();
            if (c.failsAfter) throw std::runtime_error("after its own end");
        }));
        Fiber after(Counter(&afterSteps, 10));
        if (c.failsAfter) {
            try {
                ctrl.Update();
                // Unlike FAIL(), this does not return from the test, so the remaining cases still
                // run.
                ADD_FAILURE() << "expected a fault";
            } catch (const FiberCtrl::FiberUnhandledException& e) {
                EXPECT_EQ(std::string(e.what()), "\n");  // nothing is left to dump
            }
            Frame();
        } else {
            Frame();
            Frame();
        }
        EXPECT_EQ(self, nullptr);
        EXPECT_EQ(afterSteps, c.failsAfter ? 2 : 3);  // a fault ends the pass it happens in
        EXPECT_EQ(ctrl.Registered(FiberBucket::Update), (std::vector<Fiber*>{&after}));
    }
}

// The start lists the fiber in Update, and AddFiber lists it in Manual as well. Ending in the
// Update pass leaves the Manual entry in place, so the destructor has to remove it even though the
// fiber has already finished.
TEST_F(FiberCtrlTest, FiberListedInTwoBucketsLeavesBothWhenDestroyedAfterEndingInOne) {
    int n = 0;
    auto f = std::make_unique<Fiber>(Counter(&n, 1));
    FiberCtrl::AddFiber(f.get(), FiberBucket::Manual);
    Frame();  // its end drops it from Update only
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(ctrl.Registered(FiberBucket::Update).empty());
    EXPECT_EQ(ctrl.Registered(FiberBucket::Manual), (std::vector<Fiber*>{f.get()}));
    f.reset();
    EXPECT_TRUE(ctrl.Registered(FiberBucket::Manual).empty());
    // Stepping the emptied bucket would touch the destroyed fiber if its entry were still there.
    ctrl.StepBucket(FiberBucket::Manual);
}

TEST_F(FiberCtrlTest, TerminateRunsEveryRegisteredFibersHandlersAndEmptiesTheBucket) {
    Trace t;
    auto layer = [](Trace* t, std::string name) -> Coroutine {
        co_yield OnTerminate{t->Add(name)};
        for (;;) co_yield nullptr;
    };
    // The constructors' first step installs the handlers, so both exist by the time TerminateAll
    // runs. They are expected in listing order.
    Fiber a(layer(&t, "a")), b(layer(&t, "b"));
    FiberCtrl::TerminateAll();
    EXPECT_EQ(t.events, (Events{"a", "b"}));
    EXPECT_TRUE(ctrl.Registered(FiberBucket::Update).empty());
    EXPECT_NE(ctrl.ToString().find("Update Bucket: \n"), std::string::npos);
}

} // namespace
} // namespace Fibers
