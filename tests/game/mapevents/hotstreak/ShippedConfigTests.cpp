// The built-in section: it decodes with every key, and its tiers climb as the tier search needs.
#include <fstream>
#include <sstream>

#include "runtime/json/JsonSerializer.h"
#include "tests/game/mapevents/hotstreak/HotStreakFakes.h"

namespace hotstreak_test {

using ShippedHotStreakConfigTest = HotStreakTest;

// Reads configuration.json from BUBBLES_DATA_DIR, takes out its HotStreakConfig object, encodes
// that back to JSON and decodes it into the typed config, so the shipped data and the real decoder
// are tested together.
TEST_F(ShippedHotStreakConfigTest, TheSectionIsOnWithAscendingTiersOfBoostersAndAReminder) {
    std::ifstream in(std::string(BUBBLES_DATA_DIR) + "/Configuration/configuration.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto root = JSON::MiniJSON::jsonDecode(text.str()).tryHashtable();
    // The assertions on pointers are fatal on purpose: each one guards a dereference in the lines
    // that follow it.
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->find("HotStreakConfig"));
    const auto config = ::JsonSerializer::Decode<std::shared_ptr<HS::HotStreakConfig>>(JSON::MiniJSON::jsonEncode(root->get("HotStreakConfig")));
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->FeatureEnabled);
    EXPECT_GE(config->LevelRequiredGlobal, config->LevelRequiredLocal);
    EXPECT_GT(config->MaxPlayTimeDurationLocal, 0);
    ASSERT_FALSE(config->Tiers.empty());
    for (std::size_t i = 0; i < config->Tiers.size(); ++i) {
        EXPECT_GE(config->Tiers[i].RequiredWins, 1) << "a tier of 0 wins would be reached without a win";
        // Strictly ascending: wins of 2, 2, 5 would fail at index 1. The first tier has no
        // predecessor, so it is only held to the minimum of one win.
        if (i > 0) {
            EXPECT_GT(config->Tiers[i].RequiredWins, config->Tiers[i - 1].RequiredWins);
        }
        EXPECT_FALSE(config->Tiers[i].Bonuses.empty());
    }
    EXPECT_FALSE(config->FeatureNotificationSettings.GetNotificationTimes().empty());
}

}  // namespace hotstreak_test
