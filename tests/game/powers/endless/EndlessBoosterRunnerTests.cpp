// Endless checkpoint bonuses played through the booster framework on a running session.
#include "tests/game/powers/BoosterFakes.h"

#include "game/powers/endless/EndlessBoosterRunner.h"
#include "game/powers/endless/EndlessCheckpoint.h"

namespace powers {
namespace {

using powers::EndlessChallengeBonusInfo;
using powers::EndlessChallengeBonusType;

// Adds nothing to the shared fixture. Both tests call Start first, because the runner is built on
// the session it returns, and then play a routine with Begin and RunToEnd.
class EndlessBoosterRunnerTest : public testing::BoosterFixture {};

TEST_F(EndlessBoosterRunnerTest, AVariableExtraMovesBonusGrantsItsWholeAmountInOneRun) {
    board::LevelSession& s = Start();
    SessionEndlessBoosterRunner runner(s, &view, env);
    powers::EndlessChallengeSessionStats stats;
    powers::EndlessCheckpoint::IngameRewardItems reward{
        -1, EndlessChallengeBonusInfo{EndlessChallengeBonusType::VariableExtraMoves, "VariableExtraMovesLogic", "moves", 0}, 5};
    // Read before the reward starts, so the check compares a difference and holds whatever number
    // of balls the session began with.
    const int balls = Queue().BallsLeft();
    Begin(reward.GiveReward(nullptr, &runner, stats));
    RunToEnd();
    EXPECT_EQ(Queue().BallsLeft(), balls + 5);
    EXPECT_EQ(stats.ExtraMoves(), 5);
    // The five moves arrive together, and amount reads 1 afterwards, not 5.
    EXPECT_EQ(reward.amount, 1);
}

TEST_F(EndlessBoosterRunnerTest, AnUnknownTemplateIsSkipped) {
    board::LevelSession& s = Start();
    SessionEndlessBoosterRunner runner(s, &view, env);
    const int balls = Queue().BallsLeft();
    Begin(runner.ResolveBooster(EndlessChallengeBonusInfo{EndlessChallengeBonusType::PindleJarSmall, "NoSuchLogic", "jar", 0}));
    // RunToEnd may return at most 1, so a bonus whose template name resolves to nothing must not
    // hold the game up. The ball count has to stay as it was.
    EXPECT_LE(RunToEnd(), 1);
    EXPECT_EQ(Queue().BallsLeft(), balls);
}

}  // namespace
}  // namespace powers
