// The whole game through `bubbles game`, each run a process of its own over one play folder: a
// fresh folder plays the story and two levels, a second run resumes as a returning player; the same
// seed prints the same bytes; with the game web service answering HTTP 500 the levels still play,
// the failed sync is reported and nothing stored is lost, and a later run with the service back
// sends what was kept.
#include "tests/e2e/support/BadAnswers.h"
#include "tests/e2e/support/GameProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/reflection/Constants.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"
#include "peers/AnalyticsCollectorPeer.h"
#include "peers/GameWebServicePeer.h"
#include "services/device/info/SystemInfoHelper.h"

namespace {

using e2e::GameOutput;
using e2e::ReadFile;

// The lines of `out` that begin with `start`.
int LinesStartingWith(const std::string& out, const std::string& start) {
    std::istringstream lines(out);
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
}

class GameEndToEnd : public e2e::GameProcessTest {
protected:
    GameEndToEnd() : GameProcessTest("game-e2e") {}
};


TEST_F(GameEndToEnd, AFreshFolderPlaysTheStoryAndTwoLevelsAndASecondRunResumes) {
    const std::string folder = Folder("play").string();
    const GameOutput first = Game("--seed 1 --levels 2 --data " + folder);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_LINE(first, "^composed  [0-9]+ modules.*previous boot: first boot\n");
    // The player confirms the consent view, presses the intro's Play, frees a kitten in the story
    // level with its first shot and closes the outro.
    EXPECT_LINE(first, "\nconsent  UserConsentView confirmed\nstart  story, played, first shot saved a kitten\n");
    // The story level is level 1; the map opens at level 2.
    EXPECT_LINE(first, "\nlevel  Main 2  Completed  stars [1-3]  points [1-9][0-9]*  turns [1-9][0-9]*  continues video [01] declined 0\n");
    EXPECT_LINE(first, "\nlevel  Main 3  Completed  stars [1-3] ");
    // Level 3 unlocked, the map's session start asks for notifications; the player accepts and the
    // push stand-in authorises a token. Told after the levels.
    EXPECT_LINE(first, "\nlevel  Main 3  [^\n]*\nnotifications  prompt accepted at level 3, registered for push\nsupport  ");
    // After the levels the player writes to support from the settings; the agent answers with 100
    // coins, which the player claims from the inbox: the inventory holds them at the end.
    EXPECT_LINE(first, "\nsupport  sent 1, answered 1, claimed Coin 100, coins [0-9]+ \u2192 [0-9]+\nads  ");
    const long coinsBefore = NumberAfter(first.out, "support", "coins");
    EXPECT_EQ(NumberAfter(first.out, "inventory", "Coin"), coinsBefore + 100) << first.out;
    // The story level's stars are told apart: the player played levels 2 and 3.
    const long stars = NumberAfter(first.out, "level  Main 2", "stars") + NumberAfter(first.out, "level  Main 3", "stars");
    EXPECT_LINE(first, "\nprogress  farthest completed level 3  total stars " + std::to_string(stars) +
                           "  story level 1 stars [0-3] \\(the story's, not counted\\)\n");
    EXPECT_LINE(first, "\nservice  settings version [0-9]+  last sync ok \\(HTTP 200\\)\n");
    EXPECT_GE(NumberAfter(first.out, "collector", "batches"), 1);
    EXPECT_LINE(first, "\nstand-ins  the platform's billing service: ");
    // The fresh folder's season starts at its placement on the map: its bundle is fetched once, the
    // player reads its intro and main view, and a won level earns its points.
    EXPECT_LINE(first, "\nseason pass bundle  cached  fetched 1\n");
    // Its side button shows the season's countdown, and the points of the last won level flew into it once.
    EXPECT_LINE(first, "\nseason pass button  shown  countdown [0-9]+d( [0-9]+h)?  tokens x[1-9][0-9]* flown 1\n");
    EXPECT_GE(NumberAfter(first.out, "collector", "seasonPassReceivePoints"), 1) << first.out;
    // The first-start offer's artwork and its side button's picture come from the run's content
    // host into the offer's cache: the screen shows them, not a grey square.
    std::set<std::pair<int, int>> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(Folder("play") / "caches" / "special-offer")) {
        const std::string bytes = ReadFile(entry.path());
        engine::Texture2D picture(1, 1);
        if (engine::ImageConversion::LoadImage(picture, std::vector<std::uint8_t>(bytes.begin(), bytes.end())))
            pictures.insert({picture.width(), picture.height()});
    }
    EXPECT_EQ(pictures, (std::set<std::pair<int, int>>{{300, 410}, {64, 64}}));
    const long firstVersion = NumberAfter(first.out, "service", "settings version");
    const long firstClock = std::stol(ReadFile(Folder("play") / "device-clock.txt"));

