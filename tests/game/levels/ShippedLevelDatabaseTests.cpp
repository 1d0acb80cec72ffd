// The shipped level databases, found through the run's collection and played through proxies.
#include "game/levels/LevelDatabaseCollection.h"
#include "game/levels/LevelGroupAsset.h"
#include "game/levels/LevelProxy.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/levels/RegisterGameLevelsTypes.h"
#include "game/levels/assets/LevelAsset.h"

#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

namespace levels {
namespace {

class ShippedLevelDatabaseTest : public ::testing::Test {
protected:
    ShippedLevelDatabaseTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        LoadedLevelAssets::Reset();
        RegisterStandInLevelDatabases(classes);
        collection = std::make_shared<LevelDatabaseCollection>(nullptr, nullptr, nullptr, classes);
        ILevelDatabaseCollection::SetCurrent(collection);
    }
    ~ShippedLevelDatabaseTest() override {
        ILevelDatabaseCollection::Reset();
        LoadedLevelAssets::Reset();
    }

    engine::Engine engine;
    LevelDatabaseClassRegistry classes;
    std::shared_ptr<LevelDatabaseCollection> collection;
};

TEST_F(ShippedLevelDatabaseTest, MainHoldsTenLevelsAGateAndABoss) {
    EXPECT_TRUE(collection->loadErrors.empty()) << collection->loadErrors.front();
    const auto main = collection->GetLevelDatabase<LevelDatabase>(MapIdentifier("Main"));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(IsLevelDatabaseOfClass(*main, "MainLevelDatabase"));
    ASSERT_EQ(main->NumberOfAvailableLevels(), 12);
    EXPECT_EQ(main->GetGateIndex(5), 0);

    for (int nonGate = 0; nonGate < 11; ++nonGate) {
        const LevelProxy level = main->GetLevel(main->NonGateIndexToDotIndex(LevelProxy(*main, {nonGate})));
        ASSERT_TRUE(level.IsValid()) << nonGate;
        const auto asset = std::dynamic_pointer_cast<LevelAsset>(level.LevelAsset());
        ASSERT_NE(asset, nullptr) << level.LevelAssetName();
        EXPECT_EQ(level.HumanNumber(), nonGate + 1);
        const auto thresholds = level.StarThresholds();
        EXPECT_EQ(asset->starThresholds, std::vector<int>(thresholds.begin(), thresholds.end())) << level.LevelAssetName();
    }
    EXPECT_EQ(main->GetLevel(4).LevelAssetName(), "level-05");
    EXPECT_EQ(main->GetLevel(6).LevelAssetName(), "level-06");
    EXPECT_NE(std::dynamic_pointer_cast<BossLevel>(main->GetLevel(11).LevelAsset()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<GateAsset>(main->GetLevel(5).LevelAsset()), nullptr);
}

TEST_F(ShippedLevelDatabaseTest, EndlessChallengeAndMissingMaps) {
    const auto endless = collection->GetLevelDatabase<MapLevelDatabase>(MapIdentifier("EndlessChallenge"));
    ASSERT_NE(endless, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<EndlessLevel>(endless->GetLevel(0).LevelAsset()), nullptr);
    EXPECT_NE(collection->GetLevelDatabase(MapIdentifier("Daily")), nullptr);
    EXPECT_EQ(collection->GetLevelDatabase(MapIdentifier("Nowhere")), nullptr);
    EXPECT_THROW(LevelDatabaseCollection(nullptr, nullptr, nullptr, classes), runtime::util::SingleInstanceAlreadyInitialized);
}

struct AlwaysHard : ILevelDifficultyModifier {
    bool IsLevelHard(const LevelProxy&) const override { return true; }
};

TEST(LevelDatabaseCollectionModifier, SetOnEveryRequest) {
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    LevelDatabaseClassRegistry classes;
    RegisterStandInLevelDatabases(classes);
    auto modifier = std::make_shared<AlwaysHard>();
    LevelDatabaseCollection collection(nullptr, nullptr, modifier, classes);
    auto main = collection.GetLevelDatabase(MapIdentifier("Main"));
    ASSERT_NE(main, nullptr);
    main->Initialize(nullptr);
    EXPECT_EQ(collection.GetLevelDatabase(MapIdentifier("Main"))->levelDifficultyModifier, modifier);
    EXPECT_EQ(main->GetLevelDifficulty(0), LevelDifficulty::Hard);
    EXPECT_EQ(main->GetLevelDifficulty(5), LevelDifficulty::Normal) << "the gate";
}

TEST_F(ShippedLevelDatabaseTest, TheStartUpResetForgetsTheRunsLevelData) {
    (void)collection->GetLevelDatabase(MapIdentifier("Main"))->GetLevel(0).LevelAsset();
    EXPECT_EQ(LoadedLevelAssets::Current().ListOfLoadedAssets().size(), 1u);
    core::reflection::ScopedRegistry scoped;
    RegisterGameLevelsTypes(scoped.Get());
    runtime::util::SingleInstanceRuntimeInitializer::InvokeInitializeMethods(scoped.Get());
    EXPECT_NO_THROW(LevelDatabaseCollection(nullptr, nullptr, nullptr, classes));
    ResetLevelData();
    EXPECT_TRUE(LoadedLevelAssets::Current().ListOfLoadedAssets().empty());
    EXPECT_EQ(ILevelDatabaseCollection::Current(), nullptr);
}

TEST(LevelDatabaseSystemBuilderTest, TheRegistryIsTheCollectionsModifier) {
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    LevelDatabaseClassRegistry classes;
    RegisterStandInLevelDatabases(classes);
    const auto system = LevelDatabaseSystemBuilder(nullptr, nullptr).Build(classes);
    EXPECT_EQ(ILevelDatabaseCollection::Current(), system->levelDatabaseCollection);
    system->levelDifficultyModifiersRegistry->Register(std::make_shared<AlwaysHard>());
    EXPECT_EQ(LevelProxy(MapIdentifier("Main"), std::vector<int>{0}).GetLevelDifficulty(), LevelDifficulty::Hard);
    ResetLevelData();
}

}  // namespace
}  // namespace levels
