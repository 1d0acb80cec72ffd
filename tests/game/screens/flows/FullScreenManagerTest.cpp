// Full-screen manager: the order of a change behind the transition, one record for its three hooks,
// the edge cases of pushing, popping and rebuilding, and the instant changes.
#include "game/screens/flows/FullScreenManager.h"

#include "core/fibers/Fiber.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace screens {
namespace {

using Fibers::Coroutine;
using Fibers::testing::Trace;
using Events = std::vector<std::string>;

// Recording owners and a recording transition write each call into one Trace, which the tests
// compare with the exact order of a full-screen change. The fixture also registers a hook on each
// of the manager's three change lists, noting the owners, the Top at that moment and the address
// of the record. A table of cases steps whole changes by hand and checks the trace, the number of
// steps and the Top left behind. The other tests cover the instant changes and the preparing of a
// stack, which need no fiber.
Coroutine OneFrame(Trace* t, std::string what) {
    (*t)(what);
    co_yield nullptr;
}

class Owner final : public IFullScreenOwner {
public:
    Owner(Trace* t, std::string name) : t(t), name(std::move(name)) {}
    Coroutine ScreenAcquired() override { return OneFrame(t, name + " acquired"); }
    void ScreenLost() override { (*t)(name + " lost"); }
    void ScreenReady() override { (*t)(name + " ready"); }
    Trace* t;
    std::string name;
};

// Gives "none" for a null owner, which is how an empty side of a change appears in the expected
// entries.
std::string NameOf(const std::shared_ptr<IFullScreenOwner>& owner) {
    auto* o = dynamic_cast<Owner*>(owner.get());
    return o ? o->name : "none";
}

// Each fade takes a frame; what it does is only written down.
class RecordingTransition final : public IFullScreenTransition {
public:
    explicit RecordingTransition(Trace* t) : t(t) {}
    Coroutine TransitionOut() override { return OneFrame(t, "out"); }
    Coroutine TransitionIn() override { return OneFrame(t, "in"); }
    void FullyOut() override { (*t)("fully out"); }
    Trace* t;
};

class FullScreenManagerTest : public ::testing::Test {
public:  // the case table's lambdas reach in
    FullScreenManagerTest() {
        // One hook per list, each noting the record it got and the Top it sees.
        for (auto [list, label] : {std::pair{&manager.PreChange(), "pre"}, std::pair{&manager.MidChange(), "mid"},
                                   std::pair{&manager.PostChange(), "post"}}) {
            const std::string tag = label;
            (void)list->Register([this, tag](std::shared_ptr<ChangeInfo> info) -> Coroutine {
                // Keeps just the address, for comparing. Nothing here holds the record alive, so
                // it must not be read through infos later.
                infos.push_back(info.get());
                t(tag + " " + NameOf(info->PreviousOwner) + ">" + NameOf(info->NextOwner) + " top " + NameOf(manager.Top()));
                return OneFrameOrNothing();
            });
        }
    }
    // Ends without a yield, so the hooks add nothing to the frame counts. The hook lambda is a
    // plain function that returns this coroutine: its entries are written at the call, and the
    // coroutine frame does not refer to its captures.
    static Coroutine OneFrameOrNothing() { co_return; }

    // Steps `change` on a manual fiber, one step a frame; gives the frames it took.
    int Run(Coroutine change) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(change));
        // Counts every step, including the one in which the change ends. A change that yields
        // nothing therefore gives 1, as the pop with no owner does.
        int frames = 0;
        while (!fiber.IsTerminated()) {
            ++frames;
            fiber.Step();
        }
        return frames;
    }

    // Declared first so that it is destroyed last: the owners and the transition below keep its
    // raw address.
    Trace t;
    std::shared_ptr<Owner> a = std::make_shared<Owner>(&t, "A");
    std::shared_ptr<Owner> b = std::make_shared<Owner>(&t, "B");
    FullScreenManager manager{std::make_shared<RecordingTransition>(&t)};
    std::vector<const ChangeInfo*> infos;
};

struct ChangeCase {
    // Also serves as the gtest parameter name, so it must be unique and hold just letters, digits
    // and underscores.
    const char* name;
    // May be empty, for a case that starts with nothing on the stack.
    std::function<void(FullScreenManagerTest&)> arrange;
    std::function<Coroutine(FullScreenManagerTest&)> change;
    Events expected;
    // The one-frame waits plus the ending step. Out, acquired and in give 3 + 1 = 4 for a push.
    // Rebuilding the same screen with an owner adds a frame after the loss, giving 5. With no next
    // owner there is no acquire, which leaves 2 + 1 = 3.
    int frames;
    const char* topAfter;
};

