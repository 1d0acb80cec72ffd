// The session-id patch-up over the real play flow: each attempt's runner takes the id of the
// game's level session, when the game plays on one.
#include "tests/game/board/SessionFakes.h"
#include "tests/game/flow/PlayFlowFakes.h"

#include "game/board/session/LevelSessionIdPatchup.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using namespace VantrelModules::PuzzleCore::LevelPlaying;

// The scripted game, playing on a board session of its own.
class SessionHoldingGame final : public flow_test::ScriptedPlayLevel, public ILevelSessionHolder {
public:
    using ScriptedPlayLevel::ScriptedPlayLevel;
    std::shared_ptr<LevelSession> Session() const override { return session; }
    std::shared_ptr<LevelSession> session;
};

class LevelSessionIdPatchupTest : public flow_test::PlayFlowTest {
protected:
    LevelSessionIdPatchupTest() {
        ids->prefix = "runner-";
        holdingGame = std::make_shared<SessionHoldingGame>(&log, clock.get());
        flowFactory = std::make_shared<PlayFlowFactory>(screens, controllers, std::make_shared<flow_test::ScriptedPlayLevelFactory>(holdingGame),
                                                        events);
    }
    // The runner's id as the caller's started-hook sees it (the patch-up registered before it).
    std::vector<std::string> RunAndNoteIds() {
        std::vector<std::string> seen;
        Create();
        (void)flow->LevelStartedHook().Register([&seen](AttemptPtr attempt) {
            seen.push_back(attempt->LevelSession()->SessionId());
            return Fibers::Coroutine();
        });
        RunFlow();
        return seen;
    }

    std::shared_ptr<SessionHoldingGame> holdingGame;
    testing::SessionFixture board;
};

TEST_F(LevelSessionIdPatchupTest, TheAttemptTakesTheBoardSessionsIdWhenThereIsOne) {
    LevelSessionIdPatchup patchup(events);

    // No session yet: the runner keeps its own id.
    EXPECT_EQ(RunAndNoteIds(), std::vector<std::string>{"runner-1"});

    // The fixture owns the session: the holder shares none of its ownership.
    holdingGame->session = std::shared_ptr<LevelSession>(std::shared_ptr<LevelSession>(), &board.Start());
    EXPECT_EQ(RunAndNoteIds(), std::vector<std::string>{"session-1"});
}

TEST_F(LevelSessionIdPatchupTest, FlowsCreatedAfterThePatchUpIsGoneAreLeftAlone) {
    // The fixture owns the session: the holder shares none of its ownership.
    holdingGame->session = std::shared_ptr<LevelSession>(std::shared_ptr<LevelSession>(), &board.Start());
    { LevelSessionIdPatchup patchup(events); }
    EXPECT_EQ(RunAndNoteIds(), std::vector<std::string>{"runner-1"});
}

TEST_F(LevelSessionIdPatchupTest, AGameWithoutABoardSessionKeepsTheRunnersId) {
    // The plain scripted game is no session holder.
    flowFactory = std::make_shared<PlayFlowFactory>(screens, controllers, std::make_shared<flow_test::ScriptedPlayLevelFactory>(game), events);
    LevelSessionIdPatchup patchup(events);
    EXPECT_EQ(RunAndNoteIds(), std::vector<std::string>{"runner-1"});
}

}  // namespace
}  // namespace board
