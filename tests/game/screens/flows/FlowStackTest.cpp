// Flow stack: who hears leave, enter and Changed on push and pop, flows ending below the top,
// flows that never wait, lookups and ending every flow at once.
#include "game/screens/flows/FlowStack.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace screens {
namespace {

using Fibers::Coroutine;
using Fibers::testing::Trace;
using Events = std::vector<std::string>;

// Scripted flows write each call they get into one shared Trace, and the tests compare it with the
// exact order expected of the stack. The fixture's subscription adds an entry for each Changed
// event. A test pushes flows, steps the engine one frame at a time and sets finish on a flow to
// let its Run end. The flow kinds differ in what they hear around Run: nothing more, plain
// notifications, transition coroutines, or both interfaces at once.
class Named {
public:
    virtual ~Named() = default;
    std::string name;
};

// Casts across from IFlow to Named, which works because both are polymorphic bases of the scripted
// flows. A null pointer and a flow that is not Named both give "none".
std::string NameOf(const std::shared_ptr<IFlow>& flow) {
    auto* named = dynamic_cast<Named*>(flow.get());
    return named ? named->name : "none";
}

// Runs until the test sets `finish` (or at once when `waits` is false).
class ScriptedFlow : public virtual IFlow, public Named {
public:
    // Name and waits are copied when Run is called, so changing them later has no effect. Finish
    // goes in by address, so a test can set it while the flow is running.
    Coroutine Run() override { return Body(t, name, &finish, waits); }
    void OnExit() override { (*t)(name + " exit"); }
    Trace* t = nullptr;
    bool finish = false;
    bool waits = true;

private:
    // Static, with the name taken by value, so the coroutine frame does not depend on `this` for
    // it. The trace and finish are still raw pointers, so both must outlive the coroutine. When
    // waits is false the loop is never entered and the body ends without a yield.
    static Coroutine Body(Trace* t, std::string name, const bool* finish, bool waits) {
        (*t)(name + " run");
        while (waits && !*finish) co_yield nullptr;
    }
};

class NotifiedFlow : public ScriptedFlow, public INotifiedFlow {
public:
    void Enter(const std::shared_ptr<IFlow>& previous) override { (*t)(name + " enter " + NameOf(previous)); }
    void Leave(const std::shared_ptr<IFlow>& next) override { (*t)(name + " leave " + NameOf(next)); }
};

// Writes `what`, yields once and then writes `what done`, so a trace shows in which frame a
// transition began and ended. The text is taken by value because callers pass a temporary, which
// would be gone after the yield.
Coroutine OneFrame(Trace* t, std::string what) {
    (*t)(what);
    co_yield nullptr;
    (*t)(what + " done");
}

class TransitionFlow : public ScriptedFlow, public IFlowWithTransitions {
public:
    // NameOf runs at the call, so the entry holds the neighbour's name as it was when the
    // transition was asked for.
    Coroutine Enter(std::shared_ptr<IFlow> old) override { return OneFrame(t, name + " enter " + NameOf(old)); }
    Coroutine Leave(std::shared_ptr<IFlow> next) override { return OneFrame(t, name + " leave " + NameOf(next)); }
    void LeaveInstantly() override { (*t)(name + " leave instantly"); }
};

// Both kinds: told as a notified flow only.
class BothFlow : public ScriptedFlow, public INotifiedFlow, public IFlowWithTransitions {
public:
    void Enter(const std::shared_ptr<IFlow>& previous) override { (*t)(name + " enter " + NameOf(previous)); }
    void Leave(const std::shared_ptr<IFlow>& next) override { (*t)(name + " leave " + NameOf(next)); }
    // Differs from the notified Enter just in taking the pointer by value. A direct call on a
    // BothFlow would be ambiguous, while a call through either interface picks its own. The
    // different wording shows in the trace which of the two was used.
    Coroutine Enter(std::shared_ptr<IFlow>) override { return OneFrame(t, name + " transition in"); }
    Coroutine Leave(std::shared_ptr<IFlow>) override { return OneFrame(t, name + " transition out"); }
    void LeaveInstantly() override { (*t)(name + " leave instantly"); }
};

class FlowStackTest : public ::testing::Test {
protected:
    FlowStackTest() {
        changed = stack.Changed().Subscribe(
            [this](const std::shared_ptr<IFlow>& next, const std::shared_ptr<IFlow>& old) {
                t("changed " + NameOf(next) + " over " + NameOf(old));
            });
    }
    // The destructor body runs before any member is destroyed, so the OnExit calls caused here
    // still have a trace to write to.
    ~FlowStackTest() override { stack.TerminateAll(); }