    const GameOutput second = Game("--seed 1 --levels 2 --data " + folder);
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_LINE(second, "previous boot: the previous session completed its boot\n");
    EXPECT_LINE(second, "\nconsent  not required\nstart  intro, Play\n");
    EXPECT_LINE(second, "\nlevel  Main 4  Completed ");
    EXPECT_LINE(second, "\nlevel  Main 5  Completed ");
    // Accepted on the first run, the prompt is not asked again.
    EXPECT_LINE(second, "\nnotifications  prompt not due\n");
    // Nothing was left unsent or unclaimed: the returning player does not open the inbox.
    EXPECT_LINE(second, "\nsupport  not visited \\(nothing unsent or unclaimed\\)\n");
    EXPECT_LINE(second, "\nprogress  farthest completed level 5  total stars ");
    EXPECT_LINE(second, "\nseason pass bundle  cached  fetched 0\n");
    EXPECT_GT(NumberAfter(second.out, "service", "settings version"), firstVersion) << second.out;
    // The clock went on an hour after the first run ended, and on through the second.
    EXPECT_GT(std::stol(ReadFile(Folder("play") / "device-clock.txt")), firstClock + 36'000'000'000L);
    // The levels' events go through the composed analytics to the collector, each level's start and
    // end once, and every event with all it requires.
    // Each start ends once: completed, failed (the first level's attempt that ran out of moves
    // after its video continue), or abandoned by a quit, one for each life the quits lost.
    // The levels of the live features (the daily quest's, the hunt's) count as the main map's do.
    for (const GameOutput* run : {&first, &second}) {
        const long played = LinesStartingWith(run->out, "level  ");
        EXPECT_LINE(*run, "\ncollector  events [1-9][0-9]*  batches [1-9][0-9]*  by name: .*levelCompleted " + std::to_string(played) + ", ");
        const long abandoned = std::max(0L, NumberAfter(run->out, "collector", "levelAbandoned"));
        const long failed = std::max(0L, NumberAfter(run->out, "collector", "levelFailed"));
        EXPECT_EQ(NumberAfter(run->out, "collector", "levelStarted"), played + abandoned + failed) << run->out;
        // A quit costs a life, and so does a failed attempt on the main map (not on the daily quest's).
        EXPECT_GE(NumberAfter(run->out, "lives", "lost"), abandoned) << run->out;
        EXPECT_LE(NumberAfter(run->out, "lives", "lost"), abandoned + failed) << run->out;
    }
    EXPECT_EQ(first.out.find("requiredParamMissing"), std::string::npos) << first.out;
}

TEST_F(GameEndToEnd, ACampaignLinkClaimsItsRewardOnceAndABrokenLinkIsDropped) {
    const std::string folder = Folder("linked").string();
    // Two levels: the season's intro and main view take the map's places after the first returns.
    const GameOutput linked = Game("--seed 1 --levels 2 --deep-link scheme://engagement-reward/welcome --data " + folder);
    ASSERT_EQ(linked.status, 0) << linked.out << linked.err;
    EXPECT_LINE(linked, "\nreward  engagement welcome  100xCoin  claimed\n");
    // The coins of the player's purchases are received too.
    EXPECT_LINE(linked, "\ncollector  .*by name: .*coinsReceived [1-9], .*deepLink 1, .*engagementRewardsRequested 1, ");
    // The id was dropped once claimed: the next run over the folder asks for nothing.
    const GameOutput next = Game("--seed 1 --levels 1 --data " + folder);
    ASSERT_EQ(next.status, 0) << next.out << next.err;
    EXPECT_EQ(next.out.find("engagementRewardsRequested"), std::string::npos) << next.out;
    EXPECT_EQ(next.out.find("\nreward  "), std::string::npos) << next.out;

    const GameOutput broken = Game("--seed 1 --levels 1 --deep-link 'no link at all' --data " + Folder("broken").string());
    ASSERT_EQ(broken.status, 0) << broken.out << broken.err;
    EXPECT_LINE(broken, "\nreward  engagement welcome  100xCoin  not claimed\n");
    EXPECT_LINE(broken, "\ncollector  .*by name: .*deepLink 1, ");
    EXPECT_EQ(broken.out.find("engagementRewardsRequested"), std::string::npos) << broken.out;
}

TEST_F(GameEndToEnd, TheSameSeedPrintsTheSameBytesInTwoProcesses) {
    const GameOutput one = Game("--seed 7 --levels 1 --json --data " + Folder("one").string());
    const GameOutput two = Game("--seed 7 --levels 1 --json --data " + Folder("two").string());
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(two.status, 0) << two.err;
    // Every line but the frames' wall times.
    const auto withoutFrameTimes = [](const std::string& out) { return e2e::WithoutLinesStartingWith(out, "{\"frames\":"); };
    EXPECT_EQ(withoutFrameTimes(one.out), withoutFrameTimes(two.out));
    EXPECT_NE(withoutFrameTimes(one.out), one.out) << "the frames line is printed";
    std::istringstream lines(one.out);
    int count = 0;
    int notComposed = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.front() == '{' && line.back() == '}') << line;
        (line.rfind("{\"notComposed\":{", 0) == 0 ? notComposed : count) += 1;
    }
    // A line for each level played (the live features' too), one for each won main level's
    // leaderboard, and twenty-eight others.
    EXPECT_EQ(count, 28 + LinesStartingWith(one.out, "{\"level\":") + LinesStartingWith(one.out, "{\"leaderboard\":")) << one.out;
    // One line for each position the boot did not compose, as many as the first line counts.
    EXPECT_NE(one.out.find("\"notComposed\":" + std::to_string(notComposed) + ","), std::string::npos) << one.out;
    // Numbers are JSON numbers.
    EXPECT_NE(one.out.find("{\"level\":{\"map\":\"Main\",\"number\":2,\"result\":\"Completed\""), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("{\"farthestCompleted\":2,\"totalStars\":"), std::string::npos) << one.out;
}

