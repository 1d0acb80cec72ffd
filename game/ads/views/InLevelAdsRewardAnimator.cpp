/*
 * Moves and scales the reward bubble and switches its skeleton animations from coroutines that
 * yield once a frame. The entry follows a quadratic path and ends in the idle loop; the reward
 * runs flight and growth together, and then pops the bubble. Each path or growth step takes its
 * duration from an animation curve, and the curve's value is the interpolation parameter. The
 * reward stores the bubble's scale first, because the growth starts from it and the last step puts
 * it back. Steps whose part is unset are skipped, so a bubble without a skeleton still moves.
 */
#include "game/ads/views/InLevelAdsRewardAnimator.h"

#include <functional>

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/device/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/presentation/effects/SkeletonAnimation.h"

namespace Fablewick::Ads {

namespace {

// The curve starts at a for t = 0, ends at b for t = 1 and is only pulled towards the control
// point. At t = 0.5 the weights are 0.25, 0.5 and 0.25; they sum to 1 for each t.
engine::Vector3 Quadratic(engine::Vector3 a, engine::Vector3 control, engine::Vector3 b, float t) {
    const float u = 1.0f - t;
    return a * (u * u) + control * (2.0f * u * t) + b * (t * t);
}

// Same scheme with two control points: at t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125. t
// is not clamped, so a curve value above 1 would carry the point past b.
engine::Vector3 Cubic(engine::Vector3 a, engine::Vector3 c1, engine::Vector3 c2, engine::Vector3 b, float t) {
    const float u = 1.0f - t;
    return a * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) + b * (t * t * t);
}

// An unset placement point counts as the world origin, so the path still runs but bends towards
// zero.
engine::Vector3 WorldOf(const engine::Ref<engine::Transform>& point) { return point ? point->position() : engine::Vector3::zero(); }

// Replaces the whole curve, so an earlier shape is lost and just the length in seconds is chosen.
void SetCurveLength(engine::AnimationCurve& curve, float seconds) { curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, seconds, 1.0f); }

// Once a frame over the curve's length, `apply` gets the curve's value; at the end it gets 1.
Fibers::Coroutine FollowCurve(engine::AnimationCurve curve, std::function<void(float)> apply) {
    // The curve and the function are by-value parameters and live in the coroutine frame, so
    // callers may pass temporaries. A length of 0 skips the loop and applies just the final 1.
    const float length = curve.Duration();
    // The step is added after the resume, so it is the new frame's time. With a length of 0.6 and
    // frames of 0.25 s, the curve is read at 0, 0.25 and 0.5; 0.75 ends the loop.
    for (float elapsed = 0.0f; elapsed < length; elapsed += engine::Time::deltaTime()) {
        apply(curve.Evaluate(elapsed));
        co_yield nullptr;
    }
    // Frames seldom land exactly on the end, so without this call the bubble would stop short of
    // its target.
    apply(1.0f);
}

}  // namespace

void InLevelAdsRewardAnimator::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "movementScaleFactor", &InLevelAdsRewardAnimator::movementScaleFactor);
    registry.RegisterSetter<InLevelAdsRewardAnimator, float>(
        className, "fadeInDuration", [](InLevelAdsRewardAnimator& a, float s) { SetCurveLength(a.fadeInAnimationCurve, s); });
    registry.RegisterSetter<InLevelAdsRewardAnimator, float>(
        className, "flightDuration", [](InLevelAdsRewardAnimator& a, float s) { SetCurveLength(a.animationCurve, s); });
    registry.RegisterSetter<InLevelAdsRewardAnimator, float>(
        className, "scaleDuration", [](InLevelAdsRewardAnimator& a, float s) { SetCurveLength(a.scaleAnimationCurve, s); });
}

void InLevelAdsRewardAnimator::Awake() {
    engine::Transform* own = transform();
    // Fills a reference only while it is unset, so one assigned beforehand wins over the child's
    // name.
    auto find = [own](engine::Ref<engine::Transform>& part, std::string_view name) {
        if (!part) part = own->Find(name);
    };
    find(bubblePivot, "Bubble");
    find(enabledLocation, "EnabledLocation");
    find(disabledLocation, "DisabledLocation");
    find(fadeInBezierPivot, "FadeInBezierPivot");
    find(startLocation, "StartLocation");
    find(endLocation, "EndLocation");
    find(bezierPivot, "BezierPivot");
    find(secondBezierPivot, "SecondBezierPivot");
    // Needs bubblePivot, so it has to follow the lookups above.
    if (!bubbleAnimation && bubblePivot) bubbleAnimation = bubblePivot->gameObject()->GetComponent<effects::SkeletonAnimation>();
    if (!giftAnimation)
        if (engine::Transform* gift = own->Find("Bubble/Gift")) giftAnimation = gift->gameObject()->GetComponent<effects::SkeletonAnimation>();
}

