// Tests of the ranked tournament's data: the stored state and its derived values, the sorted rows,
// the shipped configuration and set-up, the "tu" flag and the level database of the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/game/RegisterCoreGameTypes.h"
#include "core/reflection/Registry.h"
#include "game/tournaments/ranked/RegisterRankedTournamentTypes.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/ranked/data/TournamentConfig.h"
#include "game/tournaments/ranked/data/TournamentLevelDatabase.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/game/tournaments/ranked/RankedFakes.h"

namespace ranked_tournament_test {

// Each test gets a fresh fixture, and with it a registry of its own that holds the core, web
// record, tournament and configuration types. The tests need it because states, the configuration
// and the set-up are all decoded through the reflected types.
class RankedDataTest : public ::testing::Test {
public:
    // The serializer is process-wide, so it is reset before the registration; otherwise a test
    // could start with what an earlier one left in it.
    RankedDataTest() {
        ::JsonSerializer::Reset();
        game::RegisterCoreGameTypes(types.Get());
        VantrelModules::VantrelCloud::Api::RegisterWebRecordsTypes(types.Get());
        T::RegisterRankedTournamentTypes(types.Get());
        T::DescribeTournamentConfig(types.Get());
    }
    // A destructor's body runs before the members are destroyed, so the serializer is reset while
    // the registry still exists.
    ~RankedDataTest() override { ::JsonSerializer::Reset(); }

    core::reflection::ScopedRegistry types;
};

T::TournamentEntry Entry(std::string device, std::string user, std::map<std::string, int> scores) {
    T::TournamentEntry entry;
    entry.DeviceId = std::move(device);
    entry.UserId = std::move(user);
    entry.Scores = std::move(scores);
    return entry;
}

TEST_F(RankedDataTest, TheStoredStateKeepsItsKeysAndAnEmptyOrBrokenTextReadsAsNone) {
    T::TournamentState state;
    // The values are picked so that the derived ones can be checked after the round trip: the id
    // lies in the Silver range, and the end is 3600 seconds after the time of receipt, which is
    // counted in ticks.
    state.PeriodId = 12;
    state.TournamentId = 21'000'042;
    state.Entries = {Entry("device-1", "", {{"0", 900}, {"3", 40}})};
    state.Users.emplace_back();
    state.Users.back().CloudId = "user-7";
    state.Users.back().DisplayName = "Rita Lee";
    state.EndsInSeconds = 3600;
    state.ClosesInSeconds = 600;
    state.UtcReceived = 638'000'000'000'000'000;
    state.PresentResult = 0;
    const std::string text = T::EncodeState(state);
    const auto table = VantrelModules::JSON::MiniJSON::jsonDecode(text).tryHashtable();
    ASSERT_NE(table, nullptr) << text;
    // These short keys are the stored format. Renaming one in the type's description would make
    // states that are already saved lose that field, even if a round trip within one build still
    // worked.
    for (const char* key : {"pid", "tid", "en", "tcu", "e", "c", "r", "pr"}) EXPECT_NE(table->find(key), nullptr) << key << " in " << text;

    const std::optional<T::TournamentState> read = T::DecodeState(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->TournamentId, 21'000'042);
    // The type is not a key of its own in the list above; it is derived from the id, and
    // 21,000,042 lies between 20,000,000 and 30,000,000.
    EXPECT_EQ(read->Type(), T::TournamentType::Silver);
    EXPECT_EQ(read->GetScore(0, "device-1", ""), 900);
    ASSERT_NE(read->GetUser("user-7"), nullptr);
    EXPECT_EQ(read->GetUser("user-7")->DisplayName, "Rita Lee");
    // Times are ticks of 100 nanoseconds, 10,000,000 to the second, so 3600 seconds are
    // 36,000,000,000 ticks. The LL suffix keeps the product out of 32-bit arithmetic, which it
    // would overflow.
    EXPECT_EQ(read->UtcEndTime() - read->UtcReceived, 3600LL * 10'000'000);

    // "[1, 2]" is valid JSON but not a table, so a decoder that checked the syntax alone would let
    // it through.
    for (const char* broken : {"", "not json", "[1, 2]"}) EXPECT_FALSE(T::DecodeState(broken)) << broken;
}

TEST_F(RankedDataTest, DerivedValuesOfTheState) {
    T::TournamentState none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.IsJoined());
    T::TournamentState running;
    // With a period and a tournament id the state counts as joined. It becomes final when the
    // seconds left reach 0, so 1 is still running and 0 is the first final value.
    running.PeriodId = 1;
    running.TournamentId = 5;
    running.EndsInSeconds = 1;
    EXPECT_TRUE(running.IsJoined());
    EXPECT_FALSE(running.IsFinalResult());
    running.EndsInSeconds = 0;
    EXPECT_TRUE(running.IsFinalResult());

