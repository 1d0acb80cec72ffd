// Flow queue: one flow at a time, start rules, flows queued from inside flows, clearing and failures.
#include "core/fibers/Flow.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace Fibers {
namespace {

using testing::Trace;
using Events = std::vector<std::string>;

// A flow that records "<name> k" at each of its advances and yields none `yields` times.
class ScriptFlow : public Flow {
public:
    ScriptFlow(Trace* t, std::string name, int yields, std::function<void()> atStart = {}, bool fail = false)
        : t_(t), name_(std::move(name)), yields_(yields), atStart_(std::move(atStart)), fail_(fail) {}
    Coroutine Logic() override { return Body(t_, name_, yields_, atStart_, fail_); }

private:
    static Coroutine Body(Trace* t, std::string name, int yields, std::function<void()> atStart, bool fail) {
        co_yield OnTerminate{t->Add(name + " terminated")};
        if (atStart) atStart();
        for (int k = 0; k < yields; ++k) {
            (*t)(name + " " + std::to_string(k));
            co_yield nullptr;
        }
        if (fail) throw std::runtime_error(name + " failed");
        (*t)(name + " end");
    }
    Trace* t_;
    std::string name_;
    int yields_;
    std::function<void()> atStart_;
    bool fail_;
};

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override { Flow::TerminateAndClearQueue(); }
    void TearDown() override { Flow::TerminateAndClearQueue(); }
    void Frame() { eng.Step(); }

    std::shared_ptr<Flow> Make(std::string name, int yields, std::function<void()> atStart = {}, bool fail = false) {
        return std::make_shared<ScriptFlow>(&t, std::move(name), yields, std::move(atStart), fail);
    }

    engine::Engine eng;
    Trace t;
};

TEST_F(FlowTest, QueuedFlowsRunOneAfterAnotherAndTheNextStartsInTheStepThePreviousEnds) {
    auto a = Make("a", 1);
    Flow::Enqueue(a);
    Flow::Enqueue(Make("b", 1));
    EXPECT_EQ(t.events, (Events{"a 0"}));  // the first begins inside Enqueue
    EXPECT_EQ(Flow::Current(), a);
    Frame();
    EXPECT_EQ(t.events, (Events{"a 0", "a end", "b 0"}));
    Frame();
    EXPECT_EQ(t.events.back(), "b end");
    EXPECT_TRUE(Flow::Queue().empty());
    EXPECT_EQ(Flow::Current(), nullptr);
    EXPECT_TRUE(Flow::IsLoopRunning());  // idles, one check per frame
}

TEST_F(FlowTest, StartIsIgnoredWhileAnyFlowIsQueuedAndRestartsAnIdleLoop) {
    Flow::Start(Make("a", 2));
    Flow::Start(Make("ignored", 0));
    EXPECT_EQ(Flow::Queue().size(), 1u);
    Frame();
    Frame();
    ASSERT_TRUE(Flow::Queue().empty());
    Flow::Start(Make("c", 0));
    EXPECT_EQ(t.events.back(), "c end");  // began and ended inside Start
}

TEST_F(FlowTest, FlowEnqueuedFromInsideAFlowRunsRightAfterIt) {
    Flow::Enqueue(Make("boot", 1, [this] { Flow::Enqueue(Make("story", 0)); }));
    Frame();
    EXPECT_EQ(t.events, (Events{"boot 0", "boot end", "story end"}));
}

TEST_F(FlowTest, TerminateAndClearStopsTheRunningFlowAndDropsTheWaitingOnes) {
    Flow::Enqueue(Make("a", 5));
    Flow::Enqueue(Make("b", 5));
    Flow::TerminateAndClearQueue();
    EXPECT_EQ(t.events, (Events{"a 0", "a terminated"}));
    EXPECT_TRUE(Flow::Queue().empty());
    EXPECT_FALSE(Flow::IsLoopRunning());
    Flow::Enqueue(Make("c", 0));
    EXPECT_EQ(t.events.back(), "c end");
}

TEST_F(FlowTest, TerminateQueueKeepsTheFlowsAndTheNextEnqueueRunsThemAgain) {
    Flow::Enqueue(Make("a", 1));
    Flow::TerminateQueue();
    EXPECT_EQ(Flow::Queue().size(), 1u);
    Flow::Enqueue(Make("b", 0));
    EXPECT_EQ(t.events, (Events{"a 0", "a terminated", "a 0"}));
}

TEST_F(FlowTest, FlowFailingInAFrameIsReportedAndLeavesTheQueue) {
    Flow::Enqueue(Make("bad", 1, {}, true));
    Flow::Enqueue(Make("next", 0));
    Frame();
    EXPECT_TRUE(eng.console().Contains("FiberUnhandledException"));
    EXPECT_TRUE(Flow::Queue().size() == 1u && Flow::Current() == nullptr);
    Flow::Enqueue(Make("later", 0));
    EXPECT_EQ(t.events, (Events{"bad 0", "bad terminated", "next end", "later end"}));
}

TEST_F(FlowTest, FlowFailingInsideEnqueueReachesTheCallerAndDoesNotBlockTheQueue) {
    EXPECT_THROW(Flow::Enqueue(Make("bad", 0, {}, true)), std::runtime_error);
    EXPECT_TRUE(Flow::Queue().empty());
    EXPECT_FALSE(Flow::IsLoopRunning());
    Flow::Start(Make("good", 0));
    EXPECT_EQ(t.events, (Events{"bad terminated", "good end"}));
}

} // namespace
} // namespace Fibers
