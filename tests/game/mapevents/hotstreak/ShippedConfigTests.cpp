// The built-in section: it decodes with every key, and its tiers climb as the tier search needs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/reflection/Registry.h"
#include "game/mapevents/hotstreak/HotStreakManager.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"

namespace hotstreak_shipped_test {

namespace HS = VantrelModules::PuzzleGame::HotStreak;

TEST(ShippedHotStreakConfigTest, TheSectionIsOnWithAscendingTiersOfBoostersAndAReminder) {
    core::reflection::ScopedRegistry scoped;
    VantrelModules::JSON::JsonSerializer::Reset();
    game::ItemAmount::Describe(core::reflection::Registry::Current());
    VantrelModules::FeatureManager::FeatureNotificationSettings::Describe(core::reflection::Registry::Current());
    HS::RegisterHotStreakTypes(core::reflection::Registry::Current());
    std::ifstream in(std::string(BUBBLES_DATA_DIR) + "/Configuration/configuration.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto document = VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(text.str());
    ASSERT_TRUE(document);
    const auto config = VantrelModules::JSON::JsonSerializer::HashtableToObject<std::shared_ptr<HS::HotStreakConfig>>(document->get("HotStreakConfig"));
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->FeatureEnabled);
    EXPECT_GE(config->LevelRequiredGlobal, config->LevelRequiredLocal);
    EXPECT_GT(config->MaxPlayTimeDurationLocal, 0);
    ASSERT_FALSE(config->Tiers.empty());
    for (std::size_t i = 0; i < config->Tiers.size(); ++i) {
        EXPECT_GE(config->Tiers[i].RequiredWins, 1) << "a tier of 0 wins would be reached without a win";
        if (i > 0) EXPECT_GT(config->Tiers[i].RequiredWins, config->Tiers[i - 1].RequiredWins);
        EXPECT_FALSE(config->Tiers[i].Bonuses.empty());
    }
    EXPECT_FALSE(config->FeatureNotificationSettings.GetNotificationTimes().empty());
}

}  // namespace hotstreak_shipped_test
