// The main progression: the farthest completed and unlocked dots, the release cap, results kept
// at their best, hard stars and their retro-assignment, persisted keys, gate progress, the
// analytics stamp, and the main database's own fields.
#include <gtest/gtest.h>

#include "game/levels/LevelEntryJson.h"
#include "tests/game/progression/ProgressionFakes.h"

using namespace progression_test;

namespace {

// Tests boot a map built in code, play it through Complete, and then read the outcome twice:
// through the progression's getters and straight from the settings objects behind Le() and
// LePublic(). Boot has to come first, because the database, the gates and the progression are null
// until it wires them. Each Boot also wipes the device, so a second one in the same test starts a
// new player, not a continued run.
class MainProgressionTest : public ::testing::Test {
protected:
    ProgressionWorld world;
};

TEST_F(MainProgressionTest, ANewPlayerHasCompletedNothingAndStandsOnDotZero) {
    // With no live release the cap is week one's 30, far past these ten dots, so it has no part in
    // the values below.
    world.Boot(MakeMainDatabase(PlainLevels(10), 30, 500));
    EXPECT_EQ(world.Le()->_farthestCompletedLevelId, -1);
    EXPECT_EQ(world.progression->GetFarthestCompletedLevelIndex(), -1);
    EXPECT_FALSE(world.progression->GetFarthestCompletedLevelProxy().IsValid());
    EXPECT_EQ(world.progression->GetFarthestCompletedLevelHumanNumber(), 0);
    EXPECT_EQ(world.progression->GetFarthestUnlockedLevelIndex(), 0);
    EXPECT_EQ(world.progression->GetFarthestUnlockedLevelHumanNumber(), 1);
    world.progression->Save();
    EXPECT_EQ(world.LePublic()->LatestUnlockedIndex, -1);
    const auto stored = settings_test::Table(world.device.Stored(Vantrel::UserSettingsManager::PREFS_LOCAL_PUBLIC_USER_SETTINGS).c_str());
    EXPECT_EQ(settings_test::Text(stored->getHashtable("lePublic")), R"({"at":-1})");
}

TEST_F(MainProgressionTest, AGapDoesNotStopTheWalkToTheFarthestCompletedDot) {
    world.Boot(MakeMainDatabase(PlainLevels(10), 30, 500));
    // Dot 5 is left out on purpose. The farthest completed dot is still 6, and the next one, dot
    // 7, carries human number 8 because a map without gates numbers its dots from 1.
    world.Complete({0, 1, 2, 3, 4, 6});
    EXPECT_EQ(world.progression->GetFarthestCompletedLevelIndex(), 6);
    EXPECT_EQ(world.progression->GetFarthestUnlockedLevelIndex(), 7);
    EXPECT_EQ(world.progression->GetFarthestUnlockedLevelHumanNumber(), 8);
    EXPECT_EQ(world.Le()->_farthestCompletedLevelId, 6);
    EXPECT_EQ(world.LePublic()->LatestUnlockedIndex, 6);
    // A gap limit stops the walk after that many uncompleted dots in a row.
    world.progression->progressionGapThreshold = 1;
    // Dots 0 to 4 are completed and dot 5 is the first miss. With a limit of one miss the walk
    // ends there and does not see dot 6.
    EXPECT_EQ(world.progression->CalculateFarthestCompletedLevelId(), 4);
}

TEST_F(MainProgressionTest, TheReleaseCapClampsTheLiveReleaseBetweenWeekOneAndTheBuildsMaximum) {
    // The ceiling is applied first and the week-one floor last. Live 600 comes down to 500 and
    // live 0 goes up to 30. In the last case the bounds cross: min(10, 20) is 10, then the floor
    // lifts it to 40, so week one wins over the build's maximum.
    const struct {
        int live, weekOne, maxSupported;
        int cap;
    } cases[] = {
        {0, 30, 500, 30}, {600, 30, 500, 500}, {120, 30, 500, 120}, {30, 30, 500, 30}, {10, 40, 20, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.live << " " << c.weekOne << " " << c.maxSupported);
        world.levelAmount->live = c.live;
        // A thousand levels keep the end of the map out of the way, so the dot index is simply the
        // human cap minus one.
        world.Boot(MakeMainDatabase(PlainLevels(1000), c.weekOne, c.maxSupported));
        EXPECT_EQ(world.progression->MaxAvailableLevelHumanNumber(), c.cap);
        EXPECT_EQ(world.progression->MaxAvailableLevel(), c.cap - 1);
        EXPECT_EQ(MainLevels::SafeMaxAvailableHumanNumber().Get(c.weekOne, c.maxSupported, c.live), c.cap);
    }
}

TEST_F(MainProgressionTest, TheCapCountsGateDotsAndHoldsTheFarthestUnlockedDotOnTheLastCompletedOne) {
    // Human 3 is dot 4 past the gate at dot 2.
    world.Boot(MakeMainDatabase({L(1), L(2), G(0), L(3), L(4), L(5)}, 3, 10));
    // The human cap is 3, since live is 0 and week one is 3. Dots 0 and 1 are levels 1 and 2, dot
    // 2 is the gate and index 3 is level 3. Without the gate the same cap would give index 2.
    EXPECT_EQ(world.progression->MaxAvailableLevel(), 3);
    world.Complete({0, 1});
    // With both levels before it done the player stands on gate dot 2. Opening the gate completes
    // that dot, and play can go on to dot 3.
    world.gates->UnlockGate();
    world.Complete({3});
    EXPECT_EQ(world.progression->GetFarthestCompletedLevelIndex(), 3);
    // The next dot would be 4, which lies past the cap, so the unlocked dot stays equal to the
    // completed one instead of being one ahead.
    EXPECT_EQ(world.progression->GetFarthestUnlockedLevelIndex(), 3);
    EXPECT_FALSE(world.progression->IsLevelAvailable(world.Dot(4)));
    // A stored "map" above the cap reads as the cap.
    world.Le()->_farthestCompletedLevelId = 5;
    EXPECT_EQ(world.progression->GetFarthestCompletedLevelIndex(), 3);
    // A cap past the last dot stops at it.
    world.levelAmount->live = 9;
    // Live 9 lies within 3 and 10, so the human cap is 9, but the map ends with level 5 on dot 5.
    // No new Boot is needed, because the live value is asked for again on the call.
    EXPECT_EQ(world.progression->MaxAvailableLevel(), 5);
}

TEST_F(MainProgressionTest, AnAttemptKeepsTheBestPointsAndStarsAndSaves) {
    world.Boot(MakeMainDatabase(PlainLevels(5), 30, 500));
    // Stars come at 100, 200 and 300 points, so 250 points earn two. The replay with 120 would
    // earn one and must lower neither value.
    world.Complete({0}, 250);
    const int saves = world.provider->saves;
    world.Complete({0}, 120);
    // The attempt is saved even though it improved nothing.
    EXPECT_EQ(world.provider->saves, saves + 1);
    EXPECT_EQ(world.Dot(0).Points(), 250);
    EXPECT_EQ(world.Dot(0).Stars(), 2);
    EXPECT_EQ(world.progression->GetNumberOfStarsInLevel(0), 2);
    world.Complete({1}, 300);
    // Both ends of the range count: two stars on dot 0 plus three on dot 1.
    EXPECT_EQ(world.progression->GetNumberOfStarsInLevels(0, 1), 5);
    EXPECT_EQ(world.progression->GetTotalEarnedStars(), 5);
    // The flag decides whether a missing entry is created. This call has to precede the one with
    // true, which adds "0_3" to the stored levels and would leave nothing missing to test.
    EXPECT_EQ(world.progression->GetLevelData(false, world.Dot(3)), nullptr);
    ASSERT_NE(world.progression->GetLevelData(true, world.Dot(3)), nullptr);
    EXPECT_EQ(world.Le()->Levels.count("0_3"), 1u);
}

TEST_F(MainProgressionTest, AHardLevelReplayedWithFewerStarsKeepsItsHardStarsAndSavesOnce) {
    auto database = MakeMainDatabase(PlainLevels(5), 30, 500);
    // Difficulties are listed by level index, so dot 2 is the hard one. The list may be shorter
    // than the map.
    database->levelDifficultyList = {levels::LevelDifficulty::Normal, levels::LevelDifficulty::Normal, levels::LevelDifficulty::Hard};
    world.Boot(database);
    int saves = world.provider->saves;
    world.Complete({2}, 300);
    EXPECT_EQ(world.provider->saves, saves + 2);  // the result, then the new hard stars
    EXPECT_EQ(world.progression->GetHardStars(world.Dot(2)), 3);
    saves = world.provider->saves;
    world.Complete({2}, 100);
    // One star does not beat the three hard stars already held, so the second save for hard stars
    // does not happen.
    EXPECT_EQ(world.provider->saves, saves + 1);
    EXPECT_EQ(world.progression->GetHardStars(world.Dot(2)), 3);
    EXPECT_EQ(world.progression->GetHardStars(world.Dot(1)), 0);
    // A normal level earns none.
    world.Complete({1}, 300);
    EXPECT_EQ(world.progression->GetHardStars(world.Dot(1)), 0);
    // Setting hard stars directly does not check the difficulty. The check belongs to the path
    // that saves an attempt, which gave this normal level none just before.
    world.progression->SetHardStars(world.Dot(1), 2);
    EXPECT_EQ(world.progression->GetHardStars(world.Dot(1)), 2);
}

// Each case starts from a save with results but no hard-stars table. In the second case "2" names
// a hard level by its index and passes its three stars on. "1" is a normal level, "7" lies past
// the five dots and "2x" is not a number. "0" with its single star gets no entry either. Keys with
// a prefix, such as "0_2", are passed over although dot 2 is hard.
TEST_F(MainProgressionTest, TheRetroAssignmentGivesHardStarsOnlyToBareNumericKeysOfHardLevels) {
    struct Case {
        const char* what;
        std::map<std::string, int> stars;  // Levels key to stars, no hard-stars table
        std::map<std::string, int> hardStars;
    };
    const Case cases[] = {
        {"keys the game forms", {{"0_2", 3}, {"G_0", 1}, {"0_1", 2}}, {}},
        {"bare numeric keys", {{"2", 3}, {"1", 2}, {"0", 1}, {"7", 2}, {"2x", 1}}, {{"2", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto database = MakeMainDatabase(PlainLevels(5), 30, 500);
        database->levelDifficultyList = {levels::LevelDifficulty::Hard, levels::LevelDifficulty::Normal, levels::LevelDifficulty::Hard};
        // The save is prepared in the callback because the assignment happens while the managers
        // are built. Changing the state after Boot would be too late.
        world.Boot(database, [&](Vantrel::UserSettingsManager& store) {
            auto le = store.GetSettings<MainLevels::MainProgressionPersistableState>();
            for (const auto& [key, stars] : c.stars) le->Levels[key] = std::make_shared<MainLevels::PersistedLevelContextData>(stars, 100);
            le->HardStars.reset();
        });
        // The table exists afterwards even when nothing was assigned, as in the first case, where
        // it is empty.
        ASSERT_TRUE(world.Le()->HardStars.has_value());
        // Copied into a plain map first, because the stored table's type uses another comparator
        // and the two cannot be compared directly.
        EXPECT_EQ((std::map<std::string, int>(world.Le()->HardStars->begin(), world.Le()->HardStars->end())), c.hardStars);
        EXPECT_EQ(world.Le()->Levels.size(), c.stars.size());
    }
}

TEST_F(MainProgressionTest, LevelsAreStoredUnderTheirHumanNumberAndGatesUnderTheirIndex) {
    std::vector<Dot> dots = PlainLevels(11);
    // The gate moves level 6 from dot 5 to dot 6, yet its key stays "0_5", the human number minus
    // one. Keys built from the dot index would shift with every gate put before them. The last
    // level, human 12, ends on dot 12 with key "0_11".
    dots.insert(dots.begin() + 5, G(4));
    dots.push_back(L(12));
    world.Boot(MakeMainDatabase(dots, 30, 500));
    const struct {
        int dot;
        const char* key;
    } cases[] = {{0, "0_0"}, {5, "G_4"}, {6, "0_5"}, {12, "0_11"}};
    for (const auto& c : cases) {
        EXPECT_EQ(MainLevels::PersistedLevelKey(world.Dot(c.dot)), c.key) << c.dot;
        // The database reaches the key through the main progression and its provider, and must
        // agree with the free function.
        EXPECT_EQ(world.database->GetPersistedKey(world.Dot(c.dot)), c.key) << c.dot;
    }
    world.Complete({12}, 150);
    EXPECT_EQ(world.Le()->Levels.at("0_11")->Points(), 150);
}

// Inside the gate the value is (keys + 1) / 10: no keys give 0.1 and two give 0.3. Five keys still
// give 0.3, so it stops there. The second path index does not matter, but it must be present: the
// gate's own dot, {1}, reads 0, and so does {0, 1}, whose first index is a level.
TEST_F(MainProgressionTest, GateProgressIsATenthPerKeyPlusOneInsideAGateDot) {
    world.Boot(MakeMainDatabase({L(1), G(0), L(2)}, 30, 500));
    const struct {
        std::vector<int> path;
        int keys;
        double progress;
    } cases[] = {
        {{1, 0}, 0, 0.1}, {{1, 2}, 1, 0.2}, {{1, 1}, 2, 0.3}, {{1, 0}, 5, 0.3}, {{0}, 2, 0.0}, {{1}, 2, 0.0}, {{0, 1}, 2, 0.0},
    };
    for (const auto& c : cases) {
        world.Gm()->NumberOfKeys = c.keys;
        const LevelProxy level(levels::MapIdentifier("Main"), c.path);
        EXPECT_DOUBLE_EQ(world.progression->GetGateProgress(level), c.progress) << c.path.size() << " " << c.keys;
        EXPECT_DOUBLE_EQ(world.database->GetGateProgress(level), c.progress);
    }
}

TEST_F(MainProgressionTest, TheDecoratorStampsEveryEventWithTheProgression) {
    world.Boot(MakeMainDatabase({L(1), L(2), L(3), G(0), L(4)}, 30, 500));
    // The builder registered the progression's decorator with the analytics, for every BasicEvent.
    ASSERT_FALSE(world.analytics->decorators.empty());
    // A fresh event is made for each stamp, so no value carries over from an earlier one. A field
    // left unset would read as 0, which keeps it apart from the -1 that stands for no progression.
    const auto stamp = [&] {
        StampedEvent event;
        world.analytics->decorators.Decorate(event);
        return std::pair{event.progression(), event.withGates()};
    };
    EXPECT_EQ(stamp(), (std::pair{1, 1.0}));
    world.Complete({0});
    EXPECT_EQ(stamp(), (std::pair{2, 2.0}));
    world.Complete({1, 2});
    world.gates->AddKey("");
    // On the gate after human 3, with one key: gate level 2.
    const auto [highest, withGates] = stamp();
    // The gate dot carries the human number of the level before it, 3. One key adds 0.1 and
    // standing inside the gate another 0.1, which makes 3.2.
    EXPECT_EQ(highest, 3);
    EXPECT_DOUBLE_EQ(withGates, 3.2);
    // The provider now returns a null state. The decorator has to answer with -1 in both fields
    // instead of reading through it.
    world.provider->failing = true;
    EXPECT_EQ(stamp(), (std::pair{-1, -1.0}));
    world.provider->failing = false;
    // Both the world and the static instance hold the manager, so both must let go. The decorator
    // stays registered with the analytics and still gets events afterwards.
    world.progression.reset();
    MainProgressionManager::ResetInstance();
    EXPECT_EQ(stamp(), (std::pair{-1, -1.0}));
    // A logged event carries the stamp in its record.
    world.analytics->LogEvent(StampedEvent());
    ASSERT_EQ(world.analytics->events.size(), 1u);
    EXPECT_EQ(world.analytics->events[0].Param("UserProgression"), std::optional<std::string>("-1"));
}

TEST_F(MainProgressionTest, TheDeveloperCheatCompletesUpToALevelAndRemovesTheRest) {
    auto database = MakeMainDatabase(PlainLevels(6), 30, 500);
    database->levelDifficultyList = {levels::LevelDifficulty::Normal, levels::LevelDifficulty::Hard};
    world.Boot(database);
    world.Complete({0, 1, 2, 3, 4}, 300);
    int cheated = 0;
    engine::Subscription onCheat = world.progression->DeveloperCheated().Subscribe([&] { ++cheated; });
    // Unlike an attempt, the cheat does not keep the best: dot 2 falls from three stars to the one
    // passed in, and dots 3 to 5 lose their results. The last argument decides whether the
    // provider is told. Subscribers are told either way, as the second call shows.
    world.progression->Developer_CompleteLevels(2, 1, true);
    EXPECT_EQ(cheated, 1);
    EXPECT_EQ(world.provider->cheats, 1);
    const int expectedStars[] = {3, 3, 1, 0, 0, 0};
    for (int dot = 0; dot < 6; ++dot) EXPECT_EQ(world.Dot(dot).Stars(), expectedStars[dot]) << dot;
    // Points drop from 300 to 100 while the stars read three, so after a cheat the two need not
    // match the level's thresholds.
    EXPECT_EQ(world.Dot(1).Points(), 100);
    EXPECT_EQ(world.progression->GetLevelData(false, world.Dot(3)), nullptr);
    EXPECT_EQ(world.progression->GetHardStars(world.Dot(1)), 3);
    EXPECT_EQ(world.progression->GetFarthestCompletedLevelIndex(), 2);
    world.progression->Developer_CompleteLevels(0, 2, false);
    EXPECT_EQ(world.provider->cheats, 1);
    EXPECT_EQ(cheated, 2);
}

TEST_F(MainProgressionTest, TheManagersAreOneObjectPerRunWithAReset) {
    world.Boot(MakeMainDatabase(PlainLevels(3), 30, 500));
    EXPECT_EQ(MainProgressionManager::Instance(), world.progression);
    EXPECT_EQ(GateManager::Instance(), world.gates);
    // A second run in the same process replaces both; the main database forwards to the new one.
    world.Boot(MakeMainDatabase(PlainLevels(3), 30, 500));
    EXPECT_EQ(MainProgressionManager::Instance(), world.progression);
    world.Complete({0});
    EXPECT_EQ(world.Dot(0).Points(), 100);
    // The world still holds both managers here. The zero points read below show that the database
    // goes through the static instance and not through a pointer of its own.
    MainProgressionManager::ResetInstance();
    GateManager::ResetInstance();
    EXPECT_EQ(MainProgressionManager::Instance(), nullptr);
    EXPECT_EQ(GateManager::Instance(), nullptr);
    // Without a main progression the database stores nothing and reads nothing.
    EXPECT_EQ(world.Dot(0).Points(), 0);
    EXPECT_EQ(world.database->GetPersistedKey(world.Dot(0)), "");
    // No expectation follows: the call just has to return without a main progression to forward
    // to.
    world.database->Save();
}

TEST_F(MainProgressionTest, AMainMapWithoutItsDatabaseClassReadsAsANewPlayer) {
    world.Boot(MakeMainDatabase(PlainLevels(3), 30, 500));
    world.Complete({0, 1});
    // The map is swapped after Boot for one of a general class. The progression looks its database
    // up again on each call, so the change shows at once.
    world.levelData.collection->databases[levels::MapIdentifier("Main")] =
        levels::testing::MakeDatabase({levels::testing::LevelEntryStub("Assets/Bundle/a.asset", 1)});
    EXPECT_EQ(world.progression->GetDatabase(), nullptr);
    EXPECT_EQ(world.progression->MaxAvailableLevel(), -1);
    EXPECT_EQ(world.progression->GetFarthestCompletedLevelIndex(), -1);
    EXPECT_EQ(world.progression->GetFarthestUnlockedLevelIndex(), 0);
    // The index falls back to 0 as for a new player, but the human number is 0 here and not 1.
    EXPECT_EQ(world.progression->GetFarthestUnlockedLevelHumanNumber(), 0);
    world.progression->Save();
    // The stored results stay.
    EXPECT_EQ(world.Le()->Levels.size(), 2u);
}

TEST(MainLevelDatabase, ReadsItsReleaseBoundsAndAnswersAsTheMainMap) {
    levels::LevelDatabaseClassRegistry classes;
    // The class must be registered before decoding, since "_type_" is matched against this
    // registry.
    RegisterProgressionLevelDatabases(classes);
    const auto loaded = levels::DecodeLevelDatabase(
        R"({"_type_":"MainLevelDatabase","weekOneMaxAvailableHumanLevel":30,"maxSupportedHumanLevel":500,"levelStubs":[]})", "Main", classes);
    ASSERT_EQ(loaded.error, "");
    const auto main = std::dynamic_pointer_cast<MainLevelDatabase>(loaded.database);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->WeekOneMaxAvailableHumanLevel(), 30);
    EXPECT_EQ(main->MaxSupportedHumanLevel(), 500);
    EXPECT_EQ(main->GetAnalyticsDescriptor(), "main");
    EXPECT_EQ(main->GetMapAndLevelsIdentifier().ToString(), "Main");
    EXPECT_FALSE(main->GetLevel(-1).IsValid());
    // The proxy is invalid but keeps the index it was asked for.
    EXPECT_EQ(main->GetLevel(-1).Index(), -1);
    // A field of the wrong type refuses the whole database, and the error names the map and the
    // field.
    const auto refused = levels::DecodeLevelDatabase(R"({"_type_":"MainLevelDatabase","maxSupportedHumanLevel":"many"})", "Main", classes);
    EXPECT_EQ(refused.database, nullptr);
    EXPECT_EQ(refused.error, "Main: maxSupportedHumanLevel: not a whole number");
}

// An index up to the loop's end maps to itself. Past it, the distance from the end is taken modulo
// the loop's length of 10 and added to the start plus gatesQuant. Index 35 is 15 past the end,
// which leaves 5, and 10 + 2 + 5 is 17.
TEST(MainLevelDatabase, LevelsPastTheLoopFoldIntoItPastTheGates) {
    MainLevelDatabase database;
    database.loopingStartIndex = 10;
    database.loopingEndIndex = 20;
    database.gatesQuant = 2;
    const struct {
        int index, asset;
    } cases[] = {{5, 5}, {20, 20}, {21, 13}, {30, 12}, {35, 17}};
    for (const auto& c : cases) EXPECT_EQ(database.GetLoopedAssetIndex(c.index), c.asset) << c.index;
    // Start and end now coincide, so the loop has length zero and no remainder can be taken. The
    // index comes back unchanged.
    database.loopingEndIndex = 10;
    EXPECT_EQ(database.GetLoopedAssetIndex(35), 35);
}

}  // namespace