    // The pairs sit on the borders: 19,999,999 is the last Bronze id and 20,000,000 the first
    // Silver one, while Gold starts at 30,000,000 and has no upper end, as 100,000,000 shows. An
    // id as low as 5,000,000 still reads as Bronze.
    const std::pair<std::int64_t, T::TournamentType> types[] = {
        {19'999'999, T::TournamentType::Bronze}, {20'000'000, T::TournamentType::Silver}, {30'000'000, T::TournamentType::Gold},
        {100'000'000, T::TournamentType::Gold},  {5'000'000, T::TournamentType::Bronze},
    };
    for (const auto& [id, type] : types) EXPECT_EQ(T::TypeOfTournamentId(id), type) << id;
}

TEST_F(RankedDataTest, ScoresAreReadFromTheFirstOwnedEntryThatHasTheLeaderboardAndSetInEveryOwnedOne) {
    T::TournamentState state;
    // The player owns the first entry by device and the third by user id; the second belongs to
    // somebody else. One player can thus have several entries, for example after playing on two
    // devices.
    state.Entries = {Entry("me", "", {{"0", 10}}), Entry("other", "", {{"1", 99}}), Entry("", "my-user", {{"1", 70}})};
    EXPECT_EQ(state.GetScore(0, "me", "my-user"), 10);
    // The first owned entry has no leaderboard 1, so the search goes on to the third entry and
    // finds 70. The 99 in between is skipped because its entry is not the player's.
    EXPECT_EQ(state.GetScore(1, "me", "my-user"), 70);
    EXPECT_EQ(state.GetScore(2, "me", "my-user"), 0);
    // Unlike a read, a write does not stop at the first match: both owned entries get the 500, so
    // a later read gives the same score whichever of them it meets first. The other player's entry
    // must stay without the key.
    state.SetScore("me", "my-user", 4, 500);
    EXPECT_EQ(state.Entries[0].Scores.at("4"), 500);
    EXPECT_EQ(state.Entries[1].Scores.count("4"), 0u);
    EXPECT_EQ(state.Entries[2].Scores.at("4"), 500);
}

T::TournamentScore Row(int score, std::string device) {
    T::TournamentScore row;
    row.score = score;
    row.deviceId = std::move(device);
    return row;
}

std::vector<std::string> Devices(const std::vector<T::TournamentScore>& rows) {
    std::vector<std::string> devices;
    for (const auto& row : rows) devices.push_back(row.deviceId);
    return devices;
}

TEST_F(RankedDataTest, RowsSortByScoreThenTheLocalPlayerThenDeviceIdsByteByByte) {
    // Four rows share the score 500, so their order comes from the tie-breaks alone, and the 700
    // leads although its row stands second in the input.
    std::vector<T::TournamentScore> rows = {Row(500, "a"), Row(700, "z"), Row(500, "b"), Row(500, "local"), Row(500, "B")};
    T::SortScores(rows, "local", "");
    // Byte order puts "B" before "a" before "b"; equal rows go from the last to the first.
    EXPECT_EQ(Devices(rows), (std::vector<std::string>{"z", "local", "b", "a", "B"}));
    // The same answer sorts the same way every time.
    std::vector<T::TournamentScore> again = {Row(500, "a"), Row(700, "z"), Row(500, "b"), Row(500, "local"), Row(500, "B")};
    T::SortScores(again, "local", "");
    // The order has to be the same on each sort, or players with equal scores would swap
    // positions, and with them prize bands, from one refresh to the next.
    EXPECT_EQ(Devices(again), Devices(rows));

    T::TournamentScore named = Row(1, "d");
    // The first name is the text up to the first space.
    named.displayName = "Rita Lee Jones";
    EXPECT_EQ(named.FirstName(), "Rita");
    EXPECT_EQ(Row(1, "d").FirstName(), "");
    // A row compared with itself must give 0. A sort needs an order in which no element comes
    // before itself; without that its behaviour is undefined.
    EXPECT_EQ(named.CompareTo(named, "", ""), 0);
}