void InLevelAdsRewardAnimator::SetShown(engine::Transform* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

// A missing skeleton, data or animation gives 0, which makes the wait in OpenReward zero seconds
// long instead of failing.
float InLevelAdsRewardAnimator::AnimationLength(effects::SkeletonAnimation* animation, std::string_view name) const {
    if (!animation || !animation->skeletonData()) return 0.0f;
    const engine::Animation* found = animation->skeletonData()->FindAnimation(name);
    return found ? found->duration : 0.0f;
}

void InLevelAdsRewardAnimator::ResetRewardLocation() {
    // Copies local positions, which puts the bubble on the point as long as both have the same
    // parent.
    if (bubblePivot && disabledLocation) bubblePivot->SetLocalPosition(disabledLocation->localPosition());
}

Fibers::Coroutine InLevelAdsRewardAnimator::AnimateShowButton() {
    if (!bubblePivot) co_return;
    // Placed before it is shown, so the bubble does not flash at its old position.
    bubblePivot->SetPosition(WorldOf(disabledLocation));
    SetShown(bubblePivot.Get(), true);
    if (bubbleAnimation) {
        bubbleAnimation->loop = false;
        bubbleAnimation->SetAnimationName(kAppears);
    }
    co_yield FollowCurve(fadeInAnimationCurve, [this](float t) {
        // The points are read again each frame, so the path follows a layout that moves during the
        // flight.
        if (bubblePivot) bubblePivot->SetPosition(Quadratic(WorldOf(disabledLocation), WorldOf(fadeInBezierPivot), WorldOf(enabledLocation), t));
    });
    if (bubbleAnimation) {
        bubbleAnimation->loop = true;
        bubbleAnimation->SetAnimationName(kIdle);
    }
}

Fibers::Coroutine InLevelAdsRewardAnimator::AnimateBooster(bool shouldUseGiftIcon) {
    // Must be stored before ScaleWhileFlying runs, which computes its target from this field.
    if (bubblePivot) initialLocalScale = bubblePivot->localScale();
    co_yield Fibers::FiberHelper::RunParallel(FlyBoosterToCenter(shouldUseGiftIcon), ScaleWhileFlying());
    co_yield OpenReward(shouldUseGiftIcon);
}

Fibers::Coroutine InLevelAdsRewardAnimator::FlyBoosterToCenter(bool shouldUseGiftIcon) {
    SetShown(bubblePivot.Get(), true);
    if (shouldUseGiftIcon && giftAnimation) {
        SetShown(giftAnimation->transform(), true);
        giftAnimation->loop = true;
        giftAnimation->SetAnimationName(kLocked);
    }
    if (bubbleAnimation) {
        bubbleAnimation->loop = false;
        bubbleAnimation->SetAnimationName(kAppears);
    }
    co_yield FollowCurve(animationCurve, [this](float t) {
        if (bubblePivot)
            bubblePivot->SetPosition(Cubic(WorldOf(startLocation), WorldOf(bezierPivot), WorldOf(secondBezierPivot), WorldOf(endLocation), t));
    });
}

Fibers::Coroutine InLevelAdsRewardAnimator::ScaleWhileFlying() {
    // With the default factor of 1.3, a scale of 1 grows to 1.3. The target is fixed once, while
    // the start is read from the field.
    const engine::Vector3 grown = initialLocalScale * movementScaleFactor;
    co_yield FollowCurve(scaleAnimationCurve, [this, grown](float t) {
        if (bubblePivot) bubblePivot->SetLocalScale(engine::Vector3::LerpUnclamped(initialLocalScale, grown, t));
    });
}

Fibers::Coroutine InLevelAdsRewardAnimator::OpenReward(bool shouldUseGiftIcon) {
    if (bubbleAnimation) {
        bubbleAnimation->loop = false;
        bubbleAnimation->SetAnimationName(kBlow);
    }
    co_yield Fibers::FiberHelper::Wait(AnimationLength(bubbleAnimation.Get(), kBlow));
    if (shouldUseGiftIcon && giftAnimation) {
        SetShown(giftAnimation->transform(), true);
        giftAnimation->loop = false;
        giftAnimation->SetAnimationName(kOpening);
        co_yield Fibers::FiberHelper::Wait(kGiftOpenWait);
    }
    // Ready for the next level's bubble: hidden, at its first size.
    if (bubblePivot) bubblePivot->SetLocalScale(initialLocalScale);
    SetShown(bubblePivot.Get(), false);
    // The gift has its own active flag, so hiding the bubble alone would let the gift reappear
    // with it next time.
    if (giftAnimation) SetShown(giftAnimation->transform(), false);
}

}  // namespace Fablewick::Ads
