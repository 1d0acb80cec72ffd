// The play flow's values: a booster amount's text and JSON forms, the start info's defaults.
#include "game/flow/api/ILevelStartInfo.h"
#include "game/flow/api/LevelInformation.h"
#include "game/flow/api/PlayFlowValues.h"
#include "game/flow/api/RegisterGameFlowApiTypes.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonSerializer.h"

#include <gtest/gtest.h>

namespace {

using namespace VantrelModules::PuzzleCore::LevelPlaying;

// Checks the text and JSON forms of a booster amount and the values that the flow's small types
// start with. The JSON test needs the API types registered, so this fixture resets the serializer
// and registers them before the test body, then resets again afterwards to leave no state behind.
// The plain tests do without both.
class BoosterAmountJson : public ::testing::Test {
protected:
    void SetUp() override {
        JsonSerializer::Reset();
        RegisterGameFlowApiTypes(registry.Get());
    }
    void TearDown() override { JsonSerializer::Reset(); }
    core::reflection::ScopedRegistry registry;
};

TEST(BoosterAmountText, PrintsTheCountFirst) {
    EXPECT_EQ(BoosterAmount("BoosterShield", 2).ToString(), "2xBoosterShield");
    EXPECT_EQ(BoosterAmount("BoosterSuperAim", 0).ToString(), "0xBoosterSuperAim");
    // A negative count is printed as it is, neither rejected nor raised to 0.
    EXPECT_EQ(BoosterAmount("BoosterSuperAim", -1).ToString(), "-1xBoosterSuperAim");
}

TEST_F(BoosterAmountJson, WritesAndReadsTheKeysIdAndCount) {
    auto amount = std::make_shared<BoosterAmount>("BoosterShield", 2);
    EXPECT_EQ(JsonSerializer::Encode(amount), R"({"id":"BoosterShield","count":2})");
    // The keys come in another order and with an unknown one, "other": reading goes by name and
    // ignores what it does not know.
    auto read = JsonSerializer::Decode<std::shared_ptr<BoosterAmount>>(R"({"count":5,"id":"BoosterSuperQueue","other":1})");
    // Stops the test on null, because the next line dereferences the pointer.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, BoosterAmount("BoosterSuperQueue", 5));
}

TEST(PlayFlowValues, StartOutAsTheGameExpects) {
    LevelStartInfo info;
    EXPECT_FALSE(info.DidStart());
    EXPECT_FALSE(info.RequestExtraMoves());
    EXPECT_EQ(info.UnlimitedLivesTimeLeft(), 0);
    EXPECT_TRUE(info.SelectedRegularPregameBoosters().empty() && info.SelectedUnlimitedPregameBoosters().empty() &&
                info.BoosterInventory().empty());
    const KeepPlayingResult keep;
    EXPECT_FALSE(keep.shouldContinue);
    EXPECT_EQ(LevelEndResult().state, LevelEndState::Undetermined);
    const LevelReward reward("Coin", 25);
    EXPECT_EQ(reward.Type(), "Coin");
    EXPECT_EQ(reward.Amount(), 25);
    // Pins the numeric values, so inserting or reordering enumerators before these fails here.
    EXPECT_EQ(static_cast<int>(PostLevelPlayedAction::NextLevel), 2);
    EXPECT_EQ(static_cast<int>(LevelEndState::Abandoned), 3);
}

}  // namespace