TEST_F(GameEndToEnd, AServiceAnswering500LosesNothingAndALaterRunSyncsIt) {
    const std::string folder = Folder("play").string();
    const GameOutput first = Game("--levels 1 --data " + folder);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const long firstVersion = NumberAfter(first.out, "service", "settings version");
    ASSERT_GE(firstVersion, 0) << first.out;

    GameOutput failed;
    {
        peers::GameWebServicePeer broken("any-secret");
        broken.ServeUsersAndFriends();
        broken.ServeUserSettings();
        e2e::AnswerServerError(broken, {peers::GameWebServicePeer::kDeviceRegistrationPath, peers::GameWebServicePeer::kUserCreateOrUpdatePath,
                                        peers::GameWebServicePeer::kFriendsDataPath, peers::GameWebServicePeer::kUserSettingsGetPath,
                                        peers::GameWebServicePeer::kUserSettingsCreatePath, peers::GameWebServicePeer::kUserSettingsPatchPath});
        ASSERT_GT(broken.Start(0), 0);
        failed = Game("--levels 1 --data " + folder + " --service " + broken.BaseUrl());
    }
    ASSERT_EQ(failed.status, 0) << failed.out << failed.err;
    EXPECT_LINE(failed, "\nlevel  Main 3  Completed ");
    EXPECT_LINE(failed, "\nprogress  farthest completed level 3 ");
    EXPECT_LINE(failed, "\nservice  settings version unknown  last sync failed \\(HTTP 500\\)\n");
    // The in-process service's record in the folder still holds only the first run's levels.
    EXPECT_EQ(ReadFile(Folder("play") / "game-web-service" / "user-settings-by-user.json").find("\"0_2\""), std::string::npos);

    const GameOutput later = Game("--levels 1 --data " + folder);
    ASSERT_EQ(later.status, 0) << later.out << later.err;
    EXPECT_LINE(later, "\nlevel  Main 4  Completed ");
    EXPECT_LINE(later, "\nservice  settings version [0-9]+  last sync ok \\(HTTP 200\\)\n");
    EXPECT_GT(NumberAfter(later.out, "service", "settings version"), firstVersion) << later.out;
    // Level 3, played while the service failed, reached it.
    EXPECT_NE(ReadFile(Folder("play") / "game-web-service" / "user-settings-by-user.json").find("\"0_2\""), std::string::npos);
}