    // Trace, name and waits are set before the flow is returned, since Run reads all three and a
    // push can call Run at once.
    template <class F = NotifiedFlow>
    std::shared_ptr<F> Make(std::string name, bool waits = true) {
        auto flow = std::make_shared<F>();
        flow->t = &t;
        flow->name = std::move(name);
        flow->waits = waits;
        return flow;
    }
    void Frame(std::string mark = {}) {
        eng.Step();
        if (!mark.empty()) t(mark);
    }
    // Lists the flows from the bottom of the stack to the top.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& flow : stack.TraverseStack()) names.push_back(NameOf(flow));
        return names;
    }

    // Members are destroyed in reverse order: first the subscription, then the stack, and after
    // them the trace and the engine they may still use.
    engine::Engine eng;
    Trace t;
    FlowStack stack;
    engine::Subscription changed;
};

TEST_F(FlowStackTest, PushOnEmptyThenEndNotifiesWithNone) {
    auto a = Make("A");
    stack.Push(a);
    EXPECT_EQ(stack.Top(), a);
    a->finish = true;
    Frame();
    // The push writes the first three entries. The frame in which Body sees finish writes the
    // other three.
    EXPECT_EQ(t.events, (Events{"changed A over none", "A enter none", "A run", "A exit", "A leave none",
                                "changed none over A"}));
    EXPECT_EQ(stack.Top(), nullptr);
    EXPECT_TRUE(stack.TraverseStack().empty());
    EXPECT_TRUE(stack.FibersAreDone());
}

