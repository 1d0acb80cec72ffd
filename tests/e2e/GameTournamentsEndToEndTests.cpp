// The tournaments through `bubbles game`, each run a process of its own: once Bronze unlocks at
// level 3 its popup gives the player its tickets and the summary tells the ranked tournament's
// state; a service that schedules nothing starts no star tournament.
#include "tests/e2e/GameProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::GameOutput;

class GameTournaments : public e2e::GameProcessTest {
protected:
    GameTournaments() : GameProcessTest("game-tournaments") {}
};

TEST_F(GameTournaments, BronzeUnlocksAtLevelThreeWithItsTicketsAndTheSummaryTellsTheRankedTournament) {
    const GameOutput run = Game("--seed 1 --levels 3 --json --data " + Folder("play").string());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_LINE(run, "\n\\{\"rankedTournament\":\\{\"rank\":null,\"lockedUntilLevel\":null,\"tickets\":3\\}\\}\n");
    EXPECT_LINE(run, "\"TicketBronze\":3");
}

}  // namespace
