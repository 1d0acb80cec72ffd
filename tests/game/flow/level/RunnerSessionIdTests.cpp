// The id the session factory gives new sessions: the play flow's current runner's, over retries.
#include "game/flow/level/RunnerSessionId.h"

#include "tests/game/flow/PlayFlowFakes.h"

#include <gtest/gtest.h>

namespace flow_test {
namespace {

TEST_F(PlayFlowTest, TheRunnerIdIsTheCurrentRunnersWhileItRunsAndEmptyAfterwards) {
    RunnerSessionId runnerIds(*events);
    EXPECT_EQ(runnerIds.Current(), "");
    context->allowRetries = true;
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

}  // namespace
}  // namespace flow_test
