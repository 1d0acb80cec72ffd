// Long runs of `bubbles game`, each a process of its own: three runs in a row over one play folder
// take the map on from where the last one stopped, past the level whose death piece ends an
// attempt; ten levels in one run reach the boss level, play it and print the summary.
#include "tests/e2e/support/GameProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

using e2e::GameOutput;

class GameLongRun : public e2e::GameProcessTest {
protected:
    GameLongRun() : GameProcessTest("game-long") {}
};

// Run after run over one folder: each takes the map on where the last stopped, and the third meets
// level 10, whose death piece ends its first attempt there: the shield offer is declined, the
// attempt fails, and the map run goes on to win the level.
TEST_F(GameLongRun, ThreeRunsInARowOverOneFolderGetPastTheDeathPieceLevel) {
    const std::string folder = (work / "play").string();
    const char* const played[3][3] = {{"2", "3", "4"}, {"5", "6", "7"}, {"8", "9", "10"}};
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        const GameOutput output = Game("--seed 1 --levels 3 --data " + folder);
        ASSERT_EQ(output.status, 0) << output.out << output.err;
        for (const char* level : played[run]) EXPECT_LINE(output, std::string("\nlevel  Main ") + level + "  Completed  stars [1-3] ");
        EXPECT_LINE(output, std::string("\nprogress  farthest completed level ") + played[run][2] + "  total stars ");
        EXPECT_LINE(output, "\nservice  settings version [0-9]+ ");
        // The failed attempt's charged life is the game's business, not a line among the summary's.
        EXPECT_EQ(output.out.find("life charged"), std::string::npos) << output.out;
    }
}

// Ten levels from a fresh folder: the map's levels 2 to 11, the last of them the boss level, each
// played to its end, then the summary.
TEST_F(GameLongRun, TenLevelsReachTheBossLevelPlayItAndPrintTheSummary) {
    const GameOutput output = Game("--levels 10 --data " + (work / "play").string());
    ASSERT_EQ(output.status, 0) << output.out << output.err;
    for (int level = 2; level <= 11; ++level)
        EXPECT_LINE(output, "\nlevel  Main " + std::to_string(level) + "  Completed  stars [1-3]  points [1-9][0-9]*  turns [1-9][0-9]* ");
    EXPECT_LINE(output, "\nprogress  farthest completed level 11  total stars [1-9][0-9]*");
    EXPECT_LINE(output, "\nservice  settings version [0-9]+ ");
    EXPECT_LINE(output, "\nstand-ins  ");
}

}  // namespace
