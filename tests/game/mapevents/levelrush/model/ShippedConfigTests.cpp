// The built-in section decodes with every key into presents a run can reach, and a local run of some length.
#include <fstream>
#include <sstream>

#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "tests/game/mapevents/levelrush/model/LevelRushFakes.h"

namespace levelrush_test {

using ShippedLevelRushConfigTest = LevelRushTest;

TEST_F(ShippedLevelRushConfigTest, TheSectionDecodesIntoOrderedPresentsTriggerLevelsAndAReminder) {
    std::ifstream in(std::string(BUBBLES_DATA_DIR) + "/Configuration/configuration.json");
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves the text empty; the null check below then stops the test
    // before the lookup.
    const auto root = VantrelModules::JSON::MiniJSON::jsonDecode(text.str()).tryHashtable();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->find("LevelRushConfig"));
    // Decode takes text, so the section is encoded again on its own; the decoder never sees the
    // rest of the file.
    const auto config = ::JsonSerializer::Decode<std::shared_ptr<LR::LevelRushConfig>>(
        VantrelModules::JSON::MiniJSON::jsonEncode(root->get("LevelRushConfig")));
    ASSERT_NE(config, nullptr);
    EXPECT_GT(config->MaxPlayTimeDurationLocal, 0);
    EXPECT_TRUE(config->UseTriggerLevels);
    EXPECT_FALSE(config->TriggerLevels.empty());
    ASSERT_FALSE(config->LevelRushRewards.empty());
    for (std::size_t i = 0; i < config->LevelRushRewards.size(); ++i) {
        EXPECT_GE(config->LevelRushRewards[i].LevelIndex, 1) << "a present on the start level would be reached at once";
        if (i > 0) {
            // Strictly greater, so two presents on one level (3, 3) fail just as a falling pair
            // (5, 3) does. The i > 0 guard keeps i - 1 from wrapping around on the first pass.
            EXPECT_GT(config->LevelRushRewards[i].LevelIndex, config->LevelRushRewards[i - 1].LevelIndex);
        }
        // A present without items would leave nothing to hand out when it is reached.
        EXPECT_FALSE(config->LevelRushRewards[i].Items.empty());
    }
    EXPECT_FALSE(config->FeatureNotificationSettings.GetNotificationTimes().empty());
}

}  // namespace levelrush_test
