// The level-improvement, beehive and seagull sections as the configuration reader decodes them:
// their section names, nested tables, and zero defaults for what a download leaves out.
#include "game/board/RegisterGameplayTypes.h"
#include "game/board/modules/Seagull.h"
#include "game/board/setup/LevelImprovementConfig.h"
#include "game/powers/beehive/BeehiveConfig.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonSerializer.h"

#include <gtest/gtest.h>

namespace {

// Decodes small JSON texts into the three configuration classes and checks the fields that come
// out, both for keys that are given and for keys that are left out. The decoder needs the gameplay
// types registered first, so each test starts from a reset serializer and a registry filled in
// SetUp. TearDown resets the serializer again before the fixture's members are destroyed, so the
// registry is still alive at that point.
class ConfigSectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        JsonSerializer::Reset();
        board::RegisterGameplayTypes(registry.Get());
    }
    void TearDown() override { JsonSerializer::Reset(); }
    // Built anew with the fixture for each test, before SetUp runs, so no registration carries
    // over from one test to the next.
    core::reflection::ScopedRegistry registry;
};

TEST_F(ConfigSectionsTest, EachClassIsASectionUnderItsOwnName) {
    const struct {
        const core::reflection::TypeInfo* type;
        const char* name;
    } cases[] = {{core::reflection::TypeOf<board::LevelImprovementConfig>(), "LevelImprovementConfig"},
                 {core::reflection::TypeOf<powers::BeehiveConfig>(), "BeehiveConfig"},
                 {core::reflection::TypeOf<board::SeagullConfig>(), "SeagullConfig"}};
    for (const auto& c : cases) {
        // A null type or attribute ends the whole test here, because the lines below dereference
        // both; the name in the message tells which of the cases stopped it.
        ASSERT_NE(c.type, nullptr) << c.name;
        const auto* section = c.type->GetAttribute<Vantrel::ConfigProviderAttribute>();
        ASSERT_NE(section, nullptr) << c.name;
        EXPECT_EQ(section->Name, c.name);
    }
}

TEST_F(ConfigSectionsTest, TheLevelImprovementSectionReadsItsNestedTablesAndDefaultsTheRest) {
    const auto full = JsonSerializer::Decode<std::shared_ptr<board::LevelImprovementConfig>>(
        R"({"Leaderboard":true,"PowerCatsNewFeeding":true,"PowerCatsChargeMultiplier":150,)"
        R"("TapToSkip":{"ShowTapToSkip":true,"SkipToMap":false},)"
        R"("QueueRandomizerSettings":{"QueueRandomizerEnabled":true,"QueueRandomizerColorRelevancyThreshold":3,)"
        R"("QueueRandomizerBottomHeight":4,"QueueRandomizerDontAllowDoubles":true,"QueueRandomizerUndoubleAtSecond":true}})");
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->Leaderboard);
    // The one flag this JSON leaves out, although the tables around it are filled: a default
    // applies key by key, not only when a whole table is absent.
    EXPECT_FALSE(full->DontFadeOnResultsView);
    EXPECT_TRUE(full->PowerCatsNewFeeding);
    // A multiplier of 150 gives 30, while the sparse section further down, with multiplier 0,
    // gives 20. The multiplier therefore acts as a percentage (20 * 150 / 100 = 30), and a zero
    // one leaves the charge as it was instead of wiping it out.
    EXPECT_EQ(full->ScaleCharge(board::LevelImprovementConfig::DEFAULT_CHARGE), 30);
    EXPECT_TRUE(full->TapToSkip.ShowTapToSkip);
    EXPECT_FALSE(full->TapToSkip.SkipToMap);
    const auto& q = full->QueueRandomizerSettings;
    EXPECT_TRUE(q.QueueRandomizerEnabled);
    EXPECT_EQ(q.QueueRandomizerColorRelevancyThreshold, 3);
    EXPECT_EQ(q.QueueRandomizerBottomHeight, 4);
    EXPECT_TRUE(q.QueueRandomizerDontAllowDoubles);
    EXPECT_TRUE(q.QueueRandomizerUndoubleAtSecond);

    // A download that leaves tables and keys out: every missing flag false, every number 0.
    const auto sparse = JsonSerializer::Decode<std::shared_ptr<board::LevelImprovementConfig>>(
        R"({"QueueRandomizerSettings":{"QueueRandomizerBottomHeight":2}})");
    ASSERT_NE(sparse, nullptr);
    EXPECT_FALSE(sparse->TapToSkip.ShowTapToSkip);
    EXPECT_FALSE(sparse->QueueRandomizerSettings.QueueRandomizerEnabled);
    EXPECT_EQ(sparse->QueueRandomizerSettings.QueueRandomizerBottomHeight, 2);
    EXPECT_EQ(sparse->PowerCatsChargeMultiplier, 0);
    EXPECT_EQ(sparse->ScaleCharge(board::LevelImprovementConfig::DEFAULT_CHARGE), 20);
}

TEST_F(ConfigSectionsTest, TheBeehiveSectionReadsItsNumbersAndDefaultsTheRest) {
    const auto config = JsonSerializer::Decode<std::shared_ptr<powers::BeehiveConfig>>(
        R"({"BeehiveCost":90,"MinLevelForBeehive":12,"BeeCountMultiplier":3,"MovesReductionPercentage":25})");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->BeehiveCost, 90);
    EXPECT_EQ(config->MinLevelForBeehive, 12);
    EXPECT_EQ(config->GetSafeBeeCountMultiplier(), 3);
    EXPECT_EQ(config->MovesReductionPercentage, 25);
    EXPECT_EQ(config->MinMovesToAllowReduce, 0);
    EXPECT_EQ(config->MinLevelForMovesAdjustment, 0);
}

}  // namespace

// The manager pays only the rewards that name an item, however the section was read.
TEST_F(ConfigSectionsTest, TheSeagullSectionReadsItsRewardsAndTheManagerDropsThoseWithoutAType) {
    const auto config = JsonSerializer::Decode<std::shared_ptr<board::SeagullConfig>>(
        R"({"IsActive":true,"SpawnIntervalInLevelEnds":3,"Rewards":[{"Type":"BoosterRainbow","Amount":2},{"Amount":5}]})");
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->IsActive);
    EXPECT_EQ(config->SpawnIntervalInLevelEnds, 3);
    // Decoding keeps both entries, the one without a Type included; the filtering belongs to the
    // manager, so a count of 1 here would mean the reader had dropped it.
    ASSERT_EQ(config->Rewards.size(), 2u);

    // The lambda holds its own reference to the shared config and returns a copy on each call, so
    // the manager can't change the decoded section and the section lives as long as the lambda
    // does.
    const board::SeagullManager manager(nullptr, [config] { return *config; });
    const std::vector<board::SeagullReward> rewards = manager.GetRewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].Type, "BoosterRainbow");
    EXPECT_EQ(rewards[0].Amount, 2);

    const auto sparse = JsonSerializer::Decode<std::shared_ptr<board::SeagullConfig>>(R"({})");
    // An empty JSON object still yields a section with defaults, not a null pointer.
    ASSERT_NE(sparse, nullptr);
    EXPECT_FALSE(sparse->IsActive);
    EXPECT_EQ(sparse->SpawnIntervalInLevelEnds, 0);
    EXPECT_TRUE(sparse->Rewards.empty());
}
