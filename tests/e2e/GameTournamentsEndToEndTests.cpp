// The tournaments through `bubbles game`, each run a process of its own: the star tournament the
// in-process service schedules is joined, each won main level's stars reach the service, and the
// live leaderboard shows the player's rank among the group's four rivals, in this run and in the
// next over the same folder; once Bronze unlocks at level 3 its popup gives the player its tickets
// and the summary tells the ranked tournament's state.
#include "tests/e2e/BadAnswers.h"
#include "tests/e2e/GameProcess.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "peers/GameWebServicePeer.h"
#include "runtime/json/MiniJSON.h"
#include "tests/e2e/GameSharedSecret.h"

namespace {

using e2e::GameOutput;
namespace JSON = VantrelModules::JSON;

// Plays levels in separate game processes and compares the printed summary with what the service
// holds. StarTournamentLine and WonMainStars read numbers from the output, StoredGroup reads the
// group from a JSON file in the play folder, and ExpectRankAmongStoredGroup checks one against the
// other. Later runs reuse the first run's folder, so star totals carry over. In the refusal test
// the service lives in the test process instead, where its answers can be scripted and its
// requests inspected.
struct StarLine {
    int stars = -1;
    int rank = -1;
    int of = -1;
    int group = -1;
};

StarLine StarTournamentLine(const std::string& out) {
    std::smatch found;
    // A summary without these four numbers, such as one saying the leaderboard was not read,
    // leaves the fields at -1, which the digits-only pattern can never produce.
    if (!std::regex_search(out, found, std::regex("\nstar tournament  joined  stars ([0-9]+)  rank ([0-9]+) of ([0-9]+)  group stars ([0-9]+)\n")))
        return {};
    // A line with stars 6, rank 2 of 5 and group stars 20 gives {6, 2, 5, 20}.
    return {std::stoi(found[1]), std::stoi(found[2]), std::stoi(found[3]), std::stoi(found[4])};
}

// The stars of the main levels the summary reports won.
int WonMainStars(const std::string& out) {
    int stars = 0;
    // The match ends at the blanks after the stars, not at the line's end. Taking the closing
    // newline as well would use up the one the next level's line needs to match, and adjacent
    // levels would be missed.
    const std::regex line("\nlevel  Main [0-9]+  Completed  stars ([0-9])  ");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) stars += std::stoi((*it)[1]);
    return stars;
}

class GameTournaments : public e2e::GameProcessTest {
protected:
    GameTournaments() : GameProcessTest("game-tournaments") {}

    // The star tournament's group as the in-process service keeps it: the rivals' stars and the
    // player's (its one member).
    void StoredGroup(const std::string& play, std::vector<int>& rivals, int& member) const {
        // The file sits in the play folder, so it is read once the game process has finished with
        // it.
        const JSON::JsonValue all = JSON::MiniJSON::jsonDecode(e2e::ReadFile(Folder(play) / "game-web-service" / "generic-tournaments.json"));
        const JSON::HashtablePtr group = all.tryHashtable() ? all.tryHashtable()->getHashtable("first-start-stars") : nullptr;
        // Both outputs are reset first, so a missing group leaves no rivals and a member of -1,
        // and the caller's count of four then fails.
        rivals.clear();
        member = -1;
        if (!group) return;
        if (const JSON::ArrayListPtr list = group->getArrayList("rivals"))
            for (const JSON::JsonValue& rival : *list)
                if (const JSON::HashtablePtr entry = rival.tryHashtable()) rivals.push_back(entry->getHashtable("score")->getInt("stars"));
        // The device id is unknown here, so the loop takes whatever entry it meets; with more than
        // one member the last would win.
        if (const JSON::HashtablePtr members = group->getHashtable("members"))
            for (const auto& [device, entry] : *members) member = entry.tryHashtable()->getHashtable("score")->getInt("stars");
    }

    // The player's stars, rank and group stars on the summary agree with the group the service keeps.
    void ExpectRankAmongStoredGroup(const GameOutput& run, const std::string& play) const {
        const StarLine line = StarTournamentLine(run.out);
        // A fatal assertion in a helper leaves the helper only; the calling test goes on.
        ASSERT_GE(line.stars, 0) << run.out;
        std::vector<int> rivals;
        int member = -1;
        StoredGroup(play, rivals, member);
        ASSERT_EQ(rivals.size(), 4u);
        EXPECT_EQ(member, line.stars) << run.out;
        // With 6 stars for the player and rivals at 9, 6, 4 and 2, above is 1, level is 1 and
        // group is 27, so rank 2 or 3 is accepted.
        int above = 0;
        int level = 0;
        int group = member;
        for (const int stars : rivals) {
            above += stars > member ? 1 : 0;
            level += stars == member ? 1 : 0;
            group += stars;
        }
        // A rival level with the player may stand either side of it.
        EXPECT_GE(line.rank, above + 1) << run.out;
        EXPECT_LE(line.rank, above + level + 1) << run.out;
        // Four rivals and the player.
        EXPECT_EQ(line.of, 5) << run.out;
        EXPECT_EQ(line.group, group) << run.out;
    }
};

TEST_F(GameTournaments, TheStarTournamentIsJoinedItsStarsReachTheServiceAndTheLeaderboardRanksThePlayerInThisRunAndTheNext) {
    const std::string folder = Folder("play").string();
    const GameOutput first = Game("--seed 1 --levels 2 --data " + folder);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // Every won main level's stars, each submitted once.
    EXPECT_EQ(StarTournamentLine(first.out).stars, WonMainStars(first.out)) << first.out;
    ExpectRankAmongStoredGroup(first, "play");

    const GameOutput second = Game("--seed 1 --levels 1 --data " + folder);
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    // The tournament total spans both runs, while WonMainStars sees one run's output: 5 stars won
    // first and 3 now must show as 8.
    EXPECT_EQ(StarTournamentLine(second.out).stars, WonMainStars(first.out) + WonMainStars(second.out)) << second.out;
    ExpectRankAmongStoredGroup(second, "play");
}

