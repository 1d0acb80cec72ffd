/*
 * Animate hides the icon and label, moves the icon to the start position and returns a parallel
 * run of the fades and FlyAndBounce. The flight brings the icon back to the position it had on
 * entry, and Bounce begins once the flight is over. The component must outlive the run, because
 * FlyAndBounce reads its settings through a raw pointer.
 */
#include "game/rewards/animators/SagaRewardsInAnimator.h"

#include "core/fibers/Bezier.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/Transform.h"
#include "game/screens/rewards/RewardGrid.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIFiberAnimations.h"

namespace VantrelModules::Rewards {

using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector3;

Vector3 SagaRewardsInAnimator::StartPosition() const {
    const engine::Transform* pivot = rewardsSpawnPivot.Get();
    return pivot ? pivot->position() : Vector3::zero();
}

// Not a coroutine itself: hiding and moving happen during the call, so the icon is already out of
// its grid place before the returned animation is run.
Fibers::Coroutine SagaRewardsInAnimator::Animate(engine::Ref<rewards::RewardItem> rewardItem, Vector3 startPosition) {
    rewards::RewardItem* item = rewardItem.Get();
    OmbrelUI::UISprite* icon = item ? item->Icon() : nullptr;
    if (!icon) return FiberHelper::WaitForFrames(0);
    OmbrelUI::UILabel* label = item->Label();
    // Has to be read before SetPosition below, as it is the only record of where the icon belongs.
    const Vector3 target = icon->transform()->position();
    icon->SetAlpha(0.0f);
    if (label) label->SetAlpha(0.0f);
    icon->transform()->SetPosition(startPosition);
    std::vector<Fibers::Coroutine> parts;
    parts.push_back(OmbrelUI::UIFiberAnimations::FadeAlpha(engine::Ref<OmbrelUI::UIWidget>(icon), 0.0f, 1.0f, flyingInDuration, iconFadeInAnimationCurve));
    parts.push_back(FlyAndBounce(this, engine::Ref<engine::Transform>(icon->transform()), target, icon->Size().y));
    if (label)
        parts.push_back(OmbrelUI::UIFiberAnimations::FadeAlpha(engine::Ref<OmbrelUI::UIWidget>(label), 0.0f, 1.0f, flyingInDuration, labelFadeInAnimationCurve));
    return FiberHelper::RunParallel(std::move(parts));
}

Fibers::Coroutine SagaRewardsInAnimator::FlyAndBounce(SagaRewardsInAnimator* self, engine::Ref<engine::Transform> icon, Vector3 target, float iconHeight) {
    const Vector3 start = icon->position();
    engine::Ref<engine::Transform> control = self->bezierPivot;
    // Named, not written in the co_yield: g++ 12 destroys the captures of a lambda made inside a
    // co_yield expression twice, and these hold weak references.
    auto fly = [icon, start, control, target](float t) {
        engine::Transform* moved = icon.Get();
        if (!moved) return;
        const engine::Transform* pivot = control.Get();
        // The pivot is read on each tick, so a moving pivot bends the path as it goes. Without one
        // the start doubles as control point, and the path is a straight line that begins slowly.
        moved->SetPosition(Fablewick::Curves::Bezier::BezierInterpolation(start, pivot ? pivot->position() : start, target, t));
    };
    co_yield FiberAnimation::Animate(self->flyingInDuration, self->rewardsMovementAnimationCurve, std::move(fly), false);
    // The icon may have been destroyed during the flight, and Bounce dereferences it.
    if (icon) co_yield self->Bounce(icon, iconHeight);
}

Fibers::Coroutine SagaRewardsInAnimator::Bounce(engine::Ref<engine::Transform> icon, float iconHeight) const {
    const Vector3 s = icon->localScale();
    const Vector3 p = icon->position();
    const engine::Vector2 b = bounceScaleTarget;
    return FiberHelper::RunParallel(
        FiberAnimation::ScaleTransform(icon, s, Vector3(s.x * b.x, s.y * b.y, 0.0f), bounceAnimationCurve, bounceAnimationDuration),
        FiberAnimation::MoveTransform(icon, p, p + Vector3(0.0f, -1.0f, 0.0f) * (iconHeight * s.y * b.y), bounceAnimationCurve, bounceAnimationDuration));
}

}  // namespace VantrelModules::Rewards
