// Level proxies: walking the path, stars and accomplishments, neighbours and equality.
#include "game/levels/LevelProxy.h"
#include "tests/game/levels/LevelDataFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace levels {
namespace {

using testing::FakeEntrySource;
using testing::GateStub;
using testing::LevelEntryStub;
using testing::MakeDatabase;
using testing::Stub;

// The path is not checked here: the first number is an entry of the map, and further ones step
// into groups.
LevelProxy Main(std::vector<int> path) { return LevelProxy(MapIdentifier("Main"), std::move(path)); }

// Main: [level 1, gate (holding levels 2 and 3), level 12 without metadata, level 4, level 5].
class LevelProxyTest : public ::testing::Test {
protected:
    testing::LevelDataRun run;
    std::shared_ptr<FakeEntrySource> bundle = std::make_shared<FakeEntrySource>("bundle");
    std::shared_ptr<MapLevelDatabase> database;

    // The fake bundle's keys are file names without folder or extension, so "X/level-01.json" is
    // found as "level-01". Levels 4 and 5 and the gate's second level have no entry, so tests use
    // their stubs but do not load them.
    void SetUp() override {
        auto gate = std::make_shared<GateAsset>();
        gate->levelStubs = {LevelEntryStub("G/inner-a.asset", 2), LevelEntryStub("G/inner-b.asset", 3)};
        bundle->entries["gate"] = gate;
        bundle->entries["level-01"] = std::make_shared<LevelAsset>();
        bundle->entries["inner-a"] = std::make_shared<LevelAsset>();
        bundle->entries["level-12"] = std::make_shared<LevelAsset>();
        // The empty class name leaves this level without metadata, and so without star thresholds
        // of its own.
        LevelStub plain = Stub("", "X/level-12.asset", 12);
        database = run.Add(MakeDatabase(
            {LevelEntryStub("X/level-01.json", 1), GateStub(0), plain, LevelEntryStub("X/level-04.asset", 4), LevelEntryStub("X/level-05.asset", 5)}));
        database->SetAssetBundle(bundle);
    }
    // A group loaded from the fake bundle holds the bundle, which holds the group: break the ring.
    void TearDown() override { bundle->entries.clear(); }
};

// Covers the ways to be invalid: no path, an index outside the map, a path through a plain level
// or a missing entry, and an unknown map. Queries then give fixed neutral values; loading throws.
TEST_F(LevelProxyTest, InvalidProxiesAnswerNeutrally) {
    for (const LevelProxy& proxy : {LevelProxy::Invalid(), Main({9}), Main({-1}), Main({0, 0}), Main({7, 0}),
                                    LevelProxy(MapIdentifier("Nowhere"), std::vector<int>{0})}) {
        EXPECT_FALSE(proxy.IsValid());
        EXPECT_EQ(proxy.LevelAssetName(), "Invalid");
        EXPECT_EQ(proxy.LevelCollectionPath(), "");
        EXPECT_EQ(proxy.GetLevelDifficulty(), LevelDifficulty::Normal);
        // Caught by hand because the message is checked too; ADD_FAILURE covers the case where
        // nothing is thrown.
        try {
            (void)proxy.LevelAsset();
            ADD_FAILURE();
        } catch (const LevelProxyError& error) {
            EXPECT_STREQ(error.what(), "Level Proxy is invalid, unable to load!");
        }
    }
    EXPECT_EQ(LevelProxy::Invalid().Index(), -1);
    // A top-level level has no group above it, so its parent is the invalid proxy and not one for
    // the map.
    EXPECT_EQ(Main({3}).CreateParentProxy(), LevelProxy::Invalid());
    EXPECT_EQ(Main({9}).HumanNumber(), -1);
    EXPECT_TRUE(Main({0, 0}).AnalyticsDescriptors().empty()) << "a path through a plain level";
}

// Path {1, 0} takes entry 1, loads it as a gate from the bundle, then takes the gate's stub 0,
// which is level 2. Walking therefore needs the group's asset to be loadable.
TEST_F(LevelProxyTest, WalksIntoGroups) {
    const LevelProxy inner = Main({1, 0});
    ASSERT_TRUE(inner.IsValid());
    EXPECT_EQ(inner.HumanNumber(), 2);
    EXPECT_EQ(inner.LevelAssetName(), "inner-a");
    EXPECT_EQ(inner.LevelAsset(), bundle->entries["inner-a"]);
    EXPECT_EQ(inner.AnalyticsDescriptors(), (std::vector<std::string>{"Main", "gate"}));
    EXPECT_EQ(inner.LevelCollectionPath(), "gate");
    EXPECT_EQ(inner.CreateParentProxy().IndexPath(), (std::vector<int>{1}));
    // The gate holds two levels, so index 2 is one past its end.
    EXPECT_FALSE(Main({1, 2}).IsValid());
    EXPECT_EQ(Main({0}).LevelCollectionPath(), "");
    EXPECT_EQ(Main({0}).LevelAssetName(), "level-01");
    EXPECT_EQ(Main({2}).DisplayName(), "12");
    // The child's index is appended unchecked: entry 0 is a plain level and holds nothing.
    EXPECT_EQ(Main({0}).CreateChildProxy(4).IndexPath(), (std::vector<int>{0, 4}));
}

TEST_F(LevelProxyTest, StarsFromPoints) {
    struct Case {
        int points;
        int stars;
    };
    // Reaching a threshold exactly counts, so 100 gives the first star and 300 the third, and
    // points beyond that add nothing.
    for (const Case c : {Case{99, 0}, Case{100, 1}, Case{250, 2}, Case{300, 3}, Case{10000, 3}})
        EXPECT_EQ(Main({0}).NumberOfStarsFromPoints(c.points), c.stars) << c.points;
    EXPECT_EQ(Main({2}).StarThresholds(), (std::array<int, 3>{0, 0, 0}));
    // With three zero thresholds, even 0 points reach all of them.
    EXPECT_EQ(Main({2}).NumberOfStarsFromPoints(0), 3) << "a level without metadata";
}

TEST_F(LevelProxyTest, SavingAccomplishments) {
    const LevelProxy level = Main({0});
    level.SaveSessionAccomplishment(310, false);
    EXPECT_EQ(level.Points(), 310);
    EXPECT_EQ(level.Stars(), 3);
    // Lowers the stars without touching the points, so the next save can show that the two are
    // kept separately.
    level.SetStars(1);
    level.SaveSessionAccomplishment(250, false);
    EXPECT_EQ(level.Points(), 310) << "fewer points are not kept";
    // The 2 comes from the new 250 points; the kept 310 would have given 3.
    EXPECT_EQ(level.Stars(), 2) << "more stars are";
    // With true the new result replaces the record even though it is worse on both counts.
    level.SaveSessionAccomplishment(120, true);
    EXPECT_EQ(level.Points(), 120);
    EXPECT_EQ(level.Stars(), 1);
    // One save per SaveSessionAccomplishment call; SetStars added none.
    EXPECT_EQ(database->saves, 3);
    EXPECT_TRUE(level.IsCompleted());

    EXPECT_TRUE(Main({0}).IsUnlocked());
    EXPECT_FALSE(Main({4}).IsUnlocked());
    // One point is below the first threshold, yet it is enough to unlock the next level.
    Main({3}).SetPoints(1);
    EXPECT_TRUE(Main({4}).IsUnlocked());
    Main({3}).CheatUnComplete();
    EXPECT_FALSE(Main({4}).IsUnlocked());
    Main({3}).CheatComplete();
    EXPECT_EQ(Main({3}).Stars(), 3);
    // Its last index is 0, like the level holding 120 points, so records must be told apart by
    // more than that index.
    EXPECT_EQ(Main({1, 0}).Points(), 0) << "a gate's level keeps its own record";
}

// Equality also takes in the map id. Anyone adding these proxies to a hashed container should note
// that paths equal here can have different hashes.
TEST_F(LevelProxyTest, EqualityComparesTheLastIndexButHashesTheWholePath) {
    EXPECT_EQ(Main({2, 5}), Main({3, 5}));
    EXPECT_NE(Main({2, 5}).GetHashCode(), Main({3, 5}).GetHashCode());
    EXPECT_NE(Main({5}), LevelProxy(MapIdentifier("Daily"), std::vector<int>{5}));
    EXPECT_EQ(Main({4}).PreviousLevel(), Main({3}));
    // There is no entry 5; the next index is given without checking the end of the map.
    EXPECT_EQ(Main({4}).NextLevel().IndexPath(), (std::vector<int>{5}));
    EXPECT_EQ(LevelProxy(*database, {1}).MapId(), MapIdentifier("Main"));
    EXPECT_EQ(database->GetLevel(3).IndexPath(), (std::vector<int>{3}));
}

// Map ids key the collection's tables: their order must be the text's, bytes read as unsigned.
TEST(MapIdentifierTest, OrdersAsItsText) {
    // The last two pairs are the telling ones: byte 0xC3 sorts after "z" only when read as
    // unsigned, and the three-byte text with a zero inside differs from "a" only if the full
    // length is compared.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Main", "Main"},   {"Daily", "Main"},       {"Main", "MainX"}, {"", "Main"},     {"", ""},
        {"Mbin", "Main"},   {"Tournament", "Treasure"}, {"a", "B"},     {"\xC3\xA9", "z"}, {std::string("a\0b", 3), "a"},
    };
    for (const auto& [left, right] : cases) {
        // Swapping the sides checks both directions, with std::string's own comparison supplying
        // the expected result.
        for (const auto& [a, b] : {std::pair{left, right}, std::pair{right, left}}) {
            EXPECT_EQ(MapIdentifier(a) <=> MapIdentifier(b), a <=> b) << '"' << a << "\" against \"" << b << '"';
            EXPECT_EQ(MapIdentifier(a) < MapIdentifier(b), a < b) << '"' << a << "\" against \"" << b << '"';
        }
    }
}

}  // namespace
}  // namespace levels
