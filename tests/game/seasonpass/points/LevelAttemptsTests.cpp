// Attempts are counted at the first shot, per map instance, for the latest level only, and kept
// in "ma" with its merge.
#include <gtest/gtest.h>

#include "runtime/json/MiniJSON.h"
#include "tests/game/seasonpass/points/SeasonPassPointsFakes.h"

namespace seasonpoints_test {
namespace {

using Levels = std::vector<std::int32_t>;

// Opening a level and starting an attempt cost nothing; the first MovesUsed value above zero
// counts the attempt, and the shots 1, 2, 3 still make one.
TEST(LevelAttemptsTest, AnAttemptCountsOnceAtItsFirstShot) {
    struct Case {
        const char* name;
        std::vector<int> shots;  // MovesUsed values of one attempt
        int counted;
    };
    const std::vector<Case> cases = {
        {"left before the first shot", {}, 0},
        {"a zero count is no shot", {0}, 0},
        {"one shot", {1}, 1},
        {"later shots add nothing", {1, 2, 3}, 1},
    };
    // Each case gets a fresh world, because counts and the save counter would otherwise carry over
    // from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttemptsWorld world;
        auto flow = world.Open(Level(57));
        auto attempt = world.Start(flow);
        for (int moves : c.shots) attempt->game->movesUsed(moves);
        const auto* record = world.Record("Main", "no_instances");
        // The record is created by the first counted attempt, so a missing one reads as a count of
        // 0.
        EXPECT_EQ(record ? record->LatestLevelNumberOfAttempts : 0, c.counted);
        // The count is saved as soon as it changes and later shots do not save again, so saves and
        // counted attempts match.
        EXPECT_EQ(world.settings->saves, c.counted);
    }
}

// Only the attempt started last is listened to. The abandoned one's shot leaves no record at all,
// and the retry's shot then counts as attempt 1.
TEST(LevelAttemptsTest, ANewerAttemptReplacesTheWatchedOne) {
    AttemptsWorld world;
    auto flow = world.Open(Level(57));
    auto abandoned = world.Start(flow);
    auto retry = world.Start(flow);
    abandoned->game->movesUsed(1);
    EXPECT_EQ(world.Record("Main", "no_instances"), nullptr);
    retry->game->movesUsed(1);
    EXPECT_EQ(world.Record("Main", "no_instances")->LatestLevelNumberOfAttempts, 1);
}

TEST(LevelAttemptsTest, OnlyTheLatestLevelOfAMapKeepsItsCount) {
    AttemptsWorld world;
    world.Play(Level(57), 1);
    EXPECT_EQ(world.attempts->GetNumberOfAttempts(Level(57)), 1);
    // The two shots belong to one attempt, so the count goes from 1 to 2, not to 3.
    world.Play(Level(57), 2);
    EXPECT_EQ(world.attempts->GetNumberOfAttempts(Level(57)), 2);
    world.Play(Level(58), 1);
    EXPECT_EQ(world.attempts->GetNumberOfAttempts(Level(58)), 1);
    // 57's count is gone: its next attempt would be its first again.
    EXPECT_EQ(world.attempts->GetNumberOfAttempts(Level(57)), 0);
    // The fields are the latest level, its attempts and the completed levels. Main has one record
    // in all, which level 58 has taken over from 57.
    EXPECT_EQ(*world.Record("Main", "no_instances"), (SP::MapEntityAttempts{58, 1, {}}));
}

// The first two levels are left out because the level reader reports them as completed, the third
// because its map type is registered as excluded. Completion goes by map and number together.
TEST(LevelAttemptsTest, LevelsThatAreDoneNeverCount) {
    struct Case {
        const char* name;
        levels::LevelProxy level;
    };
    const std::vector<Case> cases = {
        {"completed main level", Level(12)},
        {"completed tournament level", Level(3, "Tournament")},
        {"endless challenge", Level(4, "EndlessChallenge")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttemptsWorld world;
        world.levels->completed.insert(FakeLevels::Key(Level(12)));
        world.levels->completed.insert(FakeLevels::Key(Level(3, "Tournament")));
        world.Play(c.level, 1);
        EXPECT_FALSE(world.attempts->ShouldCountAttemptsOnLevel(c.level));
        EXPECT_TRUE(world.getter->state->Data.empty());
        EXPECT_EQ(world.settings->saves, 0);
    }
}

// Moving from level 3 to 4 stores 3 as completed, so playing 3 again neither counts nor displaces
// the record of level 4. Moving down to 2 makes 2 the latest level but does not add 4.
TEST(LevelAttemptsTest, TheOneLifeChallengeRemembersLevelsLeftBehindGoingForward) {
    AttemptsWorld world;
    world.Play(Level(3, "OneLifeChallenge"), 1);
    world.Play(Level(4, "OneLifeChallenge"), 1);
    EXPECT_EQ(world.Record("OneLifeChallenge", "olc-1")->AlreadyCompletedLevels, Levels{3});
    world.Play(Level(3, "OneLifeChallenge"), 1);
    EXPECT_FALSE(world.attempts->ShouldCountAttemptsOnLevel(Level(3, "OneLifeChallenge")));
    EXPECT_EQ(*world.Record("OneLifeChallenge", "olc-1"), (SP::MapEntityAttempts{4, 1, {3}}));
    // Going back stores nothing.
    world.Play(Level(2, "OneLifeChallenge"), 1);
    EXPECT_EQ(*world.Record("OneLifeChallenge", "olc-1"), (SP::MapEntityAttempts{2, 1, {3}}));
}

// Only a counted attempt clears the old instance, and only records of the same map type go:
// tournament "41" gives way to "42" while the other two maps keep theirs.
TEST(LevelAttemptsTest, ANewMapInstanceDropsTheOldInstanceAtItsFirstCountedAttempt) {
    AttemptsWorld world;
    world.Play(Level(5, "Tournament"), 1);
    world.Play(Level(9), 1);
    world.Play(Level(2, "OneLifeChallenge"), 1);
    // The provider hands out its current guid on request, so changing the field is all it takes to
    // begin a new tournament.
    world.tournament->guid = "42";
    world.Play(Level(5, "Tournament"), 0);  // opened and left: the old record stays
    ASSERT_NE(world.Record("Tournament", "41"), nullptr);
    world.Play(Level(5, "Tournament"), 1);
    EXPECT_EQ(world.Record("Tournament", "41"), nullptr);
    EXPECT_EQ(*world.Record("Tournament", "42"), (SP::MapEntityAttempts{5, 1, {}}));
    EXPECT_NE(world.Record("Main", "no_instances"), nullptr);
    EXPECT_NE(world.Record("OneLifeChallenge", "olc-1"), nullptr);
}

TEST(LevelAttemptsTest, ClearEmptiesAndSavesAndEveryLevelStartsAgain) {
    AttemptsWorld world;
    world.Play(Level(57), 1);
    world.Play(Level(3, "Tournament"), 1);
    const int saves = world.settings->saves;
    world.attempts->Clear();
    EXPECT_TRUE(world.getter->state->Data.empty());
    EXPECT_EQ(world.settings->saves, saves + 1);
    // With no record for the map the answer is 1. That differs from a map whose record belongs to
    // another level, where it is 0.
    EXPECT_EQ(world.attempts->GetNumberOfAttempts(Level(57)), 1);
    EXPECT_EQ(world.attempts->GetNumberOfAttempts(Level(3, "Tournament")), 1);
}

TEST(LevelAttemptsTest, KeysAreTheCompactJsonOfTypeThenGuid) {
    EXPECT_EQ(SP::EncodeMapEntityKey({"Main", "no_instances"}), R"({"type":"Main","guid":"no_instances"})");
    // The samples cover a missing guid, which must not come back as an empty one, and quotes
    // inside the type, which have to be escaped in the key.
    for (const SP::MapEntity& entity : {SP::MapEntity{"Tournament", "41"}, SP::MapEntity{"TreasureHunt", std::nullopt},
                                        SP::MapEntity{"Odd \"map\"", ""}}) {
        SCOPED_TRACE(entity.Type);
        EXPECT_EQ(SP::DecodeMapEntityKey(SP::EncodeMapEntityKey(entity)), entity);
    }
    // A key that cannot be parsed gives nullopt, so callers must check the result before using it.
    EXPECT_EQ(SP::DecodeMapEntityKey("not json"), std::nullopt);
}

TEST(LevelAttemptsTest, TheStoredFormReadsBackAndANewRecordIsFresh) {
    SP::LevelAttemptsState state;
    state.Data[SP::EncodeMapEntityKey({"OneLifeChallenge", "olc-1"})] = {4, 2, {3}};
    const std::string text = VantrelModules::JSON::MiniJSON::jsonEncode(state.ToTree());
    // The map key is itself JSON text, so its quotes appear escaped inside the outer object. This
    // text is the saved format: renaming a field or changing the order of the key's parts would
    // leave stored records unread.
    EXPECT_EQ(text, R"({"mapEntityAttemptsData":{"{\"type\":\"OneLifeChallenge\",\"guid\":\"olc-1\"}":)"
                    R"({"latestLevelHumanNumber":4,"latestLevelAttempts":2,"alreadyCompletedLevels":[3]}}})");
    const auto back = SP::LevelAttemptsState::FromTree(VantrelModules::JSON::MiniJSON::jsonDecode(text));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Data, state.Data);
    EXPECT_EQ(SP::MapEntityAttempts{}, (SP::MapEntityAttempts{-1, 0, {}}));
}

// For the same level the larger count wins, whichever side has it. For another level the other
// side's pair is taken whole, even when its count is smaller: {12, 5} meets {13, 1} and becomes
// {13, 1}.
TEST(LevelAttemptsTest, MergeKeepsTheFurthestCountAndTheUnionOfCompletedLevels) {
    struct Case {
        const char* name;
        SP::MapEntityAttempts mine, other, merged;
    };
    const std::vector<Case> cases = {
        {"same level keeps the larger count", {12, 3, {}}, {12, 5, {}}, {12, 5, {}}},
        {"same level, the receiving count larger", {12, 5, {}}, {12, 3, {}}, {12, 5, {}}},
        {"another level is taken over", {12, 5, {}}, {13, 1, {}}, {13, 1, {}}},
        {"completed levels are joined in order", {8, 1, {3, 5}}, {8, 1, {5, 7}}, {8, 1, {3, 5, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SP::LevelAttemptsState local, newest;
        // Records are paired by their key text, so plain strings do here. A key that exists on one
        // side only must survive the merge unchanged.
        local.Data["k"] = c.mine;
        local.Data["only-local"] = {2, 2, {}};
        newest.Data["k"] = c.other;
        newest.Data["only-cloud"] = {6, 1, {4}};
        local.MergeFromOther(newest, nullptr);
        EXPECT_EQ(local.Data["k"], c.merged);
        EXPECT_EQ(local.Data["only-local"], (SP::MapEntityAttempts{2, 2, {}}));
        EXPECT_EQ(local.Data["only-cloud"], (SP::MapEntityAttempts{6, 1, {4}}));
    }
}

}  // namespace
}  // namespace seasonpoints_test
