// The reward indicator's tooltip: opened by a tap, closed by the next touch, never both at once.
#include "tests/game/screens/rewards/RewardsTestSupport.h"

#include "engine/device/Input.h"
#include "game/screens/rewards/RewardIndicatorBase.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace rewards_test {
namespace {

class CountingIndicator : public rewards::RewardIndicatorBase {
public:
    int shown = 0;

protected:
    void OnTooltipShown() override { ++shown; }
};

class RewardIndicatorTest : public RewardsTest {
protected:
    RewardIndicatorTest() {
        indicator = Make("Indicator")->AddComponent<CountingIndicator>();
        engine::GameObject* pivot = Make("Tooltip", indicator->gameObject());
        pivot->SetActive(false);
        indicator->tooltipPivot = pivot->transform();
    }
    void Touch() { engine.input().AddTouch(engine::Touch{}); }
    // Steps frames of 0.01 s; with touchAt, one touch goes in before that frame.
    void Frames(int n, int touchAt = -1) {
        for (int i = 0; i < n; ++i) {
            if (i == touchAt) Touch();
            engine.Step(0.01f);
        }
    }
    float Scale() const { return indicator->tooltipPivot->localScale().x; }
    CountingIndicator* indicator = nullptr;
};

TEST_F(RewardIndicatorTest, ATapOpensTheTooltipInItsTimeAndTheNextTouchClosesIt) {
    indicator->OnClicked({});
    EXPECT_TRUE(indicator->tooltipPivot->gameObject()->activeSelf());
    EXPECT_EQ(indicator->shown, 1);
    Frames(10);
    EXPECT_FALSE(indicator->TooltipOpen()) << "still opening at 0.1 s";
    EXPECT_GT(Scale(), 0.01f);
    EXPECT_LT(Scale(), 1.0f);
    Frames(12);
    EXPECT_TRUE(indicator->TooltipOpen()) << "open after 0.18 s";
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    indicator->OnClicked({});
    EXPECT_EQ(indicator->shown, 1) << "a tap on an open tooltip does not open it again";
    Frames(30, 0);
    EXPECT_FALSE(indicator->TooltipOpen());
    EXPECT_FALSE(indicator->tooltipPivot->gameObject()->activeSelf());
    EXPECT_NEAR(Scale(), 0.01f, 1e-5f);
}

TEST_F(RewardIndicatorTest, ATouchWhileItOpensIsIgnored) {
    indicator->OnClicked({});
    Frames(30, 5);
    EXPECT_TRUE(indicator->TooltipOpen());
    EXPECT_TRUE(indicator->tooltipPivot->gameObject()->activeSelf());
}

}  // namespace
}  // namespace rewards_test