TEST_F(RankedDataTest, TheShippedSectionReadsItsPrizesUnderReward) {
    std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/Configuration/configuration.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto root = VantrelModules::JSON::MiniJSON::jsonDecode(text.str()).tryHashtable();
    ASSERT_NE(root, nullptr);
    // The section is encoded again on its own because the serializer decodes from text; this way
    // the test reads the shipped values through the same type description as the game.
    const std::string section = VantrelModules::JSON::MiniJSON::jsonEncode(root->get("TournamentConfig"));
    const auto config = ::JsonSerializer::Decode<std::shared_ptr<T::TournamentConfig>>(section);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->LevelNrRequiredForTournament, 3);
    EXPECT_EQ(config->LevelNrRequiredForSilverTournament, 20);
    EXPECT_EQ(config->LevelNrRequiredForGoldTournament, 40);
    EXPECT_EQ(config->LifeRegenerationMaxCount, 5);
    EXPECT_EQ(config->LifeRegenerationTime, 1800);
    for (T::TournamentRank rank : {T::TournamentRank::Bronze, T::TournamentRank::Silver, T::TournamentRank::Gold}) {
        const T::TournamentRankConfig* ranked = config->GetRankConfig(rank);
        ASSERT_NE(ranked, nullptr) << T::RankName(rank);
        // An assertion that ends the test, since calling front() on an empty list in the next line
        // would be undefined behaviour.
        ASSERT_FALSE(ranked->Prizes.empty());
        EXPECT_EQ(ranked->Prizes.front().Rewards.front().ItemId, "Coin");
    }
    EXPECT_EQ(config->GetRankConfig(T::TournamentRank::None), nullptr);
}

TEST_F(RankedDataTest, APrizeBandCoversItsPositionsAndAnOpenEndCoversTheRest) {
    // The two numbers are the first and last position, both included. A last position of 0 means
    // that the band has no end, so {11, 0} covers 11 and everything after it.
    T::TournamentPrizeConfig first{1, 1, {}}, podium{2, 3, {}}, top{4, 10, {}}, rest{11, 0, {}};
    const std::vector<std::pair<int, std::vector<bool>>> cases = {
        {1, {true, false, false, false}}, {3, {false, true, false, false}}, {10, {false, false, true, false}}, {500, {false, false, false, true}}};
    for (const auto& [position, covered] : cases) {
        // Every band is asked about every position, so the cases also show that neighbouring bands
        // do not overlap: position 3 belongs to {2, 3} and not to {4, 10}.
        const std::vector<bool> actual = {first.Covers(position), podium.Covers(position), top.Covers(position), rest.Covers(position)};
        EXPECT_EQ(actual, covered) << position;
    }
}

TEST_F(RankedDataTest, TheSetUpFallsBackToItsFirstRankAndPicksPortraitsByTheHashsRemainder) {
    T::TournamentSetup setup;
    // A set-up without ranks has nothing to fall back to, so callers have to expect null here, and
    // no portrait either, as there is no count to take a remainder by.
    EXPECT_EQ(setup.GetRankSetup(T::TournamentRank::Gold), nullptr);
    EXPECT_FALSE(setup.GetRandomPortrait(3));
    setup.ranks = {{"Bronze", T::TournamentRank::Bronze, "", "TicketBronze", "", ""}, {"Silver", T::TournamentRank::Silver, "", "TicketSilver", "", ""}};
    setup.portraitTextures = {"p0", "p1", "p2"};
    setup.debriefingMessages = {{"first"}, {"second"}};
    EXPECT_EQ(setup.GetRankAsString(T::TournamentRank::Silver), "Silver");
    // Gold is not in the list, so the name of the first rank is given instead.
    EXPECT_EQ(setup.GetRankAsString(T::TournamentRank::Gold), "Bronze");
    // The hash may be negative, and in C++ the remainder then is too: -7 % 3 is -1, whose size 1
    // picks "p1", just as 7 does.
    EXPECT_EQ(setup.GetRandomPortrait(-7), "p1");
    EXPECT_EQ(setup.GetRandomPortrait(7), "p1");
    // The smallest int has no positive counterpart, so its sign cannot be dropped before the
    // division. Its remainder by 3 is -2, which gives index 2 and "p2".
    EXPECT_EQ(setup.GetRandomPortrait(std::numeric_limits<int>::min()), "p2");
    // Messages are indexed from 0. With two of them, -1 and 2 lie just outside the range and give
    // null instead of reading past the list.
    EXPECT_EQ(setup.GetDebriefingMessage(-1), nullptr);
    EXPECT_EQ(setup.GetDebriefingMessage(2), nullptr);
    EXPECT_EQ(setup.GetDebriefingMessage(1)->message, "second");

    std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/Tournaments/TournamentSetup.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto shipped = ::JsonSerializer::Decode<std::shared_ptr<T::TournamentSetup>>(text.str());
    ASSERT_NE(shipped, nullptr);
    ASSERT_NE(shipped->GetRankSetup(T::TournamentRank::Gold), nullptr);
    EXPECT_EQ(shipped->GetRankSetup(T::TournamentRank::Gold)->ticketItem, "TicketGold");
}

