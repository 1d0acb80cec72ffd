// Tests of the reward tooltips: what a press logs through the composed listener.
#include <gtest/gtest.h>

#include "game/rewards/tooltips/Tooltips.h"
#include "services/analytics/events/RecordingAnalytics.h"

namespace TT = VantrelModules::Tooltips;
using VantrelModules::Analytics::RecordingAnalytics;

namespace {

// A press goes through a listener taken from a system built over a recording analytics, so a test
// can read back the events that the press logged. A second test checks the DTO's builder alone.
// gtest makes a new fixture for each test, so event indexes start at 0.
class TooltipsTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // Must stay below analytics: members are initialised in the order they are declared, and this
    // one hands the recorder to the builder.
    std::shared_ptr<TT::ITooltipListener> listener =
        std::static_pointer_cast<TT::TooltipsSystem>(TT::TooltipsSystemBuilder(analytics).Build())->tooltipListener;
};

TEST_F(TooltipsTest, APressLogsTheSixValuesAndLeavesUnsetOnesAbsent) {
    listener->TooltipShown(*TT::TooltipShownDTO::Builder("SeasonPass", 3, 12).Build());
    listener->TooltipShown(
        *TT::TooltipShownDTO::Builder("SeasonPass", 4, 12).SetFeatureInstanceID("sp-7").SetSubFeatureName("Premium").SetRewardContext("Chest").Build());

    ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"Tooltip", "Tooltip"}));
    const auto& bare = analytics->events[0];
    EXPECT_EQ(bare.Category, "RewardsFlow");
    EXPECT_EQ(bare.Param("FeatureType"), "SeasonPass");
    EXPECT_EQ(bare.Param("RewardID"), "3");
    EXPECT_EQ(bare.Param("RewardQuantity"), "12");
    // Compared with nullopt, so a parameter logged with an empty value would fail here.
    EXPECT_EQ(bare.Param("FeatureInstanceID"), std::nullopt);
    EXPECT_EQ(bare.Param("SubFeatureName"), std::nullopt);
    EXPECT_EQ(bare.Param("RewardContext"), std::nullopt);

    const auto& full = analytics->events[1];
    EXPECT_EQ(full.Param("FeatureInstanceID"), "sp-7");
    EXPECT_EQ(full.Param("SubFeatureName"), "Premium");
    EXPECT_EQ(full.Param("RewardContext"), "Chest");
    EXPECT_EQ(full.Param("RewardID"), "4");
}

TEST(TooltipShownDTOTest, TheBuilderGivesTheSameObjectOnEveryBuild) {
    TT::TooltipShownDTO::Builder builder("SeasonPass", 1, 2);
    const auto first = builder.Build();
    builder.SetRewardContext("Chest");
    // The setter called between the two builds reaches the object already handed out, which is why
    // first shows Chest as well.
    EXPECT_EQ(builder.Build(), first);
    EXPECT_EQ(first->RewardContext(), "Chest");
}

}  // namespace
