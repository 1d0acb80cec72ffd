// The event map's database: moves along the connections, the chest ranks, the database answers,
// a refused document, and the shipped map.
#include "tests/game/mapevents/slidesandladders/SlidesAndLaddersFakes.h"

#include "engine/scene/Engine.h"
#include "game/levels/LevelDatabaseCollection.h"
#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersLevelDatabase.h"

namespace snl_levels_test {

using namespace snl_test;
using SNL::LevelConnection;
using SNL::SlidesAndLaddersLevelDatabase;

// Builds a map with one stub for each connection. The index counts from 0 and the level's number
// from 1, so the level at index 3 has number 4.
std::shared_ptr<SlidesAndLaddersLevelDatabase> Map(std::vector<LevelConnection> connections) {
    auto map = std::make_shared<SlidesAndLaddersLevelDatabase>();
    for (std::size_t i = 0; i < connections.size(); ++i) {
        levels::LevelStub stub = levels::testing::LevelEntryStub("S/level.asset", static_cast<int>(i) + 1);
        stub.index = static_cast<int>(i);
        map->levelStubs.push_back(stub);
    }
    map->levelConnections = std::move(connections);
    return map;
}

TEST(SlidesAndLaddersLevelDatabaseTest, WinsAndLossesMoveByTheLevelsConnection) {
    levels::testing::LevelDataRun run;
    std::vector<LevelConnection> connections(20);
    // The steps are relative to the level's own index: from 3, a win leads to 3 + 2 = 5 and a loss
    // to 3 - 3 = 0, the lowest index there is.
    connections[3] = {2, -3, false};  // both a ladder and a slide
    auto map = Map(connections);
    run.collection->databases[map->GetMapAndLevelsIdentifier()] = map;

    EXPECT_TRUE(map->IsLadderLevel(3));
    EXPECT_TRUE(map->IsSlideLevel(3));
    EXPECT_FALSE(map->IsNeitherSlideOrLadderLevel(3));
    EXPECT_TRUE(map->IsNeitherSlideOrLadderLevel(4));
    EXPECT_EQ(map->NextLevel(map->GetLevelProxy(3), true).Index(), 5);
    EXPECT_EQ(map->NextLevel(map->GetLevelProxy(3), false).Index(), 0);
    const levels::LevelProxy plain = map->GetLevelProxy(4);
    // A connection without steps keeps the avatar where it is. Winning does not advance to the
    // following level by itself; only the wheel and the connections move the avatar.
    const levels::LevelProxy after = map->NextLevel(plain, true);
    EXPECT_EQ(after.Index(), 4);
    EXPECT_EQ(after.MapId(), plain.MapId());
    EXPECT_FALSE(map->GetLevelProxy(-1).IsValid());
    // Off the map every question answers no.
    for (int off : {-1, 20}) {
        SCOPED_TRACE(off);
        EXPECT_FALSE(map->IsTreasureLevel(off));
        EXPECT_FALSE(map->IsSlideLevel(off));
        EXPECT_FALSE(map->IsNeitherSlideOrLadderLevel(off));
        EXPECT_EQ(map->GetChestRank(off), 0);
    }
}

TEST(SlidesAndLaddersLevelDatabaseTest, ChestsAreRankedByTheirOrderOnTheMap) {
    std::vector<LevelConnection> connections(20);
    // Ranks start at 1 and follow the level index. Level 10 lies between two chests but has none,
    // so it gets 0 and not the rank of the chest before it.
    for (int treasure : {4, 9, 15}) connections[static_cast<std::size_t>(treasure)].treasureLevel = true;
    auto map = Map(connections);
    EXPECT_EQ(map->GetChestRank(4), 1);
    EXPECT_EQ(map->GetChestRank(9), 2);
    EXPECT_EQ(map->GetChestRank(15), 3);
    EXPECT_EQ(map->GetChestRank(10), 0);
    EXPECT_EQ(map->NumberOfLevels(), 20);
    EXPECT_EQ(map->NumberOfAvailableLevels(), 20);
    EXPECT_EQ(map->GetAnalyticsDescriptor(), "slides-and-ladders");
    EXPECT_EQ(map->GetMapAndLevelsIdentifier().ToString(), "SlidesAndLadders");
    // The event's progress lives in its instance record, so the general database questions get
    // neutral answers: one placeholder key, no level data and a gate progress of 0.
    EXPECT_EQ(map->GetPersistedKey(map->GetLevel(2)), "DummyEntrySlidesAndLadders");
    EXPECT_EQ(map->GetLevelData(true, map->GetLevel(2)), nullptr);
    EXPECT_EQ(map->GetGateProgress(map->GetLevel(2)), 0.0);
    EXPECT_FALSE(map->IsChestClaimed(4)) << "no handler yet";
}

TEST(SlidesAndLaddersLevelDatabaseTest, ADocumentWithAMoveOffTheMapIsRefused) {
    levels::LevelDatabaseClassRegistry classes;
    SNL::RegisterSlidesAndLaddersLevelDatabase(classes);
    // Two levels at indexes 0 and 1, shared by every case, so that only the connections decide
    // whether the document loads.
    const std::string stubs = R"("levelStubs":[{"metaClassType":"","assetResourcePath":"a.asset","humanNumber":1},)"
                              R"({"metaClassType":"","assetResourcePath":"b.asset","humanNumber":2}])";
    struct Case {
        const char* connections;
        bool loads;
    };
    // The first row stays on the map, 0 + 1 = 1 and 1 - 1 = 0, and shows that left-out keys are
    // accepted. The next two leave it: 0 + 2 = 2 is past the end and 1 - 2 = -1 is before the
    // start. The last two have the wrong shape, a string for a number and an object for the list.
    const Case cases[] = {
        {R"([{"completedLevelSteps":1},{"failedLevelSteps":-1,"treasureLevel":true}])", true},
        {R"([{"completedLevelSteps":2},{}])", false},
        {R"([{},{"failedLevelSteps":-2}])", false},
        {R"([{"completedLevelSteps":"1"},{}])", false},
        {R"({"completedLevelSteps":1})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connections);
        // The _type_ entry selects the class to build, which is why the event's database has to be
        // registered in classes before decoding.
        const std::string text = R"({"_type_":"SlidesAndLaddersLevelDatabase",)" + stubs + R"(,"levelConnections":)" + c.connections + "}";
        const levels::LevelDatabaseLoad load = levels::DecodeLevelDatabase(text, "test", classes);
        EXPECT_EQ(load.database != nullptr, c.loads) << load.error;
    }
}

TEST(SlidesAndLaddersLevelDatabaseTest, TheShippedMapEndsInTheChestWithEveryMoveOnTheMap) {
    engine::Engine engine;
    // The data path has to be in place before the collection is built, because the collection
    // reads the map files while it is constructed.
    engine.application().dataPath = BUBBLES_DATA_DIR;
    // Loaded assets and the current collection are shared by the process. Both are reset at the
    // end too, so later tests do not see the shipped maps.
    levels::LoadedLevelAssets::Reset();
    levels::LevelDatabaseClassRegistry classes;
    SNL::RegisterSlidesAndLaddersLevelDatabase(classes);
    levels::RegisterStandInLevelDatabases(classes);
    auto collection = std::make_shared<levels::LevelDatabaseCollection>(nullptr, nullptr, nullptr, classes);
    levels::ILevelDatabaseCollection::SetCurrent(collection);
    // The streamed message is evaluated only if the expectation fails, that is when the list has
    // an entry, so front() is not called on an empty list.
    EXPECT_TRUE(collection->loadErrors.empty()) << collection->loadErrors.front();
    const auto map = collection->GetLevelDatabase<SlidesAndLaddersLevelDatabase>(levels::MapIdentifier("SlidesAndLadders"));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->NumberOfLevels(), 20);
    int treasures = 0;
    for (int i = 0; i < map->NumberOfLevels(); ++i) {
        SCOPED_TRACE(i);
        treasures += map->IsTreasureLevel(i) ? 1 : 0;
        const auto asset = map->GetLevel(i).LevelAsset();
        // Indexes 0 to 18 must be puzzle levels and index 19 the reward level. An asset that does
        // not load gives a null pointer and fails the same check.
        if (i + 1 < map->NumberOfLevels()) EXPECT_NE(std::dynamic_pointer_cast<levels::LevelAsset>(asset), nullptr);
        else EXPECT_NE(std::dynamic_pointer_cast<levels::RewardLevelAsset>(asset), nullptr);
    }
    EXPECT_GE(treasures, 2);
    EXPECT_TRUE(map->IsSlideLevel(3));
    levels::ILevelDatabaseCollection::Reset();
    levels::LoadedLevelAssets::Reset();
}

}  // namespace snl_levels_test
