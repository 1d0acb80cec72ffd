// The built-in section: it decodes with every key, turns the feature on, and the start popup waits
// for exactly its level before it activates a scheduled instance.
#include <fstream>
#include <sstream>

#include "runtime/json/JsonSerializer.h"
#include "tests/game/mapevents/endless/EndlessChallengeFakes.h"

namespace endless_test {
namespace {

using ShippedEndlessChallengeConfigTest = EndlessChallengeTest;

TEST_F(ShippedEndlessChallengeConfigTest, TheSectionIsOnAndTheStartPopupWaitsForItsLevel) {
    std::ifstream in(std::string(BUBBLES_DATA_DIR) + "/Configuration/configuration.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto root = JSON::MiniJSON::jsonDecode(text.str()).tryHashtable();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->find(std::string(EC::EndlessChallengeConfig::SectionName)));
    const auto shipped = ::JsonSerializer::Decode<std::shared_ptr<EC::EndlessChallengeConfig>>(
        JSON::MiniJSON::jsonEncode(root->get(std::string(EC::EndlessChallengeConfig::SectionName))));
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(shipped->IsActive);
    ASSERT_GT(shipped->LevelRequiredForEndlessChallenge, 1);
    // A day and two hours before the end.
    EXPECT_EQ(shipped->FeatureNotificationSettings.GetNotificationTimes(), (std::vector<std::int32_t>{86400, 7200}));

    config = *shipped;
    auto data = Feature(kInstance, "endless-challenge", 100, T + 7200);
    data->MetaData = Table(R"({"EndlessChallengeCheckpoints":[]})");
    data->MetaVersion = 1;
    Offer({data});
    farthest = shipped->LevelRequiredForEndlessChallenge - 1;
    EXPECT_TRUE(PopupsWithSteps().empty()) << "one level short";
    farthest = shipped->LevelRequiredForEndlessChallenge;
    EXPECT_EQ(PopupsWithSteps(), std::vector<int>{0}) << "the start popup at the level";
}

}  // namespace
}  // namespace endless_test
