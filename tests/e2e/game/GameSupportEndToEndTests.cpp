// Writing to support through `bubbles game`, each run a process of its own: a service whose submit
// answers HTTP 500 shows the inbox's alert once, keeps the typed message in the game (nothing
// reaches the service) and lets the levels play; a later run against the in-process service and
// its agent finds the kept message in the reply box, sends it and claims the answer's gift.
#include "peers/GameWebServicePeer.h"
#include "peers/gameweb/UserSupport.h"
#include "tests/e2e/support/BadAnswers.h"
#include "tests/e2e/support/GameProcess.h"
#include "tests/e2e/support/GameSharedSecret.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

namespace {

using e2e::GameOutput;

class GameSupport : public e2e::GameProcessTest {
protected:
    GameSupport() : GameProcessTest("game-support") {}
};

TEST_F(GameSupport, AFailedSubmitIsKeptAndALaterRunSendsIt) {
    // Signed out throughout: the game keeps an unsent message in the record of the account signed in
    // at its start, and the player gives its name in the name form.
    const std::string play = "--seed 1 --levels 2 --sign-in none --data " + Folder("play").string();
    GameOutput failed;
    std::size_t stored = 0;
    {
        peers::GameWebServicePeer service(e2e::GameSharedSecret());
        service.ServeUsersAndFriends();
        service.ServeUserSettings();
        auto support = std::make_shared<peers::UserSupportService>();
        support->ServeOn(service);
        e2e::AnswerServerError(service, {peers::UserSupportService::kSubmitPath});
        ASSERT_GT(service.Start(0), 0);
        failed = Game(play + " --service " + service.BaseUrl());
        stored = support->Submits().size();
    }
    ASSERT_EQ(failed.status, 0) << failed.out << failed.err;
    // The levels played on; the inbox's alert told the player, who left the message with the game.
    EXPECT_LINE(failed, "\nlevel  Main 3  Completed ");
    EXPECT_LINE(failed, "\nsupport  sent 0, request failed \\(HTTP 500\\)\nads  ");
    EXPECT_EQ(stored, 0u) << "nothing reached the service";

    // The player is a returning one now: it opens the inbox for the message left unsent, which the
    // reply box holds, and sends it as it is; the agent answers it with its gift.
    const GameOutput later = Game(play + " --json");
    ASSERT_EQ(later.status, 0) << later.out << later.err;
    EXPECT_LINE(later, "\n\\{\"start\":\"intro, Play\"\\}\n");
    EXPECT_LINE(later, "\n\\{\"support\":\\{\"opened\":true,\"sent\":1,\"answered\":1,\"sentText\":\"Hello support\",\"failed\":null,\"alerts\":0,"
                       "\"submitStatus\":200,\"coinsBefore\":[0-9]+,\"coinsAfter\":[0-9]+,");
    std::smatch coins;
    ASSERT_TRUE(std::regex_search(later.out, coins, std::regex("\"coinsBefore\":([0-9]+),\"coinsAfter\":([0-9]+)"))) << later.out;
    EXPECT_EQ(std::stol(coins[2]) - std::stol(coins[1]), 100) << "the gift reached the inventory";
    // Sent and claimed: the next run leaves the inbox alone.
    const GameOutput last = Game(play);
    ASSERT_EQ(last.status, 0) << last.out << last.err;
    EXPECT_LINE(last, "\nsupport  not visited \\(nothing unsent or unclaimed\\)\n");
}

}  // namespace