class FullScreenChanges : public FullScreenManagerTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FullScreenChanges, RunInTheirOrderBehindTheTransition) {
    const ChangeCase& c = GetParam();
    if (c.arrange) c.arrange(*this);
    // Drops what arrange caused, so that the change alone is compared.
    t.events.clear();
    infos.clear();
    EXPECT_EQ(Run(c.change(*this)), c.frames);
    EXPECT_EQ(t.events, c.expected);
    EXPECT_EQ(NameOf(manager.Top()), c.topAfter);
    // One record per change, handed to all three hook lists.
    for (std::size_t k = 0; k + 1 < infos.size(); ++k) {
        // Each change adds three addresses: pre, mid, post. An index with k % 3 == 2 is the last
        // of its change, and its neighbour belongs to the next one. For a push and a pop, six
        // entries, the pairs 0-1, 1-2, 3-4 and 4-5 are compared and 2-3 is skipped.
        if (k % 3 != 2) {
            EXPECT_EQ(infos[k], infos[k + 1]) << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullScreenChanges,
    ::testing::Values(
        ChangeCase{"PushOnEmpty", {}, [](FullScreenManagerTest& f) { return f.manager.Push(f.a); },
                   {"pre none>A top none", "out", "fully out", "mid none>A top A", "A acquired", "in",
                    "post none>A top A", "A ready"},
                   4, "A"},
        ChangeCase{"PushOverThenPop", [](FullScreenManagerTest& f) { f.manager.PushInstantly(f.a); },
                   [](FullScreenManagerTest& f) {
                       // Takes the fixture as a parameter and not as a capture. Parameters are
                       // copied into the coroutine frame, whereas captures live in the lambda
                       // object, which is gone once the outer lambda returns and the coroutine is
                       // still to be stepped.
                       auto both = [](FullScreenManagerTest* f) -> Coroutine {
                           // Yielding a coroutine runs it to its end before the next line, so the
                           // pop starts after B is ready. Each change waits three times, and with
                           // the ending step that makes 3 + 3 + 1 = 7.
                           co_yield f->manager.Push(f->b);
                           co_yield f->manager.Pop();
                       };
                       return both(&f);
                   },
                   {"pre A>B top A", "out", "A lost", "fully out", "mid A>B top B", "B acquired", "in",
                    "post A>B top B", "B ready", "pre B>A top B", "out", "B lost", "fully out", "mid B>A top A",
                    "A acquired", "in", "post B>A top A", "A ready"},
                   7, "A"},
        ChangeCase{"SameScreenWithAnOwnerGivesItAFrameToLetGo",
                   [](FullScreenManagerTest& f) { f.manager.PushInstantly(f.a); },
                   [](FullScreenManagerTest& f) { return f.manager.ChangeToSameScreen(); },
                   {"pre A>A top A", "out", "A lost", "fully out", "mid A>A top A", "A acquired", "in",
                    "post A>A top A", "A ready"},
                   5, "A"},
        ChangeCase{"SameScreenWithNoOwnerStillRunsTheHooks", {},
                   [](FullScreenManagerTest& f) { return f.manager.ChangeToSameScreen(); },
                   {"pre none>none top none", "out", "fully out", "mid none>none top none", "in",
                    "post none>none top none"},
                   3, "none"},
        ChangeCase{"PopOfTheLastOwnerRevealsNoOwner", [](FullScreenManagerTest& f) { f.manager.PushInstantly(f.a); },
                   [](FullScreenManagerTest& f) { return f.manager.Pop(); },
                   {"pre A>none top A", "out", "A lost", "fully out", "mid A>none top none", "in",
                    "post A>none top none"},
                   3, "none"},
        ChangeCase{"PopWithNoOwnerDoesNothing", {}, [](FullScreenManagerTest& f) { return f.manager.Pop(); }, {}, 1,
                   "none"}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(FullScreenManagerTest, InstantChangesRunInsideTheCallWithoutHooksOrFades) {
    manager.PushInstantly(a);
    // FullyOut is still called although no fade ran. Ready follows within the same call, even
    // though the owner's ScreenAcquired yields once.
    EXPECT_EQ(t.events, (Events{"fully out", "A acquired", "A ready"}));
    t.events.clear();
    manager.PushInstantly(b);
    EXPECT_EQ(t.events, (Events{"A lost", "fully out", "B acquired", "B ready"}));
    t.events.clear();
    manager.PopInstantly();
    // The pop treats the revealed owner like a new one: A is acquired and told it is ready again.
    EXPECT_EQ(t.events, (Events{"B lost", "fully out", "A acquired", "A ready"}));
    EXPECT_EQ(manager.Top(), a);
    manager.PopInstantly();
    manager.PopInstantly();  // no Top: nothing
    EXPECT_EQ(manager.Top(), nullptr);
    EXPECT_TRUE(manager.Stack().empty());
    EXPECT_TRUE(infos.empty());
}

TEST_F(FullScreenManagerTest, PreparingTheStackTellsNoOneButTheNewTopWhenImmediate) {
    manager.PushInstantly(a);
    t.events.clear();
    // The list runs from the bottom to the top, so its last entry, A, becomes the Top.
    manager.PrepareStackWithoutNotifications({b, a});
    EXPECT_TRUE(t.events.empty());
    EXPECT_EQ(manager.Top(), a);
    manager.PrepareStackImmediately({a, b});
    // A was the Top until now, yet it gets no lost entry, and the transition is not told either.
    EXPECT_EQ(t.events, (Events{"B acquired", "B ready"}));
    EXPECT_EQ(manager.Top(), b);
    EXPECT_EQ(manager.Stack().size(), 2u);
}

TEST_F(FullScreenManagerTest, PreparingAnEmptyStackFailsAndKeepsTheStack) {
    manager.PushInstantly(a);
    for (bool immediately : {false, true}) {
        try {
            if (immediately)
                manager.PrepareStackImmediately({});
            else
                manager.PrepareStackWithoutNotifications({});
            // Records the failure without leaving the test, so the checks on the stack below still
            // run.
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Trying to call Last on an empty collection.");
        }
        // The refused call must leave the earlier stack as it was. This also gives the second
        // round of the loop the same starting point as the first.
        EXPECT_EQ(manager.Top(), a);
        EXPECT_EQ(manager.Stack().size(), 1u);
    }
}

} // namespace
} // namespace screens
