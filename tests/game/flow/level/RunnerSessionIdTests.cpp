// The id the session factory gives new sessions: the play flow's current runner's, over retries.
#include "game/flow/level/RunnerSessionId.h"

#include "tests/game/flow/PlayFlowFakes.h"

#include <gtest/gtest.h>

namespace flow_test {
namespace {

// Runs the play flow through scripted attempts and reads the id from inside the level-started
// hook, while a runner is live, then outside the run. One test follows the events from
// construction on; the other calls Listen only after a flow already exists. Both collect the ids
// during the run and compare them afterwards.
TEST_F(PlayFlowTest, TheRunnerIdIsTheCurrentRunnersWhileItRunsAndEmptyAfterwards) {
    RunnerSessionId runnerIds(*events);
    EXPECT_EQ(runnerIds.Current(), "");
    context->allowRetries = true;
    // With retries allowed, the failed first attempt leads to the second one, so the hook runs
    // twice and seen gets two ids.
    game->attempts = {Ends(LevelEndState::Failed), Ends(LevelEndState::Completed)};
    Create();
    std::vector<std::string> seen;
    (void)flow->LevelStartedHook().Register([&](AttemptPtr attempt) {
        EXPECT_EQ(runnerIds.Current(), attempt->LevelSession()->SessionId());
        seen.push_back(runnerIds.Current());
        return Fibers::Coroutine();
    });
    RunFlow();
    EXPECT_EQ(seen, (std::vector<std::string>{"session-1", "session-2"})) << "a retry is a new runner with its own id";
    EXPECT_EQ(runnerIds.Current(), "") << "no runner once the flow ended";
}

// Composed before the play-flow events exist, the id follows the flows created once it listens.
TEST_F(PlayFlowTest, ARunnerIdMadeBeforeTheEventsFollowsOnlyTheFlowsAfterItListens) {
    RunnerSessionId runnerIds;
    Create();
    std::vector<std::string> seen;
    (void)flow->LevelStartedHook().Register([&](AttemptPtr) {
        seen.push_back(runnerIds.Current());
        return Fibers::Coroutine();
    });
    game->attempts = {Ends(LevelEndState::Completed)};
    RunFlow();
    EXPECT_EQ(seen, (std::vector<std::string>{""})) << "a flow created before Listen is not followed";

    runnerIds.Listen(*events);
    game->attempts = {Ends(LevelEndState::Completed)};
    // A new flow is needed here: the first was created before Listen and would still give an empty
    // id.
    Create();
    seen.clear();
    (void)flow->LevelStartedHook().Register([&](AttemptPtr attempt) {
        // Pushing the differing id itself, not a flag, lets a failure print what Current()
        // returned.
        seen.push_back(runnerIds.Current() == attempt->LevelSession()->SessionId() ? "runner's" : runnerIds.Current());
        return Fibers::Coroutine();
    });
    RunFlow();
    EXPECT_EQ(seen, (std::vector<std::string>{"runner's"}));
}

}  // namespace
}  // namespace flow_test
