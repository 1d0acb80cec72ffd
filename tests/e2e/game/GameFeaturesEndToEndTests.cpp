// The map event and the side features through `bubbles game`, each run a process of its own over a
// fresh play folder: the hunt the in-process service schedules, the daily quest, an achievement and
// the lives exchange play in one run and resume in the next; the same seed plays them alike in two
// processes; a schedule that fails leaves the hunt out while the rest plays, and a later run over a
// working service activates it.
#include "tests/e2e/support/BadAnswers.h"
#include "tests/e2e/support/GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <regex>
#include <string>

#include "core/reflection/Constants.h"
#include "engine/scene/Engine.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/json/MiniJSON.h"

namespace {

using e2e::GameOutput;
using e2e::ReadFile;
namespace JSON = VantrelModules::JSON;

// The first number captured by `pattern` in `text`; -1 without a match.
long Captured(const std::string& text, const std::string& pattern) {
    std::smatch found;
    return std::regex_search(text, found, std::regex(pattern)) ? std::stol(found[1]) : -1;
}

class GameFeatures : public e2e::GameProcessTest {
protected:
    GameFeatures() : GameProcessTest("game-features") {}

    // The player's record as the in-process service keeps it in the play folder: its first user's.
    JSON::HashtablePtr StoredSettings(const std::string& play) const {
        const JSON::JsonValue records = JSON::MiniJSON::jsonDecode(ReadFile(Folder(play) / "game-web-service" / "user-settings-by-user.json"));
        const auto table = records.tryHashtable() ? records.tryHashtable()->getHashtable("user-1") : nullptr;
        return table ? table->getHashtable("privateSettings") : nullptr;
    }
};

TEST_F(GameFeatures, ARunPlaysTheHuntTheQuestAnAchievementAndTheLivesExchangeAndTheNextResumes) {
    const std::string folder = Folder("play").string();
    const GameOutput first = Game("--seed 1 --levels 3 --data " + folder);
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_LINE(first, "\nevent  treasure-hunt first-start-hunt  levels 2 of 2  chest 300xCoin 1xBoosterSuperAim  ended\n");
    EXPECT_LINE(first, "\nfeatures  [^\n]*treasure-hunt");
    EXPECT_LINE(first, "\ndaily quest  quests collected 1 of 7  reward 50xCoin  cooldown until ([0-9/]+) 00:00\n");
    EXPECT_LINE(first, "\nachievement  Shots10 unlocked, claimed  reward 20xCoin\n");
    // The first sign-in on the map filled the lives to the signed-in maximum of 8.
    EXPECT_LINE(first, "\nlives exchange  requested 3 into the inbox  claimed 1  inbox 2  lives 8\n");

    // What the features paid is in the stored inventory, as the summary reads it; the inbox keeps
    // the two lives not claimed.
    const auto settings = StoredSettings("play");
    ASSERT_TRUE(settings) << first.out;
    const auto items = settings->getHashtable("in") ? settings->getHashtable("in")->getHashtable("it") : nullptr;
    ASSERT_TRUE(items);
    const long coins = Captured(first.out, "\ninventory  [^\n]*Coin ([0-9]+)");
    // But for the support agent's gift, claimed on the map after the run's last synchronisation:
    // the device keeps it for the next.
    const long gift = std::max(0L, Captured(first.out, "\nsupport  [^\n]*claimed Coin ([0-9]+)"));
    EXPECT_EQ(items->getInt("Coin"), coins - gift);
    EXPECT_GE(coins, 300 + 50 + 20);
    EXPECT_GE(items->getInt("BoosterSuperAim"), 1);
    EXPECT_EQ(items->getInt("Life"), 8);
    EXPECT_NE(JSON::MiniJSON::jsonEncode(settings->get("leps")).find("\"Life;SomeoneSent\":2"), std::string::npos);

    const GameOutput second = Game("--seed 1 --levels 3 --data " + folder);
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(second.err.find("treasure hunt  information view"), std::string::npos);
    EXPECT_LINE(second, "\nevent  treasure-hunt first-start-hunt  ended earlier\n");
    // The quest is in its cooldown until the same midnight: the second run starts an hour later the same day.
    std::smatch midnight;
    ASSERT_TRUE(std::regex_search(first.out, midnight, std::regex("cooldown until ([^\n]+)\n")));
    EXPECT_LINE(second, "\ndaily quest  quests collected 1 of 7  reward none  cooldown until " + midnight[1].str() + "\n");
    // The second run's first level is shot wide until its video continue: its shots unlock the next
    // achievement, and its lost attempt costs a life.
    EXPECT_LINE(second, "\nachievement  Shots100 unlocked, claimed  reward 25xCoin\n");
    EXPECT_LINE(second, "\nlives exchange  request refused \\(request cooldown [0-9:]+\\)  claimed 0  inbox 2  lives 6\n");
    const auto kept = StoredSettings("play");
    ASSERT_TRUE(kept);
    for (const char* key : {"fmps", "dq", "ac", "leps"}) EXPECT_TRUE(kept->ContainsKey(key)) << key;
    EXPECT_NE(JSON::MiniJSON::jsonEncode(kept->get("ac")).find("\"Shots10\":true"), std::string::npos);
}

TEST_F(GameFeatures, TheSameSeedPlaysTheFeaturesAlikeInTwoProcesses) {
    const GameOutput one = Game("--seed 3 --levels 3 --data " + Folder("one").string());
    const GameOutput two = Game("--seed 3 --levels 3 --data " + Folder("two").string());
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(two.status, 0) << two.err;
    // Every line but the frames' wall times.
    EXPECT_EQ(e2e::WithoutLinesStartingWith(one.out, "frames  "), e2e::WithoutLinesStartingWith(two.out, "frames  "));
    EXPECT_LINE(one, "\nevent  treasure-hunt first-start-hunt  levels 2 of 2 ");
    EXPECT_LINE(one, "\nlives exchange  requested 3 into the inbox  claimed 1 ");
}

TEST_F(GameFeatures, AFailingScheduleLeavesTheHuntOutAndALaterRunActivatesIt) {
    const std::string folder = Folder("play").string();
    // The game's own shared secret, read as the game reads it: the device registers with this service.
    std::string secret;
    {
        engine::Engine engine;
        Constants::LoadSettings(BUBBLES_DATA_DIR);
        secret = Constants::SHARED_GAME_SECRET;
    }
    peers::GameWebServicePeer service(secret, Folder("service").string());
    service.ServeUsersAndFriends();
    service.ServeUserSettings();
    service.ServeScheduledFeatures(peers::GameWebServicePeer::ScheduleLists::ByClock);
    const std::int64_t now = peers::GameWebServicePeer::kDefaultTime;
    service.SetSchedule(JSON::Hashtable::Make(
        {{"available", JSON::ArrayList::Make({JSON::JsonValue(JSON::Hashtable::Make(
                           {{"id", "hunt-1"}, {"type", "treasure-hunt"}, {"name", "hunt"}, {"startAt", now - 3600}, {"endAt", now + 7 * 86400},
                            {"maxDuration", 0}, {"minDuration", 0},
                            {"meta", JSON::MiniJSON::jsonDecode(R"({"levelSetOverrideIndex":1,"ThemedTreasureHuntAssetBundleName":""})")},
                            {"metaVersion", 3}}))})}}));
    e2e::AnswerServerError(service, {peers::GameWebServicePeer::kScheduledFeaturesGetPath});
    ASSERT_GT(service.Start(0), 0);

    const GameOutput failed = Game("--seed 1 --levels 3 --data " + folder + " --service " + service.BaseUrl());
    ASSERT_EQ(failed.status, 0) << failed.out << failed.err;
    EXPECT_LINE(failed, "\nlevel  Main 4  Completed ");
    EXPECT_LINE(failed, "\nevent  none \\(schedule not received\\)\n");
    EXPECT_LINE(failed, "\ndaily quest  quests collected 1 of 7 ");
    EXPECT_LINE(failed, "\nachievement  Shots10 unlocked, claimed ");
    EXPECT_LINE(failed, "\nlives exchange  requested 3 into the inbox  claimed 1 ");

    service.ClearScript(peers::GameWebServicePeer::kScheduledFeaturesGetPath);
    const GameOutput later = Game("--seed 1 --levels 3 --data " + folder + " --service " + service.BaseUrl());
    ASSERT_EQ(later.status, 0) << later.out << later.err;
    EXPECT_LINE(later, "\nevent  treasure-hunt hunt-1  levels 2 of 2 ");
    EXPECT_LINE(later, "\nfeatures  [^\n]*treasure-hunt");
}

}  // namespace
