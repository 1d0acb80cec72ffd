// The event runner's two clocks and its schedule, and the visual components that schedule on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ecs/world/World.h"
#include "core/fibers/Fiber.h"
#include "game/match3/logic/Board.h"
#include "game/match3/logic/Pieces.h"
#include "game/match3/visuals/EventRunner.h"
#include "game/match3/visuals/VisualComponent.h"
#include "tests/core/fibers/FiberTestSupport.h"
#include "tests/game/match3/visuals/VisualsTestFixture.h"

namespace match3_visuals_test {
namespace {

using Fibers::Coroutine;
using Match3::Visuals::EventRunner;

// Counts its steps into `steps` and ends after `length` of them.
Coroutine Counting(std::shared_ptr<int> steps, int length) {
    // No yield follows the last step, so the routine ends within it: a length of 3 gives two
    // yields and is finished on the third resume, not on a fourth.
    for (int i = 0; i < length; ++i) {
        ++*steps;
        if (i + 1 < length) co_yield nullptr;
    }
}

TEST(EventRunnerTest, RoutinesStepOnlyOnceThePlayClockReachesTheirStamp) {
    struct Case {
        const char* name;
        float logicTime;
        float runAhead;
        bool paused;
        std::vector<float> updates;
        std::vector<int> stepsAfterEach;
        bool runningAtEnd;
    };
    // In the first case the play clock reads 1, 2, 3, 4: the stamp of 2 is not reached at 1, then
    // each update gives one step and the third ends the routine. Run-ahead adds to the logic time,
    // 0 + 1.5, so stepping starts when the clock reads 2. While paused, updates of 5 leave the
    // clock at 0, which satisfies a stamp of 0 but not one of 1.
    const Case cases[] = {
        {"stamped at 2, play clock at 0", 2.0f, 0.0f, false, {1, 1, 1, 1}, {0, 1, 2, 3}, false},
        {"run-ahead moves the stamp", 0.0f, 1.5f, false, {1, 1, 1}, {0, 1, 2}, true},
        {"paused: the clock stands, due routines step", 0.0f, 0.0f, true, {5, 5}, {1, 2}, true},
        {"paused: a later stamp waits", 1.0f, 0.0f, true, {5, 5}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        EventRunner runner;
        // Has to be set before Run, which takes the routine's stamp from the logic time at that
        // moment plus the run-ahead.
        runner.LogicTime = c.logicTime;
        runner.Paused = c.paused;
        auto steps = std::make_shared<int>(0);
        runner.Run(Counting(steps, 3), c.runAhead);
        EXPECT_EQ(*steps, 0) << c.name << ": a scheduled routine does not step when started";
        for (std::size_t i = 0; i < c.updates.size(); ++i) {
            runner.Update(c.updates[i]);
            EXPECT_EQ(*steps, c.stepsAfterEach[i]) << c.name << " after update " << i;
        }
        if (c.paused) {
            EXPECT_EQ(runner.Time, 0.0f) << c.name;
        }
        EXPECT_EQ(runner.AnyRunning(), c.runningAtEnd) << c.name;
    }
}

TEST(EventRunnerTest, InstantRunsFinishBeforeRunReturns) {
    EventRunner runner;
    // In this mode Run drives the routine through all its yields itself, without an Update, and
    // neither clock moves.
    runner.Instant = true;
    auto steps = std::make_shared<int>(0);
    runner.Run(Counting(steps, 4));
    EXPECT_EQ(*steps, 4);
    EXPECT_FALSE(runner.AnyRunning());
    EXPECT_EQ(runner.LogicTime, 0.0f);
    EXPECT_EQ(runner.Time, 0.0f);
}

TEST(EventRunnerTest, PoolGrowsBySixteenWhenEmpty) {
    EventRunner runner;
    auto steps = std::make_shared<int>(0);
    // Each scheduled run holds one fiber, and none can finish before the updates below. Sixteen
    // runs use up the first batch; the seventeenth brings a second, leaving 32 - 17 = 15 idle.
    for (int i = 0; i < 16; ++i) runner.Run(Counting(steps, 5));
    EXPECT_EQ(runner.Pool().Created(), 16);
    EXPECT_EQ(runner.Pool().IdleCount(), 0u);
    runner.Run(Counting(steps, 5));
    EXPECT_EQ(runner.Pool().Created(), 32);
    EXPECT_EQ(runner.Pool().IdleCount(), 15u);
    // Finished routines give their fibers back; a new batch is not made while some are idle.
    for (int i = 0; i < 5; ++i) runner.Update(0.1f);
    EXPECT_FALSE(runner.AnyRunning());
    EXPECT_EQ(runner.Pool().IdleCount(), 32u);
    runner.Run(Counting(steps, 1));
    EXPECT_EQ(runner.Pool().Created(), 32);
}

TEST(EventRunnerTest, LogicClockAdvancesSynchronisesAndCatchesUp) {
    EventRunner runner;
    int changes = 0;
    runner.LogicTimeChanged += [&] { ++changes; };
    EXPECT_TRUE(runner.LogicStep < 1);
    runner.Update(3.0f);
    runner.SyncronizeLogicTime();
    EXPECT_EQ(runner.LogicTime, 3.0f);
    EXPECT_EQ(changes, 0) << "synchronising raises nothing";
    runner.IncrementLogicTime(0.5f);
    runner.IncrementLogicTime(0.5f);
    EXPECT_FLOAT_EQ(runner.LogicTime, 4.0f);
    EXPECT_EQ(changes, 2);
    // The synchronisation moves the step as well, not just the two increments.
    EXPECT_EQ(runner.LogicStep, 3);

    auto steps = std::make_shared<int>(0);
    // Stamped at 4 + 2 = 6 while the play clock stands at 3, so the routine stays pending.
    // Catching up then moves the logic clock to that stamp.
    runner.Run(Counting(steps, 1), 2.0f);
    EXPECT_TRUE(runner.AnyPending());
    runner.CatchupLogicTime();
    EXPECT_FLOAT_EQ(runner.LogicTime, 6.0f);
    // A synchronisation forgets earlier stamps.
    runner.SyncronizeLogicTime();
    // The routine stamped at 6 is still waiting, as no Update has come in between, yet catching up
    // now leaves the clock at 3.
    runner.CatchupLogicTime();
    EXPECT_FLOAT_EQ(runner.LogicTime, 3.0f);
}

TEST(EventRunnerTest, WalkKeepsScheduleOrderWhileFinishedRunsLeave) {
    EventRunner runner;
    std::vector<std::string> trace;
    // The captured reference lives in the lambda object and not in the coroutine frame, so
    // `routine` must outlive the coroutines it makes. `name` is taken by value, which gives each
    // frame its own copy.
    auto routine = [&trace](std::string name, int length) -> Coroutine {
        for (int i = 0; i < length; ++i) {
            trace.push_back(name + std::to_string(i));
            if (i + 1 < length) co_yield nullptr;
        }
    };
    runner.Run(routine("a", 1));
    runner.Run(routine("b", 3));
    runner.Run(routine("c", 1));
    runner.Run(routine("d", 2));
    // A delta of 0 is enough, as all stamps are 0 and already reached. The first walk steps all
    // four and ends a and c, the second gives b1 and d1, the third b2. Taking out finished runs
    // must neither skip the next one nor reorder the rest.
    runner.Update(0.0f);
    runner.Update(0.0f);
    runner.Update(0.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "b0", "c0", "d0", "b1", "d1", "b2"}));
    EXPECT_FALSE(runner.AnyRunning());
}

TEST(EventRunnerTest, RoutinesScheduledOrClearedFromInsideAStep) {
    EventRunner runner;
    std::vector<std::string> trace;
    auto leaf = [&trace](std::string name) -> Coroutine {
        trace.push_back(name);
        co_return;
    };
    auto spawner = [&](EventRunner* r) -> Coroutine {
        trace.push_back("spawn");
        r->Run(leaf("child"));
        co_yield nullptr;
        trace.push_back("spawner again");
    };
    runner.Run(spawner(&runner));
    // The child joins the schedule while the walk is under way and still steps in this same
    // update, after its parent.
    runner.Update(0.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"spawn", "child"}));
    runner.Update(0.0f);
    EXPECT_FALSE(runner.AnyRunning());

    // A routine that clears the schedule ends every other routine, exit handlers included.
    trace.clear();
    auto exits = std::make_shared<int>(0);
    auto guarded = [exits]() -> Coroutine {
        Fibers::OnExitHandler onExit = [exits] { ++*exits; };
        co_yield Fibers::OnExit(std::move(onExit));
        for (;;) co_yield nullptr;
    };
    auto clearer = [&](EventRunner* r) -> Coroutine {
        r->Clear();
        co_return;
    };
    runner.Run(guarded());
    runner.Run(guarded());
    // Lets both guarded routines register their exit handlers. Without this step they would be
    // cleared before they had any, and the count would stay 0.
    runner.Update(0.0f);
    runner.Run(clearer(&runner));
    runner.Run(guarded());  // after the clearer in the walk: never reached
    runner.Update(0.0f);
    EXPECT_FALSE(runner.AnyRunning());
    // The third guarded routine was dropped before its first step and so never registered a
    // handler: 2, not 3.
    EXPECT_EQ(*exits, 2);
    EXPECT_FLOAT_EQ(runner.Time, 0.0f);
}

