// The season through `bubbles game`, each run a process of its own over one play folder: the
// in-process service schedules a season of five stages, the player claims the first stage's free
// reward on the season's main view and its levels earn points; the next run resumes the points and
// the claim.
#include "tests/e2e/support/DeviceClock.h"
#include "tests/e2e/support/GameProcess.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using e2e::GameOutput;

class GameSeason : public e2e::GameProcessTest {
protected:
    GameSeason() : GameProcessTest("game-season") {}

    // The season's points on its summary line; -1 without one.
    static long SeasonPoints(const std::string& out) {
        std::smatch found;
        return std::regex_search(out, found, std::regex("\nseason  First Season  points ([0-9]+)  ")) ? std::stol(found[1]) : -1;
    }
};

TEST_F(GameSeason, TheFirstFreeRewardIsClaimedOnTheMainViewAndTheNextRunResumesThePointsAndTheClaim) {
    const std::string folder = Folder("play").string();
    const GameOutput first = Game("--seed 1 --levels 2 --data " + folder);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_LINE(first, "\nseason  First Season  points [1-9][0-9]*  stage [2-5] of 5  claimed free stage 1  pass not bought\n");
    const long points = SeasonPoints(first.out);

    const GameOutput second = Game("--seed 1 --levels 1 --json --data " + folder);
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(second.out, found,
                                  std::regex("\n\\{\"season\":\\{\"name\":\"First Season\",\"points\":([0-9]+),\"stage\":[2-5],\"stages\":5,"
                                             "\"claimedFree\":\\[1\\],\"passBought\":false\\}\\}\n")))
        << second.out;
    // The won level added to the points kept from the first run.
    EXPECT_GT(std::stol(found[1]), points) << first.out << second.out;
}

// The season runs thirty days. Back after it ended, the stages the player reached but never claimed
// are offered on the ended season's view, claimed once, and the season is gone.
TEST_F(GameSeason, BackAfterTheSeasonEndedThePlayerClaimsWhatItLeftUnclaimedOnce) {
    const std::string folder = Folder("play").string();
    const GameOutput first = Game("--seed 1 --levels 2 --data " + folder);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // Stage 2 or later reached, only stage 1 claimed.
    EXPECT_LINE(first, "\nseason  First Season  points [1-9][0-9]*  stage [2-5] of 5  claimed free stage 1  pass not bought\n");

    ASSERT_TRUE(e2e::ComeBackDaysLater(Folder("play"), 31));
    const GameOutput back = Game("--seed 1 --levels 1 --data " + folder);
    ASSERT_EQ(back.status, 0) << back.out << back.err;
    EXPECT_LINE(back, "\nseason  ended  unclaimed rewards claimed\nseason  none\n");

    const GameOutput again = Game("--seed 1 --levels 1 --data " + folder);
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(again.out.find("season  ended"), std::string::npos) << again.out;
}

}  // namespace