TEST_F(GameTournaments, StarsTheServiceRefusesStayQueuedAndALaterRunOverAWorkingServiceSubmitsThemOnce) {
    // Joining is not among the failing paths, so the player gets into the tournament while submits
    // and leaderboard reads go wrong.
    const char* failing[] = {peers::GameWebServicePeer::kGenericTournamentSubmitPath, peers::GameWebServicePeer::kGenericTournamentStatusPath};
    // Each kind of bad answer gets its own service and play folder, so queued stars cannot leak
    // from one case into the next.
    for (const e2e::BadAnswer& c : e2e::kBadAnswers) {
        SCOPED_TRACE(c.name);
        peers::GameWebServicePeer service(e2e::GameSharedSecret());
        service.ServeUsersAndFriends();
        service.ServeUserSettings();
        service.ServeGenericTournaments();
        service.ServeScheduledFeatures(peers::GameWebServicePeer::ScheduleLists::ByClock);
        const std::int64_t now = peers::GameWebServicePeer::kDefaultTime;
        // The tournament started an hour before the service's default time and ends seven days
        // after it, so it is running during both games.
        service.SetSchedule(JSON::Hashtable::Make(
            {{"available", JSON::ArrayList::Make({JSON::JsonValue(JSON::Hashtable::Make(
                               {{"id", "stars-1"}, {"type", "star-tournament"}, {"name", "stars"}, {"startAt", now - 3600}, {"endAt", now + 7 * 86400},
                                {"maxDuration", 0}, {"minDuration", 0},
                                {"meta", JSON::MiniJSON::jsonDecode(R"({"GroupRewardsEnabled":false,"GroupRewards":[]})")},
                                {"metaVersion", 1}}))})}}));
        // Seeds one rival with a single star and no members, which fixes the group's size at two
        // once the player joins.
        service.SetGenericTournamentGroup(
            "stars-1",
            JSON::ArrayList::Make({JSON::JsonValue(JSON::Hashtable::Make(
                {{"_id", "ana"}, {"user", "ana"}, {"device", "d-ana"}, {"score", JSON::Hashtable::Make({{"stars", 1}, {"maxLevel", 1}})}}))}),
            JSON::ArrayList::Make());
        peers::PeerScript script;
        c.script(script);
        for (const char* path : failing) service.Script(path, script);
        ASSERT_GT(service.Start(0), 0);
        const std::string arguments = "--seed 1 --levels 2 --data " + Folder(c.folder).string() + " --service " + service.BaseUrl();

        const GameOutput failed = Game(arguments);
        ASSERT_EQ(failed.status, 0) << failed.out << failed.err;
        const int firstStars = WonMainStars(failed.out);
        // Without a star won here nothing would be queued, and the later checks would pass without
        // proving anything.
        ASSERT_GT(firstStars, 0) << "the levels play on: " << failed.out;
        EXPECT_LINE(failed, "\nstar tournament  joined  leaderboard not read\n");
        // Finds the player's device id in the first join request whose body decodes to an object.
        // If there is none the result is empty, which the assertion below catches.
        const auto device = [&service] {
            for (const peers::ReceivedRequest& request : service.Requests())
                if (request.path == peers::GameWebServicePeer::kGenericTournamentJoinPath)
                    if (const JSON::HashtablePtr body = JSON::MiniJSON::jsonDecode(request.body).tryHashtable())
                        return peers::GameWebServicePeer::CallingDeviceId(*body);
            return std::string();
        }();
        ASSERT_FALSE(device.empty()) << "the player joined";
        // The fallback of -1 keeps a missing entry apart from a member who has joined with zero
        // stars.
        EXPECT_EQ(service.GenericTournamentStars("stars-1", device).value_or(-1), 0) << "no star reached the service";

        // The same service keeps running with its group intact; just the scripted failures go away
        // before the second game.
        for (const char* path : failing) service.ClearScript(path);
        const GameOutput later = Game(arguments);
        ASSERT_EQ(later.status, 0) << later.out << later.err;
        // With 5 stars queued and 4 newly won the service must hold 9. A lost queue would give 4,
        // and a repeated submit 14.
        const int stars = firstStars + WonMainStars(later.out);
        EXPECT_EQ(service.GenericTournamentStars("stars-1", device).value_or(-1), stars) << "the queued stars went up once, with the new ones";
        // The player leads because the rival has 1 star, and that star is also the difference
        // between the group's total and the player's.
        EXPECT_LINE(later, "\nstar tournament  joined  stars " + std::to_string(stars) + "  rank 1 of 2  group stars " + std::to_string(stars + 1) + "\n");
        service.Stop();
    }
}

TEST_F(GameTournaments, BronzeUnlocksAtLevelThreeWithItsTicketsAndTheSummaryTellsTheRankedTournament) {
    const GameOutput run = Game("--seed 1 --levels 3 --json --data " + Folder("play").string());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // A null lockedUntilLevel next to a null rank means the tournament is open but the player has
    // no rank in it yet.
    EXPECT_LINE(run, "\n\\{\"rankedTournament\":\\{\"rank\":null,\"lockedUntilLevel\":null,\"tickets\":3\\}\\}\n");
    EXPECT_LINE(run, "\"TicketBronze\":3");
}

}  // namespace
