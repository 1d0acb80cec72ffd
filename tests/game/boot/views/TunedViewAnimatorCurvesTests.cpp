// The view animators' curve sets as the boot installs them from the shipped tuning asset.
#include "game/boot/views/TunedViewAnimatorCurves.h"

#include <gtest/gtest.h>

namespace {

TEST(TunedViewAnimatorCurvesTest, TheShippedSlideReachesTheAnimatorsAndAnUnknownNameFindsNone) {
    Fablewick::Views::InstallViewAnimatorCurves(BUBBLES_DATA_DIR);
    const auto& sets = widgets::IViewAnimatorCurveSets::Current();
    ASSERT_NE(sets, nullptr);
    const widgets::ViewAnimatorCurveSet* slide = sets->GetCurve("Slide");
    ASSERT_NE(slide, nullptr);
    EXPECT_FLOAT_EQ(slide->In.Evaluate(0.35f), 1.0f);
    EXPECT_FLOAT_EQ(slide->InScale.Evaluate(0.0f), 0.9f);
    EXPECT_FLOAT_EQ(slide->Out.Evaluate(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(slide->OutScale.Evaluate(0.25f), 0.9f);
    EXPECT_EQ(sets->GetCurve("Bounce"), nullptr);
    widgets::IViewAnimatorCurveSets::SetCurrent(nullptr);
}

}  // namespace
