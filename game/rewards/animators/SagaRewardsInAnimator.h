// Brings a reward's icon from the spawn point to its place in the grid along a curve, fading it
// and its label in, and ends with a squash-and-back bounce.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace rewards {
class RewardItem;
}

namespace VantrelModules::Rewards {

class SagaRewardsInAnimator : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SagaRewardsInAnimator";

    float flyingInDuration = 0.0f;
    float bounceAnimationDuration = 0.0f;
    engine::Vector2 bounceScaleTarget = engine::Vector2::one();
    engine::Ref<engine::Transform> rewardsSpawnPivot;
    engine::Ref<engine::Transform> bezierPivot;
    engine::AnimationCurve rewardsMovementAnimationCurve;
    engine::AnimationCurve iconFadeInAnimationCurve;
    engine::AnimationCurve labelFadeInAnimationCurve;
    engine::AnimationCurve bounceAnimationCurve;

    // The spawn pivot's world position; zero without one.
    engine::Vector3 StartPosition() const;
    [[nodiscard]] Fibers::Coroutine Animate(engine::Ref<rewards::RewardItem> rewardItem, engine::Vector3 startPosition);

private:
    static Fibers::Coroutine FlyAndBounce(SagaRewardsInAnimator* self, engine::Ref<engine::Transform> icon, engine::Vector3 target, float iconHeight);
    Fibers::Coroutine Bounce(engine::Ref<engine::Transform> icon, float iconHeight) const;
};

}  // namespace VantrelModules::Rewards
