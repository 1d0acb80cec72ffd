// Enumerator results, the fiber runner and the thread enumerator's hand-over.
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberRunner.h"
#include "core/fibers/LifeMarks.h"
#include "core/fibers/ThreadEnumerator.h"

#include "engine/scene/Engine.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace Fibers {
namespace {

using testing::Trace;
using Events = std::vector<std::string>;
using VantrelModules::RuntimeTools::ThreadEnumerator;
using VantrelModules::RuntimeTools::ThreadEnumeratorFactory;
using VantrelModules::RuntimeTools::ThreadEnumeratorMainThread;

// The result is taken by value, yet the caller sees what Set stores, so copies share one value.
// The first advance leaves it unset and the second sets it.
Coroutine SetAfterOneStep(EnumeratorResult<bool> result) {
    co_yield nullptr;
    result.Set(true);
}

TEST(EnumeratorResultTest, CallerReadsTheDefaultUntilTheCoroutineHasSetIt) {
    EnumeratorResult<bool> result;
    auto caller = [](EnumeratorResult<bool> r, bool* seenBefore, bool* seenAfter) -> Coroutine {
        *seenBefore = r;
        // The child sets the value in step 2 and ends there, so the caller goes on and reads it in
        // that same step.
        co_yield SetAfterOneStep(r);
        *seenAfter = r.value();
    };
    // Both flags start opposite to what is expected, so an assignment that did not happen shows up
    // as a failure.
    bool before = true, after = false;
    Fiber f(caller(result, &before, &after), FiberBucket::Manual);
    f.StepUntilTerminated();
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_TRUE(result);
}

// An end of its own runs the exit handler alone, while termination runs exit and then terminate,
// so the trace tells the two apart. It ends in advance yields + 1.
Coroutine Lasting(Trace* t, std::string name, int yields) {
    co_yield OnExit{t->Add(name + " exit")};
    co_yield OnTerminate{t->Add(name + " terminate")};
    for (int k = 0; k < yields; ++k) co_yield nullptr;
}

class FiberRunnerTest : public ::testing::Test {
protected:
    // Stepping the engine drives the fibers of the Update bucket; Manual runners are stepped by
    // the tests themselves.
    engine::Engine eng;
    Trace t;
};

TEST_F(FiberRunnerTest, ManualRunnerStepsOnlyWhenAskedAndReusesTheLastPrunedFiber) {
    FiberRunner runner(FiberBucket::Manual);
    EXPECT_TRUE(runner.IsDone());
    runner.Run(Lasting(&t, "a", 1));
    runner.Run(Lasting(&t, "b", 1));
    EXPECT_FALSE(runner.IsDone());
    EXPECT_TRUE(t.events.empty());  // Manual: started, not stepped
    runner.Step();
    runner.Step();
    EXPECT_TRUE(runner.IsDone());
    // Ended fibers stay listed until the next Run, so index 1 is still b here. Run then drops
    // both, takes b's fiber for c and leaves a's as the one available.
    const Fiber* lastPruned = runner.AllFibers()[1].get();
    runner.Run(Lasting(&t, "c", 1));
    ASSERT_EQ(runner.AllFibers().size(), 1u);
    EXPECT_EQ(runner.AllFibers()[0].get(), lastPruned);
    EXPECT_EQ(runner.AvailableCount(), 1u);
}

// A runner seen done stays done only until something runs on it again: from its owner, or from
// one of its own fibers in that fiber's last step.
TEST_F(FiberRunnerTest, ARunnerSeenDoneStepsWhatRunsOnItAfterwards) {
    FiberRunner runner(FiberBucket::Manual);
    auto chain = [](FiberRunner* r, Trace* t) -> Coroutine {
        co_yield nullptr;
        // This happens in the chain's second and last advance, so the runner gains a fiber in the
        // very step that ends the one it had. It must not count as done after that step.
        r->Run(Lasting(t, "chained", 1));
    };
    struct Case {
        const char* name;
        bool fromItsOwnFiber;
        Events seen;
    };
    const Case cases[] = {
        {"run by its owner", false, {"b exit"}},
        {"run by its fiber's last step", true, {"chained exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.events.clear();
        // With 0 yields a ends in the step that follows, which brings the runner to the done state
        // that both cases start from.
        runner.Run(Lasting(&t, "a", 0));
        runner.Step();
        ASSERT_TRUE(runner.IsDone());
        runner.Step();  // nothing to step
        if (c.fromItsOwnFiber) {
            runner.Run(chain(&runner, &t));
            runner.Step();
            runner.Step();
        } else {
            runner.Run(Lasting(&t, "b", 1));
        }
        EXPECT_FALSE(runner.IsDone());
        // Drops what was recorded so far, leaving the handlers of the later fiber. A runner that
        // wrongly reported done would end the loop at once with an empty trace.
        t.events.clear();
        while (!runner.IsDone()) runner.Step();
        EXPECT_EQ(t.events, c.seen);
    }
}

TEST_F(FiberRunnerTest, UpdateRunnerStartsAtOnceAndStepOnceAdvancesAgain) {
    int advances = 0;
    auto count = [](int* n) -> Coroutine {
        for (;;) {
            ++*n;
            co_yield nullptr;
        }
    };
    FiberRunner runner;
    runner.Run(count(&advances), true);
    // An Update runner steps a new coroutine within Run, which gives 1, and the true argument asks
    // for one more step, which gives 2. The engine has not stepped yet.
    EXPECT_EQ(advances, 2);
    EXPECT_EQ(FiberCtrl::instance().Registered(FiberBucket::Update).size(), 1u);
    // The counting coroutine has no end of its own, so it has to be terminated.
    runner.Terminate();
}

TEST_F(FiberRunnerTest, TerminateRunsHandlersInStartOrderAndKeepsNothing) {
    FiberRunner runner;
    runner.Run(Lasting(&t, "a", 5));
    runner.Run(Lasting(&t, "b", 5));
    runner.Terminate();
    // Run has stepped both coroutines once, so their handlers were installed before Terminate.
    // Terminated fibers are not kept for reuse, unlike those that ended and were pruned, hence the
    // available count of 0.
    EXPECT_EQ(t.events, (Events{"a exit", "a terminate", "b exit", "b terminate"}));
    EXPECT_TRUE(runner.AllFibers().empty());
    EXPECT_EQ(runner.AvailableCount(), 0u);
    EXPECT_TRUE(FiberCtrl::instance().Registered(FiberBucket::Update).empty());
}

TEST_F(FiberRunnerTest, RunnerTerminatedOrDestroyedFromItsOwnFiberStaysSound) {
    auto runner = std::make_unique<FiberRunner>();
    auto stopper = [](std::unique_ptr<FiberRunner>* r, bool destroy) -> Coroutine {
        // Without this pause the act would happen inside Run, which steps an Update fiber at once.
        // After it, the act falls into the engine's own step of the bucket.
        co_yield nullptr;
        if (destroy)
            r->reset();
        else
            (*r)->Terminate();
        co_yield nullptr;
    };
    runner->Run(Lasting(&t, "other", 5));
    runner->Run(stopper(&runner, false));
    eng.Step();
    EXPECT_TRUE(runner->IsDone());
    // A terminated runner takes new coroutines again. This one destroys the runner in the next
    // engine step, and the step after that must not reach any of its fibers.
    runner->Run(stopper(&runner, true));
    eng.Step();
    EXPECT_EQ(runner, nullptr);
    eng.Step();
    EXPECT_TRUE(FiberCtrl::instance().Registered(FiberBucket::Update).empty());
}

// ---- thread enumerator ----

// Holds jobs until the test runs them on a worker thread of its own.
struct HeldJobs {
    std::vector<std::function<void()>> jobs;
    // The lambda holds this, so the HeldJobs object has to outlive the enumerators that use it;
    // the tests declare it first.
    ThreadEnumerator::Executor executor() {
        return [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
    }
    void RunOnWorker() {
        std::thread worker([this] {
            for (auto& job : jobs) job();
        });
        // Joining ends the thread before the jobs are cleared and makes its writes visible to the
        // test's thread.
        worker.join();
        jobs.clear();
    }
};

// Life marks: scopes closed in any order (a walk's watch closes after scopes opened before it)
// leave exactly the open ones to be told of the owner's end; a slot closed and opened again is a
// fresh scope.
TEST(LifeMarksTest, OwnersEndReachesTheOpenScopesWhateverOrderOthersClosedIn) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, int>> steps;  // 'o' opens, 'c' closes slot n, before the owner ends
    };
    // In the fourth case slots 1, 2 and 0 are closed, which leaves slot 3 open. In the fifth slot
    // 1 is opened again before 0 is closed, which leaves 1 and 2.
    const Case cases[] = {
        {"innermost first", {{'o', 0}, {'o', 1}, {'o', 2}, {'c', 2}, {'c', 1}}},
        {"outermost while inner ones are open", {{'o', 0}, {'o', 1}, {'o', 2}, {'c', 0}}},
        {"middle one", {{'o', 0}, {'o', 1}, {'o', 2}, {'c', 1}}},
        {"middle, innermost, then a new one", {{'o', 0}, {'o', 1}, {'o', 2}, {'c', 1}, {'c', 2}, {'o', 3}, {'c', 0}}},
        {"a slot closed out of order opened again", {{'o', 0}, {'o', 1}, {'o', 2}, {'c', 1}, {'o', 1}, {'c', 0}}},
        {"all closed", {{'o', 0}, {'o', 1}, {'c', 0}, {'c', 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_unique<detail::LifeMarks>();
        // Optionals let a scope be closed at any moment instead of in reverse order of
        // declaration.
        std::optional<detail::LifeMarks::Scope> scopes[4];
        for (const auto& [op, slot] : c.steps) {
            if (op == 'o')
                scopes[slot].emplace(*owner);
            else
                scopes[slot].reset();
        }
        for (const auto& scope : scopes) {
            if (scope) {
                EXPECT_FALSE(scope->Dead());
            }
        }
        // The open scopes outlive the owner here: they are asked, and later closed, when it is
        // already gone, so neither may touch it.
        owner.reset();
        for (const auto& scope : scopes) {
            if (scope) {
                EXPECT_TRUE(scope->Dead());
            }
        }
    }
}

TEST(ThreadEnumeratorTest, PollsUntilTheWorkerIsDoneAndReadsItsResult) {
    HeldJobs held;
    ThreadEnumerator enumerator(held.executor());
    int result = 0;
    Fiber f(enumerator.Run([&result] { result = 42; }), FiberBucket::Manual);
    // The first step hands the job over and the second finds it unfinished. One held job after
    // both shows that polling does not start it again.
    EXPECT_TRUE(f.Step());
    EXPECT_TRUE(f.Step());
    ASSERT_EQ(held.jobs.size(), 1u);
    held.RunOnWorker();
    EXPECT_FALSE(f.Step());
    EXPECT_EQ(result, 42);
}

TEST(ThreadEnumeratorTest, WorkerFaultIsRaisedOnTheMainThreadAfterCompletion) {
    HeldJobs held;
    // The enumerator is a temporary that is gone after this statement, so the coroutine has to run
    // without it.
    Fiber f(ThreadEnumerator(held.executor()).Run([] { throw std::runtime_error("worker"); }), FiberBucket::Manual);
    EXPECT_TRUE(f.Step());
    held.RunOnWorker();
    try {
        // The fault is kept until the step that finds the job done and is raised there. Leaving
        // the thread function instead, it would end the whole process.
        f.Step();
        FAIL() << "expected the worker's fault";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "worker");
    }
}

TEST(ThreadEnumeratorTest, InstantWorkerEndsInTheEnteringStepAndInlineRunsAtOnce) {
    ThreadEnumerator inlineWorker([](std::function<void()> job) { job(); });
    int calls = 0;
    Fiber f(inlineWorker.Run([&calls] { ++calls; }), FiberBucket::Manual);
    // The job is done on the calling thread before the hand-over returns, so the coroutine needs
    // no polling step.
    EXPECT_FALSE(f.Step());
    Fiber g(ThreadEnumeratorMainThread().Run([&calls] { ++calls; }), FiberBucket::Manual);
    EXPECT_FALSE(g.Step());
    EXPECT_EQ(calls, 2);
}

// A worker that has ended before the entering step is over is still seen from the next step on, so
// the step a job ends in does not depend on how fast its thread ran.
TEST(ThreadEnumeratorTest, AWorkerThatEndsAtOnceIsSeenInTheNextStep) {
    // Joining inside the executor means the job is over when the hand-over returns, but it ran on
    // another thread. So calls is 1 after the first step, while the fiber ends in the second.
    ThreadEnumerator finishedWorker([](std::function<void()> job) { std::thread(std::move(job)).join(); });
    int calls = 0;
    Fiber f(finishedWorker.Run([&calls] { ++calls; }), FiberBucket::Manual);
    EXPECT_TRUE(f.Step());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(f.Step());
}

TEST(ThreadEnumeratorTest, FactoryEnumeratorRunsOnARealWorker) {
    auto enumerator = ThreadEnumeratorFactory().CreateThreadEnumerator();
    std::thread::id ranOn;
    Fiber f(enumerator->Run([&ranOn] { ranOn = std::this_thread::get_id(); }), FiberBucket::Manual);
    enumerator.reset();  // the coroutine owns what it needs
    while (f.Step()) std::this_thread::yield();
    // Read after the loop, when the coroutine has already seen the end of the job that writes it.
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

} // namespace
} // namespace Fibers