// Each rank of the shipped set-up names a big picture the game ships and a map icon its default
// atlas holds: a missing one shows as a white square on the selection screen.
TEST_F(RankedDataTest, EveryShippedRankNamesAPictureAndAnIconTheGameHolds) {
    const auto read = [](const std::string& path) {
        std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/" + path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    };
    const auto shipped = ::JsonSerializer::Decode<std::shared_ptr<T::TournamentSetup>>(read("Tournaments/TournamentSetup.json"));
    ASSERT_NE(shipped, nullptr);
    const std::string atlas = read("Atlases/DefaultAtlas.json");
    for (const T::TournamentRank rank : {T::TournamentRank::Bronze, T::TournamentRank::Silver, T::TournamentRank::Gold}) {
        const T::TournamentSetup::RankSetup* setup = shipped->GetRankSetup(rank);
        ASSERT_NE(setup, nullptr);
        SCOPED_TRACE(setup->displayName);
        // The set-up stores the path without its extension, so ".png" is added here.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(BUBBLES_DATA_DIR) + "/" + setup->bigIconResourcePath + ".png"));
        // This is a plain text search, so it depends on the atlas being written with one space
        // after the colon. The closing quote keeps a name from matching a longer one that begins
        // with it.
        EXPECT_NE(atlas.find("\"name\": \"" + setup->iconSpriteName + "\""), std::string::npos);
    }
}

TEST_F(RankedDataTest, TheUnlockedFlagStaysSetThroughAMerge) {
    // The merge works as an "or" of both sides. If the other side simply won, the pair {true,
    // false} would lock tournaments again for a player who had already unlocked them.
    for (const auto& [mine, theirs] : std::vector<std::pair<bool, bool>>{{false, true}, {true, false}, {true, true}}) {
        T::TournamentPersistableState local;
        local.TournamentUnlocked = mine;
        T::TournamentPersistableState cloud;
        cloud.TournamentUnlocked = theirs;
        local.MergeFromOther(cloud, nullptr);
        EXPECT_TRUE(local.TournamentUnlocked);
    }
    T::TournamentPersistableState neither;
    neither.MergeFromOther(T::TournamentPersistableState{}, nullptr);
    EXPECT_FALSE(neither.TournamentUnlocked);
}

// A joined tournament with 150 points on dot 2 only.
std::shared_ptr<ScriptedCloud> OneScoreCloud() {
    auto cloud = std::make_shared<ScriptedCloud>();
    cloud->Join(T::TournamentRank::Bronze);
    cloud->myScores[2] = 150;
    return cloud;
}

TEST_F(RankedDataTest, TheMapsDatabaseClampsDotsAndTakesItsPointsFromTheCloud) {
    T::TournamentLevelDatabase database;
    // The map has six levels, 0 to 5, so dot 9 is pulled down to 5 and dot -2 up to 0 instead of
    // being refused.
    EXPECT_EQ(database.GetLevelFromDotId(9).Index(), 5);
    EXPECT_EQ(database.GetLevelFromDotId(-2).Index(), 0);
    EXPECT_EQ(database.GetPersistedKey(database.GetLevel(3)), "DummyEntryTournament");
    EXPECT_EQ(database.GetAnalyticsDescriptor(), "tournament");
    EXPECT_EQ(database.GetMapAndLevelsIdentifier().ToString(), "Tournament");
    EXPECT_EQ(T::TournamentLevelDatabase::kNumberOfLevels, 6);
    // No cloud yet: no points.
    EXPECT_EQ(database.GetScoreForDot(2), 0);
    database.Initialize(OneScoreCloud());
    EXPECT_EQ(database.GetScoreForDot(2), 150);
    // A star is earned for each threshold reached, and reaching it exactly is enough. A score of 0
    // meets the first threshold and gives one star; 150 passes 0 and 100 for two; 200 gives all
    // three.
    EXPECT_EQ(T::TournamentLevelDatabase::StarsForScore({0, 100, 200}, 0), 1);
    EXPECT_EQ(T::TournamentLevelDatabase::StarsForScore({0, 100, 200}, 150), 2);
    EXPECT_EQ(T::TournamentLevelDatabase::StarsForScore({0, 100, 200}, 200), 3);

    levels::LevelDatabaseClassRegistry classes;
    T::RegisterTournamentLevelDatabase(classes);
    // The registry creates databases by class name, so the registered name has to match the text
    // used here; the cast also checks that the object has the right type.
    EXPECT_NE(std::dynamic_pointer_cast<T::TournamentLevelDatabase>(classes.Create("TournamentLevelDatabase")), nullptr);
}

}  // namespace ranked_tournament_test
