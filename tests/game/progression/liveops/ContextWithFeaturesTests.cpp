// A level's analytics context with the main map's running features: "hard-levels" only on a
// level that is hard.
#include <gtest/gtest.h>

#include "tests/game/progression/liveops/LiveopsFakes.h"

using namespace liveops_test;
using VantrelModules::PuzzleGame::MainLevels::LevelProxyExtensionMethods;

namespace {

// Checks how a level's context string is built: its database's first descriptor, then, for main
// levels, the running feature types joined by commas. The extension methods work from static
// state, so the fixture initializes them with its fakes before each test and resets them
// afterwards, which keeps one test's fakes out of the next.
class ContextWithFeaturesTest : public ::testing::Test {
protected:
    ContextWithFeaturesTest() {
        world.BootWith(progression_test::PlainLevels(10));
        LevelProxyExtensionMethods::Initialize(types, world.progression, hard, "hard-levels");
    }
    ~ContextWithFeaturesTest() override { LevelProxyExtensionMethods::Reset(); }

    LiveopsWorld world;
    std::shared_ptr<FakeMainMapFeatureTypes> types = std::make_shared<FakeMainMapFeatureTypes>();
    std::shared_ptr<FakeHardLevels> hard = std::make_shared<FakeHardLevels>();
};

TEST_F(ContextWithFeaturesTest, HardLevelsNamedOnlyOnAHardLevel) {
    types->types = {"season-pass", "hard-levels"};
    // Hard levels go by human number, one above the dot's index: 3 is Dot(2), while Dot(4) is
    // number 5 and so drops the entry.
    hard->hard = {3};
    EXPECT_EQ(LevelProxyExtensionMethods::GetContextWithFeatures(world.Dot(4)), "main,season-pass");
    EXPECT_EQ(LevelProxyExtensionMethods::GetContextWithFeatures(world.Dot(2)), "main,season-pass,hard-levels");
    types->types = {};
    EXPECT_EQ(LevelProxyExtensionMethods::GetContextWithFeatures(world.Dot(4)), "main");
}

TEST_F(ContextWithFeaturesTest, ALevelOfAnotherDatabaseGivesItsFirstDescriptorOnly) {
    types->types = {"season-pass"};
    // A season pass is running, yet the event level's context does not mention it.
    auto event = world.levelData.Add(levels::testing::MakeDatabase({levels::testing::LevelEntryStub("Assets/Bundle/e.asset", 1)}, "Event"));
    EXPECT_EQ(LevelProxyExtensionMethods::GetContextWithFeatures(levels::LevelProxy(*event, {0})), "Event");
}

TEST_F(ContextWithFeaturesTest, HardStarsComeFromTheMainProgressionAndReadZeroBeforeStartUp) {
    world.progression->SetHardStars(world.Dot(1), 2);
    EXPECT_EQ(LevelProxyExtensionMethods::GetHardStars(world.Dot(1)), 2);
    // The progression still holds the 2 stars; after the reset the extension methods no longer
    // reach it.
    LevelProxyExtensionMethods::Reset();
    EXPECT_EQ(LevelProxyExtensionMethods::GetHardStars(world.Dot(1)), 0);
}

}  // namespace
