// Fiber: yield rules, handler order, start rules, waits, runnables and lifetimes under re-entrance.
#include "core/fibers/Fiber.h"

#include "core/fibers/FiberCtrl.h"

#include "engine/web/AsyncOperation.h"
#include "engine/web/WorkerPool.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Fibers {
namespace {

using testing::FakeEnvironment;
using testing::Trace;
using Events = std::vector<std::string>;

// Records name+k at its k-th advance, yields none `yields` times, then ends.
Coroutine Script(Trace* t, std::string name, int yields) {
    // The coroutine lasts yields + 1 advances: with 2 it records name0, name1 and name2 and ends
    // in the third, with 0 it records name0 and ends in its first.
    for (int k = 0; k < yields; ++k) {
        (*t)(name + std::to_string(k));
        co_yield nullptr;
    }
    (*t)(name + std::to_string(yields));
}

// Handlers are installed by yielding them, and that does not end the step, so "P before" still
// belongs to the first one. childYields decides whether the child ends in the step that enters it
// (0) or holds the parent back for later steps.
Coroutine Parent(Trace* t, int childYields) {
    co_yield OnLeave{t->Add("P leave")};
    co_yield OnEnter{t->Add("P enter")};
    (*t)("P before");
    co_yield Script(t, "C", childYields);
    (*t)("P after");
}

// Steps `f` `n` times, marking each step in the trace.
void StepN(Fiber& f, Trace& t, int n) {
    // Numbering restarts at 1 with each call, and the result of Step is dropped, so a test that
    // needs it must ask the fiber afterwards.
    for (int i = 1; i <= n; ++i) {
        t("step" + std::to_string(i));
        f.Step();
    }
}

// gtest builds a new fixture for each test, so the trace starts empty and deltaTime at 0.05. The
// fibers are locals of the test bodies and go before env takes the fake environment away.
class FiberTest : public ::testing::Test {
protected:
    FakeEnvironment env;
    Trace t;
};

TEST_F(FiberTest, IdleFiberStepsToFalse) {
    // Without a coroutine the fiber has no states: it counts as terminated, a step has nothing to
    // run, and Terminate is allowed and changes nothing.
    Fiber f(FiberBucket::Manual);
    EXPECT_TRUE(f.IsTerminated());
    EXPECT_FALSE(f.Step());
    f.Terminate();
    EXPECT_EQ(f.Count(), 0);
}

// A step answers an ended fiber at once and takes every other top the long way; each kind of
// top (none above a state, a live one, none at all, a fresh start after the end) still steps as a
// full step does.
TEST_F(FiberTest, EveryKindOfTopStepsTheSameWhetherAnsweredAtOnceOrNot) {
    Fiber f(Script(&t, "S", 1), FiberBucket::Manual);
    f.Push(Coroutine{});
    EXPECT_TRUE(f.Step()) << "an empty top is popped and the state below goes on in that step";
    EXPECT_EQ(f.Count(), 1);
    // Script's second advance records S1 and ends. The step that ends the last state already
    // returns false, so no extra step is needed to learn of the end.
    EXPECT_FALSE(f.Step());
    EXPECT_FALSE(f.Step()) << "ended: nothing runs";
    f.Start(Script(&t, "R", 1));
    EXPECT_TRUE(f.Step()) << "a start after the end runs again";
    EXPECT_FALSE(f.Step());
    EXPECT_EQ(t.events, (Events{"S0", "S1", "R0", "R1"}));
}

TEST_F(FiberTest, NestedCoroutineIsEnteredInTheSameStepAfterTheLeaveHandler) {
    Fiber f(Parent(&t, 1), FiberBucket::Manual);
    StepN(f, t, 2);
    // The leave handler runs before C0 because the parent stops being the top first. In step 2 the
    // child ends, and the enter handler runs before the parent's body goes on.
    EXPECT_EQ(t.events, (Events{"step1", "P before", "P leave", "C0", "step2", "C1", "P enter", "P after"}));
    EXPECT_TRUE(f.IsTerminated());
}

TEST_F(FiberTest, ChildFinishingAtOnceLetsTheParentGoOnInTheSameStep) {
    // A child with 0 yields ends in its first advance, so leave, child, enter and the rest of the
    // parent fit into one step, which therefore returns false.
    Fiber f(Parent(&t, 0), FiberBucket::Manual);
    EXPECT_FALSE(f.Step());
    EXPECT_EQ(t.events, (Events{"P before", "P leave", "C0", "P enter", "P after"}));
}

Coroutine ExitTwice(Trace* t) {
    co_yield OnExit{t->Add("first")};
    co_yield OnExit{t->Add("second")};
    // The pause keeps the coroutine alive past the first step; the exit handler runs in the
    // second, when the body ends. Had both handlers been kept, the trace would hold two events.
    co_yield nullptr;
}

TEST_F(FiberTest, SecondHandlerOfAKindReplacesTheFirst) {
    Fiber f(ExitTwice(&t), FiberBucket::Manual);
    f.Step();
    f.Step();
    EXPECT_EQ(t.events, (Events{"second"}));
}

// The handlers go in before inner is yielded, because this body does not go on until inner has
// ended. The last yield keeps the layer on the stack for one more step, with or without an inner
// coroutine.
Coroutine Layer(Trace* t, std::string name, Coroutine inner) {
    co_yield OnExit{t->Add(name + " exit")};
    co_yield OnEnter{t->Add(name + " enter")};
    co_yield OnTerminate{t->Add(name + " terminate")};
    if (inner) co_yield std::move(inner);
    co_yield nullptr;
}

TEST_F(FiberTest, TerminateRunsHandlersTopFirstWithEnterOfLowerStates) {
    Fiber f(Layer(&t, "A", Layer(&t, "B", Layer(&t, "C", {}))), FiberBucket::Manual);
    f.Step();
    // Nested coroutines are entered within the same step, so a single step stacks A, B and C and
    // installs their handlers.
    ASSERT_EQ(f.Count(), 3);
    f.Terminate();
    // A lower state becomes the top again before it is ended, hence its enter handler ahead of its
    // exit and terminate ones. C was the top already and gets no enter.
    EXPECT_EQ(t.events, (Events{"C exit", "C terminate", "B enter", "B exit", "B terminate", "A enter", "A exit",
                                "A terminate"}));
    EXPECT_TRUE(f.IsTerminated());
}

TEST_F(FiberTest, StartOnARunningFiberTerminatesTheOldStatesFirst) {
    Fiber f(Layer(&t, "old", {}), FiberBucket::Manual);
    f.Step();
    // Terminating is part of Start, so the old handlers are in the trace at once, while the new
    // coroutine waits for the next step of this Manual fiber.
    f.Start(Script(&t, "new", 0));
    EXPECT_EQ(t.events, (Events{"old exit", "old terminate"}));
    f.Step();
    EXPECT_EQ(t.events.back(), "new0");
}

TEST_F(FiberTest, GotoOfTheOnlyStateRunsItsExitAndEntersTheNewStateAtOnce) {
    auto jumper = [](Trace* t) -> Coroutine {
        co_yield OnExit{t->Add("jumper exit")};
        co_yield OnEnter{t->Add("jumper enter")};
        // The jumping state is removed for good: its exit handler runs, its enter handler does
        // not, and the line after the jump is not reached. The target takes its place, so the
        // count stays at 1.
        co_yield Goto{Script(t, "target", 1)};
        (*t)("never");
    };
    Fiber f(jumper(&t), FiberBucket::Manual);
    EXPECT_TRUE(f.Step());
    EXPECT_EQ(t.events, (Events{"jumper exit", "target0"}));
    EXPECT_EQ(f.Count(), 1);
}

TEST_F(FiberTest, GotoBelowAParentRunsTheParentsEnterButNotItsLeave) {
    auto jumper = [](Trace* t) -> Coroutine { co_yield Goto{Script(t, "target", 0)}; };
    auto parent = [](Trace* t, Coroutine child) -> Coroutine {
        co_yield OnLeave{t->Add("P leave")};
        co_yield OnEnter{t->Add("P enter")};
        co_yield std::move(child);
        (*t)("P after");
    };
    Fiber f(parent(&t, jumper(&t)), FiberBucket::Manual);
    f.Step();
    // "P enter" comes twice: when the jumper leaves the stack and uncovers the parent, and when
    // the target ends. "P leave" comes once, as the target is stacked without leaving the parent
    // again.
    EXPECT_EQ(t.events, (Events{"P leave", "P enter", "target0", "P enter", "P after"}));
}

TEST_F(FiberTest, ValuesOutsideTheRulesEndTheStepLikeNone) {
    auto yielder = [](Trace* t) -> Coroutine {
        // An int, a string and a pointer to a plain int are no instructions to the fiber. Each
        // just ends the step, so three values give four steps, the last of which runs to the end.
        co_yield 42;
        (*t)("after int");
        co_yield std::string("text");
        (*t)("after text");
        co_yield std::make_shared<int>(7);
        (*t)("after pointer");
    };
    Fiber f(yielder(&t), FiberBucket::Manual);
    StepN(f, t, 4);
    EXPECT_EQ(t.events, (Events{"step1", "step2", "after int", "step3", "after text", "step4", "after pointer"}));
}

TEST_F(FiberTest, CurrentCarriesTheOpaqueValue) {
    auto yielder = []() -> Coroutine { co_yield 42; };
    // The coroutine is driven by hand, without a fiber, so that Current can be read between
    // advances. The value has to be asked for by its exact type, int, and is gone once the
    // coroutine has ended.
    Coroutine c = yielder();
    ASSERT_TRUE(c.MoveNext());
    ASSERT_EQ(c.Current().kind(), Yielded::Kind::Other);
    EXPECT_EQ(std::any_cast<int>(*c.Current().Other()), 42);
    EXPECT_FALSE(c.MoveNext());
    EXPECT_TRUE(c.Current().IsNone());
}

// The value a coroutine last yielded goes with its frame, however the frame goes.
TEST_F(FiberTest, AFrameThatGoesReleasesTheValueItLastYielded) {
    auto yielder = [](std::optional<Coroutine>* dropSelf, std::shared_ptr<int> value) -> Coroutine {
        if (dropSelf) dropSelf->reset();  // while running: the frame goes when this advance returns
        co_yield std::move(value);
        co_yield nullptr;
    };
    struct Case {
        const char* name;
        void (*run)(decltype(yielder)& make, std::shared_ptr<int> value);
    };
    // The lambdas capture nothing, which lets them be stored as plain function pointers; what they
    // need comes in as arguments.
    const Case cases[] = {
        {"dropped by its owner",
         [](decltype(yielder)& make, std::shared_ptr<int> value) {
             Coroutine c = make(nullptr, std::move(value));
             ASSERT_TRUE(c.MoveNext());
             ASSERT_EQ(c.Current().kind(), Yielded::Kind::Other);
         }},
        {"its fiber terminated",
         [](decltype(yielder)& make, std::shared_ptr<int> value) {
             Fiber f(make(nullptr, std::move(value)), FiberBucket::Manual);
             ASSERT_TRUE(f.Step());
             f.Terminate();
         }},
        {"dropped by its own body",
         [](decltype(yielder)& make, std::shared_ptr<int> value) {
             std::optional<Coroutine> holder;
             // The body does not run before its first advance, so holder is already filled when
             // the body resets it. The advance then returns false although the body reached a
             // yield, since no coroutine is left to go on with.
             holder.emplace(make(&holder, std::move(value)));
             EXPECT_FALSE(holder->MoveNext());
             EXPECT_FALSE(holder.has_value());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto value = std::make_shared<int>(7);
        // The one strong pointer is moved into the case, and a weak one keeps nothing alive, so it
        // expires only if neither the frame nor the fiber still holds the value.
        const std::weak_ptr<int> watch = value;
        c.run(yielder, std::move(value));
        EXPECT_TRUE(watch.expired());
    }
}

TEST_F(FiberTest, DetectFiberHandsTheRunningFiberWithinTheStep) {
    Fiber* seen = nullptr;
    auto detector = [](Fiber** out, Trace* t) -> Coroutine {
        // The callback gets the fiber by reference, and this yield does not end the step either:
        // "same step" is recorded before the first Step returns.
        co_yield DetectFiber{[out](Fiber& f) { *out = &f; }};
        (*t)("same step");
        co_yield nullptr;
    };
    Fiber f(detector(&seen, &t), FiberBucket::Manual);
    f.Step();
    EXPECT_EQ(seen, &f);
    EXPECT_EQ(t.events, (Events{"same step"}));
}

// ---- waits ----

Coroutine WaitThen(Trace* t, float seconds) {
    (*t)("wait");
    co_yield Fiber::Wait{seconds};
    (*t)("done");
    co_yield nullptr;
}

TEST_F(FiberTest, WaitOfATenthAtTwentyFramesASecondEndsInTheThirdStep) {
    env.deltaTime = 0.05f;
    Fiber f(WaitThen(&t, 0.1f), FiberBucket::Manual);
    // Two frames of 0.05 use up the 0.1, so by the third step nothing is left and the body goes on
    // within it.
    StepN(f, t, 3);
    EXPECT_EQ(t.events, (Events{"step1", "wait", "step2", "step3", "done"}));
}

TEST_F(FiberTest, NonPositiveWaitsEndInTheStepTheyAreYielded) {
    // With no time to wait the yield does not cost a step: "done" follows "wait" in the first one.
    // A negative time counts like 0.
    for (float seconds : {0.0f, -1.0f}) {
        Trace trace;
        Fiber f(WaitThen(&trace, seconds), FiberBucket::Manual);
        f.Step();
        EXPECT_EQ(trace.events, (Events{"wait", "done"})) << seconds;
    }
}

TEST_F(FiberTest, ALvalueWaitCountsDownOnceAndEndsAtOnceWhenReused) {
    auto twice = [](Trace* t) -> Coroutine {
        Fiber::Wait w{0.1f};
        co_yield w;
        (*t)("first");
        // The countdown stays with w, so the second yield finds it spent and "second" follows
        // "first" within step 3. A fresh Wait would hold the body back again.
        co_yield w;
        (*t)("second");
        co_yield nullptr;
    };
    env.deltaTime = 0.05f;
    Fiber f(twice(&t), FiberBucket::Manual);
    StepN(f, t, 3);
    EXPECT_EQ(t.events, (Events{"step1", "step2", "step3", "first", "second"}));
}

TEST_F(FiberTest, ClickEndsAClickableWaitEarly) {
    auto clickable = [](Trace* t) -> Coroutine {
        // The second argument lets a click end the wait. A few frames of 0.05 are far from 10
        // seconds, so the end in the third step can come from the click alone.
        co_yield Fiber::Wait{10.0f, true};
        (*t)("done");
    };
    Fiber f(clickable(&t), FiberBucket::Manual);
    f.Step();
    f.Step();
    EXPECT_TRUE(t.events.empty());
    env.clicked = true;
    EXPECT_FALSE(f.Step());
    EXPECT_EQ(t.events, (Events{"done"}));
}

// ---- engine operations ----

Coroutine AwaitOperation(Trace* t, std::shared_ptr<engine::AsyncOperation> op) {
    // Installed to show that it does not run: awaiting an operation does not count as leaving the
    // coroutine, unlike entering a nested one.
    co_yield OnLeave{t->Add("leave")};
    co_yield std::move(op);
    (*t)("operation done");
}

TEST_F(FiberTest, EngineOperationIsPolledFromTheNextStepWithoutALeaveHandler) {
    auto op = std::make_shared<engine::AsyncOperation>();
    Fiber f(AwaitOperation(&t, op), FiberBucket::Manual);
    StepN(f, t, 3);
    // The operation is marked between two steps, and the next step both notices it and goes on
    // with the body. The second StepN counts from step1 again.
    op->MarkDone();
    StepN(f, t, 1);
    EXPECT_EQ(t.events, (Events{"step1", "step2", "step3", "step1", "operation done"}));
    EXPECT_TRUE(f.IsTerminated());
}

TEST_F(FiberTest, WorkerJobIsYieldedAsTheOperationItDerivesFrom) {
    engine::WorkerPool workers(1);
    int result = 0;
    auto job = workers.Run([&result] { result = 7; });
    auto waiter = [](std::shared_ptr<engine::WorkerJob> j) -> Coroutine { co_yield std::move(j); };
    Fiber f(waiter(job), FiberBucket::Manual);
    // This holds however fast the worker is, because an operation is first polled in the step
    // after its yield. The operation takes a state of its own above the waiter, hence the count of
    // 2.
    EXPECT_TRUE(f.Step());
    EXPECT_EQ(f.Count(), 2);
    // The job has to be over before the next step, or the result of that step would depend on
    // thread timing.
    workers.WaitIdle();
    EXPECT_FALSE(f.Step());
    EXPECT_EQ(result, 7);
}

// ---- runnables ----

class Runnable : public IFiberRunnable {
public:
    Runnable(Trace* t, bool replaceExit) : t_(t), replaceExit_(replaceExit) {}
    // Body is static and gets its inputs by value, so its frame does not reach back into this
    // object.
    Coroutine Run() override { return Body(t_, replaceExit_); }
    void OnExit() override { (*t_)("runnable OnExit"); }

private:
    static Coroutine Body(Trace* t, bool replaceExit) {
        // The qualifier is needed because inside this class OnExit names the member function,
        // which hides the yielded type.
        if (replaceExit) co_yield Fibers::OnExit{t->Add("body exit")};
        (*t)("run0");
        co_yield nullptr;
        (*t)("run1");
    }
    Trace* t_;
    bool replaceExit_;
};

Coroutine YieldRunnable(Trace* t, std::shared_ptr<IFiberRunnable> r) {
    co_yield OnLeave{t->Add("P leave")};
    co_yield std::move(r);
    (*t)("P after");
}

TEST_F(FiberTest, RunnableStartsInTheNextStepAndIsToldOnExit) {
    Fiber f(YieldRunnable(&t, std::make_shared<Runnable>(&t, false)), FiberBucket::Manual);
    // Step 1 ends with the runnable stacked but not run, whereas a nested coroutine would start at
    // once. In step 3 the body ends, the runnable is told, and the parent goes on before the step
    // is over.
    StepN(f, t, 3);
    EXPECT_EQ(t.events, (Events{"step1", "P leave", "step2", "run0", "step3", "run1", "runnable OnExit", "P after"}));
}

TEST_F(FiberTest, RunnableIsToldOnExitWhenItsFiberIsTerminated) {
    Fiber f(YieldRunnable(&t, std::make_shared<Runnable>(&t, false)), FiberBucket::Manual);
    StepN(f, t, 2);
    f.Terminate();
    // Termination in mid-run reaches OnExit as well. The body is not resumed, so run1 and "P
    // after" are missing.
    EXPECT_EQ(t.events, (Events{"step1", "P leave", "step2", "run0", "runnable OnExit"}));
}

TEST_F(FiberTest, RunnableWhoseBodyYieldsOnExitLosesItsNotification) {
    Fiber f(YieldRunnable(&t, std::make_shared<Runnable>(&t, true)), FiberBucket::Manual);
    StepN(f, t, 3);
    // A state keeps one handler of a kind, so the exit handler the body yields displaces the
    // notification: "body exit" stands where "runnable OnExit" would.
    EXPECT_EQ(t.events, (Events{"step1", "P leave", "step2", "run0", "step3", "run1", "body exit", "P after"}));
}

TEST_F(FiberTest, StartedRunnableFinishesTheWrapperInTheStepItsBodyEnds) {
    // The runnable is handed over as an object, not as a shared pointer, so the test keeps it
    // alive: declared before f, it goes after it.
    Runnable r(&t, false);
    Fiber f(FiberBucket::Manual);
    f.Start(r);
    StepN(f, t, 3);
    EXPECT_EQ(t.events, (Events{"step1", "step2", "run0", "step3", "run1", "runnable OnExit"}));
    EXPECT_TRUE(f.IsTerminated());
}

// ---- faults ----

Coroutine Thrower(Trace* t) {
    // The first advance installs the handler and pauses, so the fault comes in the second, with
    // the handler in place.
    co_yield OnExit{t->Add("thrower exit")};
    co_yield nullptr;
    throw std::runtime_error("boom");
}

TEST_F(FiberTest, FaultPassesOutOfStepAndLeavesTheStackAsItWas) {
    Fiber f(Layer(&t, "P", Thrower(&t)), FiberBucket::Manual);
    f.Step();
    EXPECT_THROW(f.Step(), std::runtime_error);
    // The faulted coroutine and its parent both stay stacked, and no handler has run. The caller
    // decides what follows; Terminate then runs the handlers top first as usual.
    EXPECT_EQ(f.Count(), 2);
    EXPECT_TRUE(t.events.empty());
    f.Terminate();
    EXPECT_EQ(t.events, (Events{"thrower exit", "P enter", "P exit", "P terminate"}));
}

TEST_F(FiberTest, FaultInAHandlerStopsTerminationWithTheRestStillStacked) {
    auto badExit = []() -> Coroutine {
        co_yield OnExit{[] { throw std::runtime_error("handler"); }};
        co_yield nullptr;
    };
    Fiber f(Layer(&t, "A", badExit()), FiberBucket::Manual);
    f.Step();
    // The state whose handler raises has left the stack before the fault passes out, so the count
    // falls from 2 to 1 and A remains.
    EXPECT_THROW(f.Terminate(), std::runtime_error);
    EXPECT_EQ(f.Count(), 1);
}

// ---- lifetimes under re-entrance ----

TEST_F(FiberTest, CoroutineThatTerminatesItsOwnFiberEndsTheStep) {
    auto self = [](Fiber** f, Trace* t) -> Coroutine {
        co_yield OnExit{t->Add("self exit")};
        (*f)->Terminate();
        (*t)("after terminate");
    };
    Fiber* fp = nullptr;
    Fiber f(FiberBucket::Manual);
    fp = &f;
    f.Start(Layer(&t, "P", self(&fp, &t)));
    EXPECT_FALSE(f.Step());
    // The handlers of both states run inside the body's own call to Terminate. The body then goes
    // on to its end, since its frame has to last until the running advance returns.
    EXPECT_EQ(t.events, (Events{"self exit", "P enter", "P exit", "P terminate", "after terminate"}));
    EXPECT_FALSE(f.Step());
}

TEST_F(FiberTest, CoroutineThatRestartsItsOwnFiberLeavesTheNewMainRunning) {
    auto restarter = [](Fiber** f, Trace* t) -> Coroutine {
        (*f)->Start(Script(t, "new", 2));
        (*t)("old goes on");
        // The replaced body still runs on to this yield. By then it is off the stack, so no later
        // step resumes it.
        co_yield nullptr;
        (*t)("old never resumed");
    };
    Fiber* fp = nullptr;
    Fiber f(FiberBucket::Manual);
    fp = &f;
    f.Start(restarter(&fp, &t));
    // True comes from the new main, which is stacked but has not run yet. It records new0 in the
    // second step and, with 2 yields, is still running after it.
    EXPECT_TRUE(f.Step());
    EXPECT_TRUE(f.Step());
    EXPECT_EQ(t.events, (Events{"old goes on", "new0"}));
    EXPECT_EQ(f.Count(), 1);
}

TEST_F(FiberTest, FiberDestroyedByItsOwnCoroutineStopsTheStep) {
    auto destroyer = [](std::unique_ptr<Fiber>* owner, Trace* t) -> Coroutine {
        co_yield OnExit{t->Add("exit on destroy")};
        // The fiber goes while its own Step is on the call stack. The frame lasts until the
        // advance returns, so the body gets to its yield; Step then has to return false without
        // using the fiber again.
        owner->reset();
        (*t)("body still runs");
        co_yield nullptr;
    };
    auto owner = std::make_unique<Fiber>(FiberBucket::Manual);
    owner->Start(destroyer(&owner, &t));
    EXPECT_FALSE(owner->Step());
    EXPECT_EQ(owner, nullptr);
    // Destroying a fiber drops its states without running their handlers.
    EXPECT_EQ(t.events, (Events{"body still runs"}));
}

TEST_F(FiberTest, FiberDestroyedByAHandlerDuringTerminateStopsTheTermination) {
    auto owner = std::make_unique<Fiber>(FiberBucket::Manual);
    auto top = [](std::unique_ptr<Fiber>* o) -> Coroutine {
        // The handler belongs to the fiber it destroys, and Terminate still has the lower state
        // ahead of it. It has to notice the end and return, so "below" gets no handler call.
        co_yield OnExit{[o] { o->reset(); }};
        co_yield nullptr;
    };
    owner->Start(Layer(&t, "below", top(&owner)));
    owner->Step();
    owner->Terminate();
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(t.events.empty());
}

TEST_F(FiberTest, SteppingAFiberFromItsOwnCoroutineIsRefused) {
    auto reentrant = [](Fiber** f) -> Coroutine {
        (*f)->Step();
        co_yield nullptr;
    };
    Fiber* fp = nullptr;
    Fiber f(FiberBucket::Manual);
    fp = &f;
    f.Start(reentrant(&fp));
    // The inner call raises, and the fault passes through the body and out of the outer Step. The
    // refusal concerns a top that is already running: with another coroutine pushed above it a
    // nested step is accepted, which Act::DestroyOwnInANestedStep relies on.
    EXPECT_THROW(f.Step(), std::logic_error);
}

TEST_F(FiberTest, PushOntoTheOwnFiberDuringAnAdvanceRunsInTheNextStep) {
    auto pusher = [](Fiber** f, Trace* t) -> Coroutine {
        co_yield OnLeave{t->Add("leave")};
        (*f)->Push(Script(t, "pushed", 0));
        (*t)("pusher yields");
        co_yield nullptr;
        (*t)("pusher resumed");
    };
    Fiber* fp = nullptr;
    Fiber f(FiberBucket::Manual);
    fp = &f;
    f.Start(pusher(&fp, &t));
    StepN(f, t, 2);
    // Push runs the leave handler at once, but the pushed coroutine waits for the next step. There
    // it ends in its first advance, and the pusher resumes within that same step.
    EXPECT_EQ(t.events, (Events{"step1", "leave", "pusher yields", "step2", "pushed0", "pusher resumed"}));
}

// ---- a step of a top that yielded none last time against the step of a fresh one ----

enum class Act {
    // The first four keep to the ordinary rules, the next five change or destroy the fiber from
    // inside its own step, and Fault leaves by an exception.
    YieldNone, End, EnterNested, YieldValue, TerminateOwn, DestroyOwn, DestroyOwnInANestedStep, RestartOwn, PushOwn, Fault
};

Coroutine DestroyFiber(std::unique_ptr<Fiber>* owner, Trace* t) {
    (*t)("nested destroys");
    owner->reset();
    co_yield nullptr;
}

// Does `act` in its first advance or, `warm`, in the advance after a yield of none.
Coroutine Actor(Act act, bool warm, std::unique_ptr<Fiber>* owner, Trace* t) {
    // This extra yield is the one difference between the two variants. StepsOfAnAct spends a step
    // on it, so the act falls into the first recorded step either way.
    if (warm) co_yield nullptr;
    (*t)("act");
    switch (act) {
    case Act::YieldNone: co_yield nullptr; break;
    case Act::End: co_return;
    case Act::EnterNested: co_yield Script(t, "N", 1); break;
    case Act::YieldValue: co_yield std::string("opaque"); break;
    // The actor's frame outlives the fiber changes below until its advance returns, so the body
    // still records "act yields" and pauses after them.
    case Act::TerminateOwn: (*owner)->Terminate(); break;
    case Act::DestroyOwn: owner->reset(); break;
    case Act::DestroyOwnInANestedStep: {
        // Taken before the push, since owner is empty by the time the nested Step returns. That
        // step runs DestroyFiber, the new top, and self must not be used after it.
        Fiber* self = owner->get();
        self->Push(DestroyFiber(owner, t));
        EXPECT_FALSE(self->Step());
        break;
    }
    case Act::RestartOwn: (*owner)->Start(Script(t, "R", 1)); break;
    case Act::PushOwn: (*owner)->Push(Script(t, "U", 0)); break;
    case Act::Fault: throw std::runtime_error("act fault");
    }
    (*t)("act yields");
    co_yield nullptr;
    (*t)("actor resumed");
}

struct ActOutcome {
    std::vector<int> results;  // per step: 1 running, 0 not, -1 raised; none once the fiber is gone
    int countLeft = -1;        // states left after the steps; -1 when the fiber is gone
    Events events;
    bool operator==(const ActOutcome&) const = default;
};

// The step in which the actor acts and the one after it, under a parent with handlers.
ActOutcome StepsOfAnAct(Act act, bool warm) {
    Trace t;
    auto owner = std::make_unique<Fiber>(FiberBucket::Manual);
    owner->Start(Layer(&t, "P", Actor(act, warm, &owner, &t)));
    // Takes a warm actor past its first yield. Clearing the trace afterwards keeps this step out
    // of the outcome, so both variants start from the same point.
    if (warm) owner->Step();
    t.events.clear();
    ActOutcome out;
    // The act may empty owner during Step, so owner is tested before another step and again before
    // Count. A destroyed fiber leaves one result and countLeft at -1.
    for (int step = 0; step < 2 && owner; ++step) {
        t("step");
        try {
            out.results.push_back(owner->Step() ? 1 : 0);
        } catch (const std::runtime_error&) {
            // Only the actor's own kind of fault is expected here; a logic_error from a refused
            // step would pass through and fail the test.
            out.results.push_back(-1);
        }
    }
    if (owner) out.countLeft = owner->Count();
    out.events = std::move(t.events);
    return out;
}

TEST_F(FiberTest, AnActAfterAYieldOfNoneStepsAsTheSameActInAFreshCoroutine) {
    struct Case {
        const char* what;
        Act act;
        std::vector<int> results;  // of the acting step and the one after it
    };
    // When the actor ends, the parent goes on to its last yield (1) and ends in the next step (0).
    // After a fault the stack is kept, and the next step finds the actor finished and goes on to
    // the parent's last yield (1).
    const Case cases[] = {
        {"yields none again", Act::YieldNone, {1, 1}},
        {"ends: the parent goes on at once", Act::End, {1, 0}},
        {"enters a nested coroutine", Act::EnterNested, {1, 1}},
        {"yields an opaque value", Act::YieldValue, {1, 1}},
        {"terminates its fiber", Act::TerminateOwn, {0, 0}},
        {"destroys its fiber", Act::DestroyOwn, {0}},
        {"destroys its fiber from a step of it nested in its own", Act::DestroyOwnInANestedStep, {0}},
        {"restarts its fiber", Act::RestartOwn, {1, 1}},
        {"pushes onto its fiber", Act::PushOwn, {1, 1}},
        {"raises", Act::Fault, {-1, 1}},
    };
    for (const Case& c : cases) {
        const ActOutcome fresh = StepsOfAnAct(c.act, false);
        const ActOutcome warm = StepsOfAnAct(c.act, true);
        EXPECT_EQ(warm.results, c.results) << c.what;
        EXPECT_EQ(warm, fresh) << c.what;
    }
}

// ---- storage ----

// Enters `depth` nested levels, each with its own exit handler; the bottom one waits a step, and
// then every level ends in that same step.
Coroutine Nested(Trace* t, int depth) {
    // Numbered by the levels still below it: the outermost handler has the highest number and the
    // innermost is exit0.
    co_yield OnExit{t->Add("exit" + std::to_string(depth))};
    if (depth > 0)
        co_yield Nested(t, depth - 1);
    else
        co_yield nullptr;
}

TEST_F(FiberTest, StacksKeepTheirStatesAndHandlersAcrossEveryGrowthOfTheirStorage) {
    // Depths whose stacks stay small, cross several reallocations, and outgrow the cached blocks.
    for (int depth : {0, 1, 3, 8, 20, 40}) {
        t.events.clear();
        std::vector<std::unique_ptr<Fiber>> fibers;
        for (int k = 0; k < 3; ++k) {
            fibers.push_back(std::make_unique<Fiber>(Nested(&t, depth), FiberBucket::Manual));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(fibers.back().get()) % alignof(Fiber), 0u);
            // One step enters the whole chain, 41 states for a depth of 40, so the stack grows
            // while the step is under way.
            ASSERT_TRUE(fibers.back()->Step());
            EXPECT_EQ(fibers.back()->Count(), depth + 1);
        }
        fibers[1].reset();  // dropped without its handlers, between two that go on
        Events expected;
        // The innermost level ends first, so the handlers count up from exit0 to the outermost
        // one.
        for (int level = 0; level <= depth; ++level) expected.push_back("exit" + std::to_string(level));
        for (std::size_t k : {0u, 2u}) {
            t.events.clear();
            int steps = 0;
            while (fibers[k]->Step()) ++steps;
            // The counter takes in steps that returned true. The whole chain unwinds in the one
            // step that ends the fiber, so it stays at 0.
            EXPECT_EQ(steps, 0) << depth;
            EXPECT_EQ(t.events, expected) << depth;
        }
    }
}

// ---- text forms ----

TEST_F(FiberTest, DumpsListStatesBottomUpWithIndentAndHandlers) {
    auto leaf = []() -> Coroutine { co_yield nullptr; };
    auto root = [](Coroutine c) -> Coroutine {
        co_yield OnExit{[] {}};
        co_yield std::move(c);
    };
    Fiber f(root(leaf()), FiberBucket::Manual);
    f.Step();
    const std::string dump = f.ToString();
    // rfind with position 0 can match only at the very start, which makes this a starts-with test.
    EXPECT_EQ(dump.rfind(" - 1: ", 0), 0u) << dump;
    EXPECT_NE(dump.find("\n onExit = "), std::string::npos) << dump;
    EXPECT_NE(dump.find("\n     2: "), std::string::npos) << dump;
    // The difference is 2 when exactly one space ends the text: with 10 characters the last other
    // one is at index 8 and the space at 9.
    EXPECT_EQ(f.ToShortString().size() - f.ToShortString().find_last_not_of(' '), 2u);

    f.Log();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(env.lines.size(), 1u);
    EXPECT_EQ(env.lines[0].rfind("[0] fiber: - 1: ", 0), 0u) << env.lines[0];
    f.Terminate();
    f.Log();
    EXPECT_EQ(env.lines[1], "[0] fiber: -   code:empty");
}

TEST_F(FiberTest, CoroutineNamesAreTheFunctionNames) {
    Coroutine c = Script(&t, "x", 0);
    // Each compiler spells the anonymous namespace its own way: "{anonymous}", "(anonymous namespace)".
    const std::string name = c.Name();
    EXPECT_TRUE(name.starts_with("Fibers::") && name.ends_with("::Script")) << name;
    EXPECT_NE(name.find("anonymous"), std::string::npos) << name;
    EXPECT_EQ(Coroutine().Name(), "empty");
}

} // namespace
} // namespace Fibers