// Records what it was created with.
class HealthAndColour : public Match3::Visuals::VisualComponent<Match3::Logic::Health, Match3::Logic::Colorable> {
public:
    int created = 0;
    int destroyed = 0;

protected:
    void OnCreated(Match3::Logic::Health&, Match3::Logic::Colorable&) override { ++created; }
    void OnDestroyed() override { ++destroyed; }
};

// Needs one component where the class above needs two. It keeps the hit points it was given, so
// the test can tell that the entity's own Health was passed in.
class HealthOnly : public Match3::Visuals::VisualComponent<Match3::Logic::Health> {
public:
    int created = 0;
    int hitpoints = 0;

protected:
    void OnCreated(Match3::Logic::Health& health) override {
        ++created;
        hitpoints = health.GetHitpoints();
    }
    void OnDestroyed() override {}
};

TEST_F(VisualsTest, VisualComponentsAreCreatedOnlyForEntitiesWithTheirComponents) {
    ECS::World logic;
    auto healthy = logic.CreateEntity();
    healthy->AddComponent<Match3::Logic::Health>()->SetHitpoints(3);
    auto both = logic.CreateEntity();
    both->AddComponent<Match3::Logic::Health>();
    both->AddComponent<Match3::Logic::Colorable>();

    EventRunner runner;
    auto* object = engine.CreateGameObject("Piece");
    auto* pair = object->AddComponent<HealthAndColour>();
    auto* single = object->AddComponent<HealthOnly>();
    // Both components are offered the same entity, which has Health only, so the different
    // outcomes come from their component lists alone.
    pair->Initialize(&runner, *healthy, nullptr, false);
    single->Initialize(&runner, *healthy, nullptr, false);
    EXPECT_EQ(pair->created, 0) << "an entity with T but without U";
    EXPECT_EQ(single->created, 1);
    EXPECT_EQ(single->hitpoints, 3);
    // The earlier attempt created nothing, and the same component can still be initialised with
    // another entity.
    pair->Initialize(&runner, *both, nullptr, true);
    EXPECT_EQ(pair->created, 1);
    EXPECT_TRUE(pair->EditorMode);
    pair->Destroy();
    EXPECT_EQ(pair->destroyed, 1);

    // First frame until the logic clock is advanced or synchronised; active while anything runs.
    EXPECT_TRUE(single->IsFirstFrame());
    EXPECT_FALSE(single->IsEventRunnerActive());
    // The action waits on the schedule until an update, which is what makes the runner count as
    // active.
    single->Run([] {});
    EXPECT_TRUE(single->IsEventRunnerActive());
    // The delay goes to the runner's logic clock, 0 + 0.25, so it shifts whatever is scheduled on
    // that runner afterwards.
    single->AddDelay(0.25f);
    EXPECT_FALSE(single->IsFirstFrame());
    EXPECT_FLOAT_EQ(runner.LogicTime, 0.25f);
    // A new runner's play clock is at 0, so synchronising leaves the logic time at 0 too. The
    // first frame is over all the same, so it cannot be told from the time alone.
    EventRunner synchronised;
    single->Attach(&synchronised, nullptr, false);
    synchronised.SyncronizeLogicTime();
    EXPECT_FALSE(single->IsFirstFrame());
}

} // namespace
} // namespace match3_visuals_test
