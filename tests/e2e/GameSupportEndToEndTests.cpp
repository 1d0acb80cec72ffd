// Writing to support through `bubbles game`, each run a process of its own: a service whose submit
// answers HTTP 500 shows the inbox's alert once, keeps the typed message in the game (nothing
// reaches the service) and lets the levels play; a later run against the in-process service and
// its agent finds the kept message in the reply box, sends it and claims the answer's gift.
#include "peers/GameWebServicePeer.h"
#include "peers/gameweb/UserSupport.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/GameSharedSecret.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using e2e::GameOutput;

class GameSupport : public e2e::GameProcessTest {
protected:
    GameSupport() : GameProcessTest("game-support") {}
};

TEST_F(GameSupport, AFailedSubmitIsKeptAndALaterRunSendsIt) {
    const std::string play = "--seed 1 --levels 2 --data " + Folder("play").string();
    GameOutput failed;
    std::size_t stored = 0;
    {
        peers::GameWebServicePeer service(e2e::GameSharedSecret());
        service.ServeUsersAndFriends();
        service.ServeUserSettings();
        auto support = std::make_shared<peers::UserSupportService>();
        support->ServeOn(service);
        peers::PeerScript serverError;
        serverError.httpStatus = 500;
        service.Script(peers::UserSupportService::kSubmitPath, serverError);
        ASSERT_GT(service.Start(0), 0);
        failed = Game(play + " --json --service " + service.BaseUrl());
        stored = support->Submits().size();
    }
    ASSERT_EQ(failed.status, 0) << failed.out << failed.err;
    // The levels played on, and the alert showed once.
    EXPECT_LINE(failed, "\n\\{\"level\":\\{\"map\":\"Main\",\"number\":3,\"result\":\"Completed\"");
    EXPECT_LINE(failed, "\n\\{\"support\":\\{\"opened\":true,\"sent\":0,\"answered\":null,\"sentText\":\"Hello support\",\"failed\":\"HTTP 500\",\"alerts\":1,");
    EXPECT_EQ(stored, 0u) << "nothing reached the service";

    // The player is a returning one now: it opens the inbox for the message left unsent, which the
    // reply box holds, and sends it as it is; the agent answers it with its gift.
    const GameOutput later = Game(play);
    ASSERT_EQ(later.status, 0) << later.out << later.err;
    EXPECT_LINE(later, "\nstart  intro, Play\n");
    EXPECT_LINE(later, "\nsupport  sent 1, answered 1, claimed Coin 100, coins [0-9]+ \u2192 [0-9]+\n");
    const GameOutput last = Game(play + " --json");
    ASSERT_EQ(last.status, 0) << last.out << last.err;
    EXPECT_LINE(last, "\n\\{\"support\":\\{\"opened\":false,[^\n]*\"notVisited\":\"nothing unsent or unclaimed\"\\}\\}\n");
}

}  // namespace
