// The shipped cannon cat's skeleton has every animation and skin the operator asks for, and the
// level visuals' aim dot is a template with a widget the tracer can colour.
#include "tests/game/presentation/level/GameViewFixture.h"

#include "game/presentation/level/cannon/CannonAnimations.h"
#include "game/presentation/level/cannon/CannonOperator.h"
#include "ui/toolkit/elements/UIWidget.h"

#include "engine/scene/TemplateAssets.h"
#include "engine/skeleton/SkeletonData.h"

namespace gameview::testing {
namespace {

TEST_F(GameViewTest, TheShippedCannonCatHasEveryAnimationAndSkinTheOperatorPlays) {
    const std::shared_ptr<const engine::SkeletonData> cat = engine::SkeletonData::Load("Skeletons/CannonCat");
    ASSERT_NE(cat, nullptr);
    for (int use = 0; use < static_cast<int>(cannonview::CatAnimation::Count); ++use)
        for (const bool sad : {false, true})
            for (const bool costume : {false, true})
                for (const bool active : {false, true}) {
                    const std::string_view name = cannonview::AnimationName(static_cast<cannonview::CatAnimation>(use),
                                                                            cannonview::CatLook{sad, costume, active});
                    const engine::Animation* animation = cat->FindAnimation(name);
                    ASSERT_NE(animation, nullptr) << name;
                    // A throw lets go of the ball 0.4 s before its end.
                    if (use >= static_cast<int>(cannonview::CatAnimation::ThrowUp)) {
                        EXPECT_GT(animation->duration, cannonview::CannonOperator::kReleaseBeforeEnd) << name;
                    }
                }
    EXPECT_NE(cat->FindAnimation(cannonview::kCelebrationAnimation), nullptr);
    EXPECT_NE(cat->FindSkin(cannonview::kDefaultSkin), nullptr);
    EXPECT_NE(cat->FindSkin(cannonview::kSuperAimSkin), nullptr);
}

TEST_F(GameViewTest, TheLevelVisualsAimDotIsATemplateTheTracerCanColour) {
    const std::string& dot = board::PieceContext::Current().Visuals().aimDot;
    ASSERT_FALSE(dot.empty());
    engine::GameObject* made = engine::LoadTemplateAsset(dot);
    ASSERT_NE(made, nullptr) << dot;
    EXPECT_NE(made->GetComponentInChildren<OmbrelUI::UIWidget>(true), nullptr);
}

}  // namespace
}  // namespace gameview::testing
