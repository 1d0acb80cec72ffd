// The tournaments through `bubbles game`, each run a process of its own: the star tournament the
// in-process service schedules is joined, each won main level's stars reach the service, and the
// live leaderboard shows the player's rank among the group's four rivals, in this run and in the
// next over the same folder; once Bronze unlocks at level 3 its popup gives the player its tickets
// and opens the tournament map, where the player joins Bronze and plays dot 0, and the standings
// place it among Bronze's three rivals.
#include "tests/e2e/support/BadAnswers.h"
#include "tests/e2e/support/DeviceClock.h"
#include "tests/e2e/support/GameProcess.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "apps/InProcessService.h"
#include "peers/GameWebServicePeer.h"
#include "peers/gameweb/RankedTournaments.h"
#include "runtime/json/MiniJSON.h"
#include "tests/e2e/support/GameSharedSecret.h"

namespace {

using e2e::GameOutput;
namespace JSON = VantrelModules::JSON;

struct StarLine {
    int stars = -1;
    int rank = -1;
    int of = -1;
    int group = -1;
};

StarLine StarTournamentLine(const std::string& out) {
    std::smatch found;
    if (!std::regex_search(out, found, std::regex("\nstar tournament  joined  stars ([0-9]+)  rank ([0-9]+) of ([0-9]+)  group stars ([0-9]+)\n")))
        return {};
    return {std::stoi(found[1]), std::stoi(found[2]), std::stoi(found[3]), std::stoi(found[4])};
}

// The stars of the main levels the summary reports won.
int WonMainStars(const std::string& out) {
    int stars = 0;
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
        const JSON::JsonValue all = JSON::MiniJSON::jsonDecode(e2e::ReadFile(Folder(play) / "game-web-service" / "generic-tournaments.json"));
        const JSON::HashtablePtr group = all.tryHashtable() ? all.tryHashtable()->getHashtable("first-start-stars") : nullptr;
        rivals.clear();
        member = -1;
        if (!group) return;
        if (const JSON::ArrayListPtr list = group->getArrayList("rivals"))
            for (const JSON::JsonValue& rival : *list)
                if (const JSON::HashtablePtr entry = rival.tryHashtable()) rivals.push_back(entry->getHashtable("score")->getInt("stars"));
        if (const JSON::HashtablePtr members = group->getHashtable("members"))
            for (const auto& [device, entry] : *members) member = entry.tryHashtable()->getHashtable("score")->getInt("stars");
    }

