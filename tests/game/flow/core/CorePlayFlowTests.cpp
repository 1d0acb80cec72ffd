// The core play flow: the order of its calls on the game, its screen changes, events and hooks
// over whole visits (closing the start view, retries after a failure, Retry and NextLevel on the
// victory screen), the caller's hooks after the listeners', and the context getter.
#include "tests/game/flow/PlayFlowFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace flow_test {
namespace {

// Plays complete visits from a table: a row scripts the fakes, the flow runs to its end, and the
// whole log is compared with the expected one. The fakes and the test's watchers write to the same
// log, so a row fixes the order between game, screens, events and hooks, and an extra call fails
// it as much as a missing one. The tests after the table use the fixture directly for what a log
// cannot show: session identity, hook order, the context getter and a hook that throws. Scripts
// have to be in place before RunFlow.
struct FlowCase {
    const char* name;
    // Takes the base fixture because FlowTable is declared later and itself depends on FlowCase;
    // the rows cast it back.
    std::function<void(PlayFlowTest&)> arrange;
    Log expected;
    PostLevelPlayedAction finalAction;
    bool cancelledAtFirstBoosterSelection;
    // The end state of FinalLevelAttempt; none when no attempt is expected.
    std::optional<LevelEndState> finalAttempt;
};

// The accessors open the fixture's fakes to the rows' lambdas, which are not members and could not
// reach them otherwise.
class FlowTable : public PlayFlowTest, public ::testing::WithParamInterface<FlowCase> {
public:
    void Arrange(const FlowCase& c) { c.arrange(*this); }
    ScriptedControllerFactory& Controllers() { return *controllers; }
    ScriptedPlayLevel& Game() { return *game; }
    ScriptedContext& Context() { return *context; }
};

TEST_P(FlowTable, CallsTheGameInItsOrderAndEndsWithTheChosenAction) {
    const FlowCase& c = GetParam();
    Arrange(c);
    RunFlow();
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(flow->FinalPostLevelAction(), c.finalAction);
    EXPECT_EQ(flow->CancelledAtFirstBoosterSelection(), c.cancelledAtFirstBoosterSelection);
    if (c.finalAttempt) {
        ASSERT_NE(flow->FinalLevelAttempt(), nullptr);
        EXPECT_EQ(flow->FinalLevelAttempt()->FinalEndState(), *c.finalAttempt);
    } else {
        EXPECT_EQ(flow->FinalLevelAttempt(), nullptr);
    }
    // Holds for each row, including the one that never pushes a screen.
    EXPECT_EQ(screens->real.Stack().size(), 0u) << "the game screen is popped at the end";
}

// One attempt played on a fresh screen, up to its end hook.
Log FirstAttempt(const char* end) {
    // Covers an attempt without a continue offer. The failed row writes its entries out, because
    // the continue flow's two come between Play and Conclude.
    return {"StartAttempt", "LevelStarted", "Play", "Conclude", std::string("LevelEnded ") + end};
}
// Joins the parts in order: a list of two entries followed by kStartView gives six.
Log Concat(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
// Differs from the retry list below only in its third entry, which tells a first visit from a
// retry.
const Log kStartView = {"CreateLevelStartInfo", "StartView", "StartViewInitialized first", "GetBoosterInfo"};
const Log kRetryStartView = {"CreateLevelStartInfo", "StartView", "StartViewInitialized retrying", "GetBoosterInfo"};

// The last argument names each test after its row, so row names must be unique and valid in a test
// name, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Visits, FlowTable,
    ::testing::Values(
        FlowCase{"ClosingTheFirstStartView",
                 [](PlayFlowTest& t) { static_cast<FlowTable&>(t).Controllers().presses = {"Dismiss"}; },
                 Concat({{"Initialize", "SessionStarted"}, kStartView, {"SessionEnded", "FlowEnded"}}),
                 PostLevelPlayedAction::Exit, true, std::nullopt},
        FlowCase{"AFailureWithRetriesThenClosingTheRetryStartView",
                 [](PlayFlowTest& t) {
                     // The cast holds because the test body passes its own FlowTable to the row.
                     auto& f = static_cast<FlowTable&>(t);
                     f.Context().allowRetries = true;
                     f.Game().attempts = {Ends(LevelEndState::Failed)};
                     // One press for each start view: Play leads into the failing attempt, Dismiss
                     // closes the retry's view. That is not the first selection, so the row
                     // expects no cancel flag, and the failed attempt stays the final one.
                     f.Controllers().presses = {"Play", "Dismiss"};
                 },
                 Concat({{"Initialize", "SessionStarted"}, kStartView, {"Push", "CreateViews #0"},
                         {"StartAttempt", "LevelStarted", "Play", "RunContinueFlow", "ContinueDismissed", "Conclude", "LevelEnded Failed"},
                         {"UseLife ''", "SessionEnded", "SessionStarted"}, kRetryStartView,
                         {"SessionEnded", "Pop", "DestroyViews", "FlowEnded"}}),
                 PostLevelPlayedAction::Exit, false, LevelEndState::Failed},
        FlowCase{"AWinThenRetryThenAWinThenNextLevel",
                 [](PlayFlowTest& t) {
                     auto& f = static_cast<FlowTable&>(t);
                     f.Game().attempts = {Ends(LevelEndState::Completed), Ends(LevelEndState::Completed)};
                     // One choice for each victory. Retry ends the session and starts another
                     // without popping the screen, and no life is used after a win; NextLevel ends
                     // the visit.
                     f.Context().choices = {PostLevelPlayedAction::Retry, PostLevelPlayedAction::NextLevel};
                 },
                 Concat({{"Initialize", "SessionStarted"}, kStartView, {"Push", "CreateViews #0"}, FirstAttempt("Completed"),
                         {"Victory", "ResultsShown Retry", "SessionEnded", "SessionStarted"}, kRetryStartView,
                         // The flow holds the screen already: it is changed to itself, the views rebuilt for the new start info.
                         {"ChangeToSameScreen", "DestroyViews", "CreateViews #1"}, FirstAttempt("Completed"),
                         {"Victory", "ResultsShown NextLevel", "SessionEnded", "Pop", "DestroyViews", "FlowEnded"}}),
                 PostLevelPlayedAction::NextLevel, false, LevelEndState::Completed},
        FlowCase{"AWinThenExit",
                 [](PlayFlowTest& t) { static_cast<FlowTable&>(t).Context().choices = {PostLevelPlayedAction::Exit}; },
                 Concat({{"Initialize", "SessionStarted"}, kStartView, {"Push", "CreateViews #0"}, FirstAttempt("Completed"),
                         {"Victory", "ResultsShown Exit", "SessionEnded", "Pop", "DestroyViews", "FlowEnded"}}),
                 PostLevelPlayedAction::Exit, false, LevelEndState::Completed}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST_F(PlayFlowTest, TheSecondSessionIsMarkedRetryingAndCountsItsPriorSession) {
    context->allowRetries = true;
    game->attempts = {Ends(LevelEndState::Failed), Ends(LevelEndState::Completed)};
    std::vector<SessionPtr> sessions;
    Create();
    // Subscribed after Create, since the flow has to exist, and before RunFlow, since the first
    // session starts there.
    auto started = flow->LevelSessionStarted().Subscribe([&](const SessionPtr& s) { sessions.push_back(s); });
    RunFlow();
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_NE(sessions[0]->SessionId(), sessions[1]->SessionId());
    EXPECT_EQ(Count("StartViewInitialized retrying"), 1);
    // The final attempt belongs to the retry, not to the failed first session.
    EXPECT_EQ(flow->FinalLevelAttempt()->LevelSession(), sessions[1]);
    EXPECT_EQ(sessions[1]->PlayFlow(), flow);
    // Each session gets a start info of its own, so the second session goes with index 1.
    EXPECT_EQ(sessions[1]->LevelStartInfo(), game->startInfos[1]);
}

TEST_F(PlayFlowTest, TheCallersHooksRunAfterThoseOfPlayFlowCreatedListeners) {
    // Create raises this event, so the listener's hook is registered before Create returns and the
    // caller can add its own.
    auto listener = events->PlayFlowCreated().Subscribe([this](const std::shared_ptr<ICorePlayFlow>& f) {
        (void)f->LevelStartedHook().Register([this](AttemptPtr) {
            log.push_back("listener");
            return Coroutine();
        });
    });
    Create();
    (void)flow->LevelStartedHook().Register([this](AttemptPtr) {
        log.push_back("caller");
        return Coroutine();
    });
    RunFlow();
    // The position of an entry's first occurrence, or the log's length when it is absent.
    const auto at = [&](const std::string& e) { return std::find(log.begin(), log.end(), e) - log.begin(); };
    EXPECT_LT(at("LevelStarted"), at("listener")) << "the first listener (the test's watcher) comes first";
    EXPECT_LT(at("listener"), at("caller"));
}

TEST_F(PlayFlowTest, TheContextGetterForgetsTheContextWhenTheFlowEnds) {
    // Made before the flow, because it learns of the context from the creation event.
    PlayFlowContextGetter getter(*events);
    EXPECT_FALSE(getter.HasContext());
    Create();
    EXPECT_TRUE(getter.HasContext());
    EXPECT_EQ(getter.GetContext(), context);
    RunFlow();
    EXPECT_FALSE(getter.HasContext());
    EXPECT_EQ(getter.GetContext(), nullptr);
    // Only the latest flow counts: an older flow's end forgets nothing.
    auto older = flowFactory->CreateCorePlayFlow(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{0}), context);
    auto otherContext = std::make_shared<ScriptedContext>(&log);
    // Created before the older flow runs, so the getter already holds otherContext when the older
    // one ends.
    flow = flowFactory->CreateCorePlayFlow(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{1}), otherContext);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(older));
    while (!fiber.IsTerminated()) fiber.Step();
    // The getter has to tell which flow ended; clearing on just any end would lose the newer
    // context here.
    EXPECT_EQ(getter.GetContext(), otherContext);
}

TEST_F(PlayFlowTest, AnExceptionOfAHookEndsTheCallersFiber) {
    Create();
    bool armed = true;  // a capture, so the lambda is no plain function
    (void)flow->LevelStartedHook().Register([&armed](AttemptPtr) -> Coroutine {
        if (armed) throw std::runtime_error("hook failed");
        return Coroutine();
    });
    // The test steps its own fiber instead of using RunFlow, so that the exception surfaces where
    // it can be caught.
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flow));
    bool thrown = false;
    try {
        // The limit of 100 steps turns a flow that neither throws nor ends into a failed check
        // instead of a hang.
        for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i) fiber.Step();
    } catch (const std::runtime_error& e) {
        // The message is compared too, so that some other runtime error does not pass for the
        // hook's.
        thrown = std::string(e.what()) == "hook failed";
    }
    EXPECT_TRUE(thrown) << "the hook's own exception reaches the caller's step";
    fiber.Terminate();
    EXPECT_EQ(Count("FlowEnded"), 0) << "nothing is caught, so the flow does not end normally";
    // The broken visit still holds the screen; its caller would clear the stack.
    if (screens->Top()) screens->PopInstantly();
}

}  // namespace
}  // namespace flow_test