TEST_F(GameEndToEnd, BadArgumentsAreRefusedBeforeAnythingStarts) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--levels 0", "--levels wants a whole number from 1 to 1000"},
        {"--seed seven", "--seed wants a whole number"},
        {"--seed 99999999999", "--seed wants a whole number from -2147483648 to 2147483647, not \"99999999999\""},
        {"--service ftp://host", "--service wants an http or https URL"},
        {"--service http://", "--service \"http://\" is a malformed URL: it names no host"},
        {"--service http://[::1", "--service \"http://[::1\" is a malformed URL: its '[' is not closed"},
        {"--service http://host:99999/", "is a malformed URL: its port is not a number from 1 to 65535"},
        {"--collector https://:80", "--collector \"https://:80\" is a malformed URL: it names no host"},
        {"--data", "--data needs a value"},
        {"--frames 3,,4", "--frames wants frame numbers from 0 to"},
        {"--fast", "unknown option"},
        {"--billing maybe", "--billing wants ok, cancel, fail, pending or kill, not \"maybe\""},
    };
    for (const auto& c : cases) {
        const GameOutput run = Game("--data " + Folder("bad").string() + " " + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.arguments;
    }
    // Refused before the play folder is touched.
    EXPECT_FALSE(std::filesystem::exists(Folder("bad") / "device-clock.txt"));
}

}  // namespace

namespace {

// A collector as the game's build expects it: its app id, secret and this device's package signature.
peers::AnalyticsCollectorPeer::Settings CollectorSettings() {
    // The build's settings are read as the game reads them, through an engine.
    engine::Engine engine;
    Constants::LoadSettings(BUBBLES_DATA_DIR);
    peers::AnalyticsCollectorPeer::Settings settings;
    settings.appId = Constants::VANTREL_ANALYTICS_APP_ID;
    settings.secret = Constants::VANTREL_ANALYTICS_SECRET;
    settings.packageSignature = VantrelModules::SystemInfoHelperModule::SystemInfoHelper::Signature();
    return settings;
}

}  // namespace

// The collector is down for the run's first posts, then works: every event a run at a working
// collector delivers is delivered once for the same run at the failing one, the events a failed
// post kept waiting in the play folder coming with the next run over it, and none twice.
TEST_F(GameEndToEnd, AnalyticsReachACollectorThatFailsForAWhileOnceEach) {
    peers::AnalyticsCollectorPeer working(CollectorSettings());
    peers::AnalyticsCollectorPeer failing(CollectorSettings());
    ASSERT_GT(working.Start(0), 0);
    ASSERT_GT(failing.Start(0), 0);
    failing.FailNext(6);
    const std::string faulty = Folder("faulty").string();
    const GameOutput clean = Game("--seed 5 --levels 2 --data " + Folder("clean").string() + " --collector " + working.BaseUrl());
    const GameOutput first = Game("--seed 5 --levels 2 --data " + faulty + " --collector " + failing.BaseUrl());
    const GameOutput next = Game("--seed 5 --levels 1 --data " + faulty + " --collector " + failing.BaseUrl());
    ASSERT_EQ(clean.status, 0) << clean.err;
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(next.status, 0) << next.err;
    working.Stop();
    failing.Stop();
    EXPECT_EQ(failing.FailedPosts(), 6);
    EXPECT_TRUE(failing.DuplicateEvents().empty()) << failing.DuplicateEvents().front();
    // The same seed logs the same records, to the time stamp; each must have come through.
    const std::vector<std::string> delivered = failing.AcceptedEvents();
    const std::set<std::string> received(delivered.begin(), delivered.end());
    ASSERT_FALSE(working.AcceptedEvents().empty());
    for (const std::string& event : working.AcceptedEvents()) EXPECT_TRUE(received.count(event)) << "lost: " << event;
}
