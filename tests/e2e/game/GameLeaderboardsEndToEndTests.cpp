// The level leaderboards through `bubbles game`, each run a process of its own: after each won main
// level the leaderboard shows the player among the three rivals the in-process service holds for
// the level, at the place its score earns, and the summary says so; the next run over the folder
// reads the same rivals; a service that fails the leaderboard's fetch leaves the cached list and
// the summary says it was not fetched.
#include "tests/e2e/support/BadAnswers.h"
#include "tests/e2e/support/GameProcess.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "peers/GameWebServicePeer.h"
#include "runtime/json/MiniJSON.h"
#include "tests/e2e/support/GameSharedSecret.h"

namespace {

using e2e::GameOutput;
using e2e::ReadFile;
namespace JSON = VantrelModules::JSON;

struct WonLevel {
    int number = 0;
    int points = 0;
};

// The main levels the summary reports won, in order.
std::vector<WonLevel> WonMainLevels(const std::string& out) {
    std::vector<WonLevel> won;
    const std::regex line("\nlevel  Main ([0-9]+)  Completed  stars [0-9]  points ([0-9]+) ");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        won.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
    return won;
}

class GameLeaderboards : public e2e::GameProcessTest {
protected:
    GameLeaderboards() : GameProcessTest("game-leaderboards") {}

    // The in-process service's leaderboards as kept in the play folder: "bests" and "rivals", each
    // by leaderboard, then by user.
    JSON::HashtablePtr StoredBoards(const std::string& play) const {
        return JSON::MiniJSON::jsonDecode(ReadFile(Folder(play) / "game-web-service" / "leaderboards.json")).tryHashtable();
    }

    // The place a score earns among the rivals kept for the level (its leaderboard is its index).
    static int PlaceAmongRivals(const JSON::HashtablePtr& boards, int number, int points, int& rivals) {
        const JSON::HashtablePtr all = boards ? boards->getHashtable("rivals") : nullptr;
        const JSON::HashtablePtr level = all ? all->getHashtable(std::to_string(number - 1)) : nullptr;
        rivals = 0;
        int place = 1;
        if (!level) return place;
        for (const auto& [user, score] : *level) {
            ++rivals;
            if (score.tryInt().value_or(0) > points) ++place;
        }
        return place;
    }
};

TEST_F(GameLeaderboards, EachWonMainLevelShowsThePlayerAtItsPlaceAmongTheRivalsAndTheNextRunReadsThemAgain) {
    const std::string folder = Folder("play").string();
    const GameOutput first = Game("--seed 1 --levels 2 --data " + folder);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const std::vector<WonLevel> won = WonMainLevels(first.out);
    ASSERT_FALSE(won.empty()) << first.out;
    const JSON::HashtablePtr boards = StoredBoards("play");
    ASSERT_TRUE(boards) << first.err;
    for (const WonLevel& level : won) {
        int rivals = 0;
        const int place = PlaceAmongRivals(boards, level.number, level.points, rivals);
        EXPECT_EQ(rivals, 3) << "Main " << level.number;
        EXPECT_LINE(first, "\nleaderboard  Main " + std::to_string(level.number) + "  place " + std::to_string(place) + " of 4\n");
        // The service keeps the level's score as the signed-in player's best.
        const JSON::HashtablePtr bests = boards->getHashtable("bests") ? boards->getHashtable("bests")->getHashtable(std::to_string(level.number - 1)) : nullptr;
        ASSERT_TRUE(bests) << "Main " << level.number;
        EXPECT_EQ(bests->getInt("user-1"), level.points) << "Main " << level.number;
    }
    // One line per won main level, none for the event maps' levels.
    const std::regex boardLine("\nleaderboard  ");
    EXPECT_EQ(std::distance(std::sregex_iterator(first.out.begin(), first.out.end(), boardLine), std::sregex_iterator()),
              static_cast<long>(won.size()))
        << first.out;

    // The next run reads the rivals kept in the folder: the same three, the player among them.
    const GameOutput second = Game("--seed 1 --levels 1 --json --data " + folder);
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_LINE(second, "\n\\{\"leaderboard\":\\{\"map\":\"Main\",\"number\":[0-9]+,\"place\":[1-4],\"of\":4\\}\\}\n");
}

TEST_F(GameLeaderboards, AFetchTheServiceFailsLeavesTheCachedListAndIsToldNotFetched) {
    for (const e2e::BadAnswer& c : e2e::kBadAnswers) {
        SCOPED_TRACE(c.name);
        peers::GameWebServicePeer service(e2e::GameSharedSecret());
        service.ServeUsersAndFriends();
        service.ServeUserSettings();
        service.ServeLeaderboards();
        JSON::ArrayListPtr rivals = JSON::ArrayList::Make();
        for (int level = 0; level < 10; ++level)
            rivals->push_back(JSON::JsonValue(JSON::Hashtable::Make({{"userId", "rival"}, {"leaderboard", level}, {"score", 5}})));
        service.SetLeaderboardRivals(rivals);
        peers::PeerScript script;
        c.script(script);
        service.Script(peers::GameWebServicePeer::kLeaderboardsGetPath, script);
        ASSERT_GT(service.Start(0), 0);
        const std::string arguments = "--seed 1 --levels 1 --data " + Folder(c.folder).string() + " --service " + service.BaseUrl();

        const GameOutput failed = Game(arguments);
        ASSERT_EQ(failed.status, 0) << failed.out << failed.err;
        ASSERT_FALSE(WonMainLevels(failed.out).empty()) << failed.out;
        EXPECT_LINE(failed, "\nleaderboard  Main [0-9]+  not fetched\n");
        // A service that schedules nothing starts no season.
        EXPECT_LINE(failed, "\nseason  none\nleaderboard  ");
        EXPECT_LINE(failed, "\nstar tournament  none \\(not scheduled\\)\n");
        EXPECT_FALSE(std::regex_search(failed.out, std::regex("\nleaderboard  Main [0-9]+  place "))) << failed.out;

        // A working service: the next run's won level is fetched, its rival far below the player.
        service.ClearScript(peers::GameWebServicePeer::kLeaderboardsGetPath);
        const GameOutput later = Game(arguments);
        ASSERT_EQ(later.status, 0) << later.out << later.err;
        EXPECT_LINE(later, "\nleaderboard  Main [0-9]+  place 1 of 2\n");
        service.Stop();
    }
}

}  // namespace