TEST_F(FlowStackTest, PushOverAnotherAndBackNotifiesBothWays) {
    auto a = Make("A");
    auto b = Make("B");
    stack.Push(a);
    t.events.clear();
    stack.Push(b);
    // No frame was stepped after the push, so "B run" shows that a flow with no transition to wait
    // for starts inside Push.
    EXPECT_EQ(t.events, (Events{"A leave B", "changed B over A", "B enter A", "B run"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    t.events.clear();
    b->finish = true;
    Frame();
    // The ending flow gets its OnExit before its Leave, and A hears Enter after Changed has been
    // raised.
    EXPECT_EQ(t.events, (Events{"B exit", "B leave A", "changed A over B", "A enter B"}));
    EXPECT_EQ(stack.Top(), a);
}

TEST_F(FlowStackTest, AFlowEndingBelowTheTopLeavesSilentlyAndTheTopPassesToTheLastStillListed) {
    auto x = Make("X");
    auto a = Make("A");
    auto b = Make("B");
    stack.Push(x);
    stack.Push(a);
    stack.Push(b);
    t.events.clear();
    a->finish = true;
    Frame("frame");
    // A was not on top, so its end brings its OnExit alone: no leave, no enter and no changed
    // entry.
    EXPECT_EQ(t.events, (Events{"A exit", "frame"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"X", "B"}));
    EXPECT_EQ(stack.Top(), b);
    b->finish = true;
    Frame();
    // The events were not cleared, so the first two entries are the ones checked above. B now
    // gives way to X and not to A, which it was pushed over but which has left the list.
    EXPECT_EQ(t.events, (Events{"A exit", "frame", "B exit", "B leave X", "changed X over B", "X enter B"}));
}

TEST_F(FlowStackTest, AFlowThatNeverWaitsIsPushedRunAndPoppedInsideTheCall) {
    stack.Push(Make("quick", false));
    EXPECT_EQ(t.events, (Events{"changed quick over none", "quick enter none", "quick run", "quick exit",
                                "quick leave none", "changed none over quick"}));
    EXPECT_TRUE(stack.TraverseStack().empty());

    t.events.clear();
    Fibers::Fiber caller(Fibers::FiberBucket::Manual);
    caller.Start(stack.PushAndWait(Make("quick", false)));
    EXPECT_FALSE(caller.Step());  // ended in its first step
    EXPECT_EQ(t.events.back(), "changed none over quick");
}

TEST_F(FlowStackTest, PushAndWaitEndsOnceTheFlowHasLeftTheStack) {
    auto a = Make("A");
    Fibers::Fiber caller(Fibers::FiberBucket::Manual);
    caller.Start(stack.PushAndWait(a));
    // Step gives true while the fiber has work left. This first step has already pushed A, as the
    // next check shows.
    EXPECT_TRUE(caller.Step());
    EXPECT_EQ(stack.Top(), a);
    Frame();
    EXPECT_TRUE(caller.Step());
    a->finish = true;
    Frame();
    // The flow ended during the frame above, but the caller notices that on its own next step.
    EXPECT_FALSE(caller.Step());
    EXPECT_EQ(stack.Top(), nullptr);
}

TEST_F(FlowStackTest, FindGivesTheLowestFlowOfTheType) {
    EXPECT_EQ(stack.Find<NotifiedFlow>(), nullptr);
    EXPECT_FALSE(stack.IsFlowInStack<NotifiedFlow>());
    auto plain = Make<ScriptedFlow>("plain");
    auto lower = Make("lower");
    auto upper = Make("upper");
    stack.Push(plain);
    stack.Push(lower);
    stack.Push(upper);
    // The stack is plain, lower, upper. The bottom one is just a ScriptedFlow, the base of
    // NotifiedFlow, so it does not match, and lower is the first that does.
    EXPECT_EQ(stack.Find<NotifiedFlow>(), lower);
    EXPECT_TRUE(stack.IsFlowInStack<NotifiedFlow>());
    EXPECT_FALSE(stack.IsFlowInStack<TransitionFlow>());
}

TEST_F(FlowStackTest, TerminateAllGivesOnlyTheTopAnInstantLeaveAndEveryFlowItsExit) {
    stack.Push(Make<TransitionFlow>("A"));
    // The frames after each push let the one-frame enters and leaves run out, so that the trace
    // cleared below ends up holding just what TerminateAll causes.
    Frame();
    stack.Push(Make("B"));
    Frame();
    Frame();
    stack.Push(Make<TransitionFlow>("C"));
    Frame();
    Frame();
    t.events.clear();
    stack.TerminateAll();
    // C leaves through LeaveInstantly, with no leave coroutine run, and the exits then go from the
    // bottom up. There is no changed entry, although Top becomes null.
    EXPECT_EQ(t.events, (Events{"C leave instantly", "A exit", "B exit", "C exit"}));
    EXPECT_EQ(stack.Top(), nullptr);
    EXPECT_TRUE(stack.TraverseStack().empty());
    EXPECT_TRUE(stack.FibersAreDone());
}

TEST_F(FlowStackTest, TransitionFlowsRunTheirLeaveAndEnterToTheirEnd) {
    auto a = Make<TransitionFlow>("A");
    stack.Push(a);
    Frame("frame");
    t.events.clear();
    stack.Push(Make<TransitionFlow>("B"));
    Frame("frame");
    Frame("frame");
    // Each mark follows what its frame did.
    EXPECT_EQ(t.events, (Events{"A leave B", "A leave B done", "changed B over A", "B enter A", "frame",
                                "B enter A done", "B run", "frame"}));
}

TEST_F(FlowStackTest, AFlowOfBothKindsIsToldAsANotifiedFlowOnly) {
    auto a = Make<BothFlow>("A");
    stack.Push(a);
    a->finish = true;
    Frame();
    // A transition that ran would have added "A transition in" or "A transition out". Neither is
    // there, and the order is that of a plain notified flow.
    EXPECT_EQ(t.events, (Events{"changed A over none", "A enter none", "A run", "A exit", "A leave none",
                                "changed none over A"}));
}

} // namespace
} // namespace screens
