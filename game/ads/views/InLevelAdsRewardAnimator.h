// The in-level bubble's animations: its entry along a quadratic curve, and the reward's flight to
// the board along a cubic one while it grows, then its pop (and the gift's opening).
#pragma once

#include <string_view>

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine
namespace effects {
class SkeletonAnimation;
}

namespace Fablewick::Ads {

// Lifetime: its coroutines read the animator and its parts between frames; the view component
// that runs them ends its fibers in its tear-down, before the level screen's object goes.
// The parts are found by their child names when left unset: "Bubble" (with the skeletons on
// "Bubble" and "Bubble/Gift") and the placement points "EnabledLocation", "DisabledLocation",
// "FadeInBezierPivot", "StartLocation", "EndLocation", "BezierPivot", "SecondBezierPivot".
class InLevelAdsRewardAnimator : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "InLevelAdsRewardAnimator";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    static constexpr std::string_view kAppears = "adAppears";
    static constexpr std::string_view kIdle = "idle";
    static constexpr std::string_view kBlow = "blow";
    static constexpr std::string_view kLocked = "locked";
    static constexpr std::string_view kOpening = "opening";
    // How long the opened gift stays before the bubble and gift hide.
    static constexpr float kGiftOpenWait = 1.0f;

    engine::Ref<engine::Transform> bubblePivot;
    engine::Ref<effects::SkeletonAnimation> bubbleAnimation;
    engine::Ref<effects::SkeletonAnimation> giftAnimation;
    engine::Ref<engine::Transform> enabledLocation, disabledLocation, fadeInBezierPivot;
    engine::Ref<engine::Transform> startLocation, endLocation, bezierPivot, secondBezierPivot;
    // Each animation lasts as long as its curve; the template sets their lengths.
    engine::AnimationCurve fadeInAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.6f, 1.0f);
    engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.8f, 1.0f);
    engine::AnimationCurve scaleAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.8f, 1.0f);
    float movementScaleFactor = 1.3f;

    // The bubble back at its hidden place.
    void ResetRewardLocation();
    // Shows the bubble at its hidden place and flies it in to its resting place, then idles.
    [[nodiscard]] Fibers::Coroutine AnimateShowButton();
    // The watched reward: the flight and growth together, then the pop.
    [[nodiscard]] Fibers::Coroutine AnimateBooster(bool shouldUseGiftIcon);

    engine::Vector3 initialLocalScale;

protected:
    void Awake() override;

private:
    Fibers::Coroutine FlyBoosterToCenter(bool shouldUseGiftIcon);
    Fibers::Coroutine ScaleWhileFlying();
    Fibers::Coroutine OpenReward(bool shouldUseGiftIcon);
    void SetShown(engine::Transform* part, bool shown);
    float AnimationLength(effects::SkeletonAnimation* animation, std::string_view name) const;
};

}  // namespace Fablewick::Ads