    // The player's stars, rank and group stars on the summary agree with the group the service keeps.
    void ExpectRankAmongStoredGroup(const GameOutput& run, const std::string& play) const {
        const StarLine line = StarTournamentLine(run.out);
        ASSERT_GE(line.stars, 0) << run.out;
        std::vector<int> rivals;
        int member = -1;
        StoredGroup(play, rivals, member);
        ASSERT_EQ(rivals.size(), 4u);
        EXPECT_EQ(member, line.stars) << run.out;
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
    EXPECT_EQ(StarTournamentLine(second.out).stars, WonMainStars(first.out) + WonMainStars(second.out)) << second.out;
    ExpectRankAmongStoredGroup(second, "play");
}

TEST_F(GameTournaments, AStarTournamentThatEndedWhileThePlayerWasAwayPresentsItsPrizeInTheNextRunAndOnlyThen) {
    const std::string folder = Folder("play").string();
    const GameOutput first = Game("--seed 1 --levels 2 --data " + folder);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const StarLine joined = StarTournamentLine(first.out);
    // The shipped section gives the first three ranks a prize.
    ASSERT_GE(joined.rank, 1) << first.out;
    ASSERT_LE(joined.rank, 3) << first.out;

    // The scheduled instance runs for a week; the player is back after eight days.
    ASSERT_TRUE(e2e::ComeBackDaysLater(Folder("play"), 8));
    const GameOutput back = Game("--seed 1 --levels 1 --data " + folder);
    ASSERT_EQ(back.status, 0) << back.out << back.err;
    EXPECT_NE(back.out.find("\nstar tournament  ended  prize claimed for rank " + std::to_string(joined.rank) + "\n"), std::string::npos)
        << back.out;
    EXPECT_NE(back.out.find("\nstar tournament  none (not scheduled)\n"), std::string::npos) << back.out;

    const GameOutput again = Game("--seed 1 --levels 1 --data " + folder);
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(again.out.find("prize claimed"), std::string::npos) << again.out;
}

TEST_F(GameTournaments, StarsTheServiceRefusesStayQueuedAndALaterRunOverAWorkingServiceSubmitsThemOnce) {
    const char* failing[] = {peers::GameWebServicePeer::kGenericTournamentSubmitPath, peers::GameWebServicePeer::kGenericTournamentStatusPath};
    for (const e2e::BadAnswer& c : e2e::kBadAnswers) {
        SCOPED_TRACE(c.name);
        peers::GameWebServicePeer service(e2e::GameSharedSecret());
        service.ServeUsersAndFriends();
        service.ServeUserSettings();
        service.ServeGenericTournaments();
        service.ServeScheduledFeatures(peers::GameWebServicePeer::ScheduleLists::ByClock);
        const std::int64_t now = peers::GameWebServicePeer::kDefaultTime;
        service.SetSchedule(JSON::Hashtable::Make(
            {{"available", JSON::ArrayList::Make({JSON::JsonValue(JSON::Hashtable::Make(
                               {{"id", "stars-1"}, {"type", "star-tournament"}, {"name", "stars"}, {"startAt", now - 3600}, {"endAt", now + 7 * 86400},
                                {"maxDuration", 0}, {"minDuration", 0},
                                {"meta", JSON::MiniJSON::jsonDecode(R"({"GroupRewardsEnabled":false,"GroupRewards":[]})")},
                                {"metaVersion", 1}}))})}}));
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
        ASSERT_GT(firstStars, 0) << "the levels play on: " << failed.out;
        // The refused stars wait on the device, every won level's.
        EXPECT_LINE(failed, "\nstar tournament  joined  leaderboard not read  stars queued " + std::to_string(firstStars) + "\n");
        const auto device = [&service] {
            for (const peers::ReceivedRequest& request : service.Requests())
                if (request.path == peers::GameWebServicePeer::kGenericTournamentJoinPath)
                    if (const JSON::HashtablePtr body = JSON::MiniJSON::jsonDecode(request.body).tryHashtable())
                        return peers::GameWebServicePeer::CallingDeviceId(*body);
            return std::string();
        }();
        ASSERT_FALSE(device.empty()) << "the player joined";
        EXPECT_EQ(service.GenericTournamentStars("stars-1", device).value_or(-1), 0) << "no star reached the service";

        for (const char* path : failing) service.ClearScript(path);
        const GameOutput later = Game(arguments);
        ASSERT_EQ(later.status, 0) << later.out << later.err;
        const int stars = firstStars + WonMainStars(later.out);
        EXPECT_EQ(service.GenericTournamentStars("stars-1", device).value_or(-1), stars) << "the queued stars went up once, with the new ones";
        EXPECT_LINE(later, "\nstar tournament  joined  stars " + std::to_string(stars) + "  rank 1 of 2  group stars " + std::to_string(stars + 1) + "\n");
        service.Stop();
    }
}

// Bronze's tournament as the in-process service keeps it: its rivals' dot 0 scores and the player's
// (its one member), and how many members it holds.
struct StoredBronze {
    std::vector<int> rivals;
    int member = -1;
    int members = 0;
};

// The ranked tournament's line: rank, dot 0's points, position, of, tickets; rank "" when the line
// has another form.
struct RankedLine {
    std::string rank;
    int points = -1;
    int position = -1;
    int of = -1;
    int tickets = -1;
};

RankedLine RankedTournamentLine(const std::string& out) {
    std::smatch found;
    if (!std::regex_search(out, found, std::regex("\nranked tournament  ([A-Za-z]+)  dot 0 points ([0-9]+)  position ([0-9]+) of ([0-9]+)  tickets ([0-9]+)\n")))
        return {};
    return {found[1], std::stoi(found[2]), std::stoi(found[3]), std::stoi(found[4]), std::stoi(found[5])};
}

TEST_F(GameTournaments, BronzeUnlocksIsJoinedItsDotZeroPlayedAndSubmittedAndTheStandingsPlaceThePlayerInThisRunAndTheNext) {
    const std::string folder = Folder("play").string();
    const auto stored = [&] {
        StoredBronze bronze;
        const JSON::JsonValue all = JSON::MiniJSON::jsonDecode(e2e::ReadFile(Folder("play") / "game-web-service" / "ranked-tournaments.json"));
        const JSON::HashtablePtr tournaments = all.tryHashtable() ? all.tryHashtable()->getHashtable("tournaments") : nullptr;
        if (!tournaments) return bronze;
        for (const auto& [id, entry] : *tournaments) {
            const JSON::HashtablePtr tournament = entry.tryHashtable();
            if (!tournament || tournament->getInt("type") != 1) continue;
            if (const JSON::ArrayListPtr rivals = tournament->getArrayList("rivals"))
                for (const JSON::JsonValue& rival : *rivals) bronze.rivals.push_back(rival.tryHashtable()->getHashtable("scores")->getInt("0"));
            if (const JSON::HashtablePtr scores = tournament->getHashtable("scores"))
                for (const auto& [device, score] : *scores) {
                    ++bronze.members;
                    bronze.member = score.tryHashtable()->getInt("0");
                }
        }
        return bronze;
    };

    const GameOutput first = Game("--seed 1 --levels 3 --data " + folder);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const RankedLine line = RankedTournamentLine(first.out);
    ASSERT_EQ(line.rank, "Bronze") << first.out;
    EXPECT_EQ(line.tickets, 2) << "one of the unlock's 3 tickets spent on the join";
    EXPECT_LINE(first, "  TicketBronze 2  ");
    // Dot 0 played once, as a level of the tournament's map beside the run's three main levels.
    EXPECT_LINE(first, "\nlevel  Tournament 1  Completed  stars 0  points " + std::to_string(line.points) + "  ");
    EXPECT_EQ(std::regex_search(first.out, std::regex("\nlevel  Tournament [2-6] ")), false) << "the next dot is left: " << first.out;
    const std::regex mainWin("\nlevel  Main [0-9]+  Completed");
    EXPECT_EQ(std::distance(std::sregex_iterator(first.out.begin(), first.out.end(), mainWin), std::sregex_iterator()), 3) << first.out;
    // The score reached the service, and the position is the one its rivals give.
    const StoredBronze bronze = stored();
    ASSERT_EQ(bronze.rivals.size(), static_cast<std::size_t>(apps::InProcessService::kBronzeRivals)) << first.out;
    EXPECT_EQ(bronze.members, 1);
    EXPECT_EQ(bronze.member, line.points);
    int above = 0;
    for (const int score : bronze.rivals) above += score > line.points ? 1 : 0;
    EXPECT_EQ(line.position, above + 1) << first.out;
    EXPECT_EQ(line.of, apps::InProcessService::kBronzeRivals + 1) << first.out;

    // The next run resumes: joined, the same points and position, the tickets left, nothing played
    // or submitted again.
    const GameOutput second = Game("--seed 1 --levels 1 --json --data " + folder);
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_LINE(second, "\n\\{\"rankedTournament\":\\{\"rank\":\"Bronze\",\"dot\":0,\"points\":" + std::to_string(line.points) + ",\"position\":" +
                            std::to_string(line.position) + ",\"of\":" + std::to_string(line.of) + ",\"tickets\":2\\}\\}\n");
    EXPECT_LINE(second, "\"TicketBronze\":2");
    EXPECT_EQ(second.out.find("\"map\":\"Tournament\""), std::string::npos) << second.out;
    EXPECT_EQ(stored().members, 1);
    EXPECT_EQ(stored().member, line.points);
}

TEST_F(GameTournaments, ATournamentServiceThatAnswersBadlyIsQuitFromItsBoxAndTheRankedTournamentIsUnavailable) {
    const char* failing[] = {peers::RankedTournamentsService::kStatusPath, peers::RankedTournamentsService::kJoinPath,
                             peers::RankedTournamentsService::kSubmitPath, peers::RankedTournamentsService::kGetPath};
    for (const e2e::BadAnswer& c : e2e::kBadAnswers) {
        SCOPED_TRACE(c.name);
        peers::GameWebServicePeer service(e2e::GameSharedSecret());
        service.ServeUsersAndFriends();
        service.ServeUserSettings();
        auto ranked = std::make_shared<peers::RankedTournamentsService>();
        const std::int64_t now = peers::GameWebServicePeer::kDefaultTime;
        ranked->SetTournamentPeriod(1, now + 7 * 86400, now + 6 * 86400);
        ranked->ServeOn(service);
        peers::PeerScript script;
        c.script(script);
        for (const char* path : failing) service.Script(path, script);
        ASSERT_GT(service.Start(0), 0);

        const GameOutput run = Game("--seed 1 --levels 3 --data " + Folder(c.folder).string() + " --service " + service.BaseUrl());
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        // The main levels play on, the unlock's tickets kept: nothing was joined.
        const std::regex mainWin("\nlevel  Main [0-9]+  Completed");
        EXPECT_EQ(std::distance(std::sregex_iterator(run.out.begin(), run.out.end(), mainWin), std::sregex_iterator()), 3) << run.out;
        EXPECT_EQ(run.out.find("\nlevel  Tournament "), std::string::npos) << run.out;
        EXPECT_LINE(run, "  TicketBronze 3  ");
        EXPECT_LINE(run, "\nranked tournament  unavailable\n");
        const auto asked = [&service, &failing] {
            for (const peers::ReceivedRequest& request : service.Requests())
                for (const char* path : failing)
                    if (request.path == path) return true;
            return false;
        }();
        EXPECT_TRUE(asked) << "the tournament map asked the service";
        service.Stop();
    }
}

TEST_F(GameTournaments, BeforeBronzeUnlocksTheRankedLineHoldsOnlyTheTickets) {
    const GameOutput run = Game("--seed 1 --levels 1 --json --data " + Folder("play").string());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_LINE(run, "\n\\{\"rankedTournament\":\\{\"rank\":null,\"dot\":null,\"points\":null,\"position\":null,\"of\":null,\"tickets\":0\\}\\}\n");
}

}  // namespace
