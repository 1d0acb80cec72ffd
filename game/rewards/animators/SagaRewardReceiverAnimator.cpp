/*
 * A landing has two stages: Fly runs the movement, scaling, turning and fading of one piece in
 * parallel over the same duration, then PlayEndEffect spawns the effect and wobbles the receiver's
 * visuals. The animations hold engine::Ref handles and not raw pointers, and the position and fade
 * steps look theirs up on each tick, so they do nothing once the object is gone. The wobble starts
 * and ends at the scale stored by RecordVisualsScale, which therefore has to run while the visuals
 * are at rest.
 */
#include "game/rewards/animators/SagaRewardReceiverAnimator.h"

#include "core/fibers/Bezier.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/rewards/InventoryLabel.h"
#include "game/screens/rewards/RewardGrid.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <algorithm>

namespace VantrelModules::Rewards {

using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector3;

void SagaRewardReceiverAnimator::RecordVisualsScale() {
    if (engine::Transform* visuals = receiverVisuals.Get()) receiverVisualsDefaultScale = visuals->localScale();
}

void SagaRewardReceiverAnimator::InitializeInventoryLabel(rewards::IVisualInventory& visualInventory) {
    if (rewards::InventoryLabel* label = inventoryLabel.Get()) label->StartListen(visualInventory);
}

// Fewer than two pivots give index 0 without advancing the random state, so the caller must rule
// out an empty list itself. A result from the pickPivot callback is clamped into range. Otherwise
// a linear congruential step runs, relying on unsigned wraparound; the shift by 8 drops the low
// bits, which have short periods in such a generator.
int SagaRewardReceiverAnimator::PickPivot() {
    const int count = static_cast<int>(bezierPivots.size());
    if (count < 2) return 0;
    if (pickPivot) return std::clamp(pickPivot(count), 0, count - 1);
    randomState = randomState * 1664525u + 1013904223u;
    return static_cast<int>((randomState >> 8) % static_cast<unsigned>(count));
}

Fibers::Coroutine SagaRewardReceiverAnimator::AnimateRewardsToReceiver(engine::Ref<rewards::RewardItem> rewardItem) {
    return Fly(this, std::move(rewardItem));
}

// The animator is held as a raw pointer and has to stay alive until the flight and the wobble are
// over.
Fibers::Coroutine SagaRewardReceiverAnimator::Fly(SagaRewardReceiverAnimator* self, engine::Ref<rewards::RewardItem> rewardItem) {
    OmbrelUI::UIElement* receiver = self->receiverElement.Get();
    rewards::RewardItem* piece = rewardItem.Get();
    // With no receiver or no piece the coroutine finishes at once, without an effect or a wobble.
    if (!receiver || !piece) co_return;
    engine::Transform* target = receiver->transform();
    engine::Transform* pieceTransform = piece->transform();
    const engine::Vector2 receiverSize = receiver->Size();
    const auto* pieceElement = piece->gameObject()->GetComponent<OmbrelUI::UIElement>();
    const engine::Vector2 pieceSize = pieceElement ? pieceElement->Size() : engine::Vector2::zero();

    const Vector3 start = pieceTransform->position();
    const Vector3 end = target->position();
    const engine::Transform* pivot = self->bezierPivots.empty() ? nullptr : self->bezierPivots[self->PickPivot()].Get();
    // Without a pivot the control point is the midpoint, which makes the curve a straight line
    // from start to end.
    const Vector3 control = pivot ? pivot->position() : (start + end) * 0.5f;
    engine::Ref<engine::Transform> pieceRef(pieceTransform);

    std::vector<Fibers::Coroutine> parts;
    parts.push_back(FiberAnimation::Animate(self->duration, [pieceRef, start, end, control](float t) {
        if (engine::Transform* tr = pieceRef.Get()) {
            Vector3 p = Fablewick::Curves::Bezier::BezierInterpolation(start, control, end, t);
            // The depth is constant for the whole flight and replaces the interpolated one: start
            // z 0 and end z -5 give -25 throughout.
            p.z = std::min(start.z, end.z) - 20.0f;
            tr->SetPosition(p);
        }
    }));
    // A zero width or height would divide by zero below, so such a piece keeps its scale.
    // Otherwise a 120 by 120 piece flying to a 60 by 60 receiver ends at scale 0.5 in x and y.
    if (self->scaleRewardToReceiver && pieceSize.x != 0.0f && pieceSize.y != 0.0f)
        parts.push_back(FiberAnimation::ScaleTransform(pieceRef, Vector3::one(),
                                                       Vector3(receiverSize.x / pieceSize.x, receiverSize.y / pieceSize.y, 0.0f),
                                                       self->rewardMovementAnimationCurve, self->duration));
    parts.push_back(FiberAnimation::RotateTransform(pieceRef, pieceTransform->localRotation(), target->localRotation(),
                                                    self->rewardMovementAnimationCurve, self->duration));
    // The duration is copied into the lambda, and the widget is looked up again on each tick. The
    // clamp matters because a curve may overshoot: a value of 1.2 would otherwise give alpha -0.2.
    auto fade = [duration = self->duration](engine::Ref<OmbrelUI::UIWidget> widget, engine::AnimationCurve curve) {
        return FiberAnimation::Animate(duration, std::move(curve), [widget](float f) {
            if (OmbrelUI::UIWidget* w = widget.Get()) w->SetAlpha(std::clamp(1.0f - f, 0.0f, 1.0f));
        }, false);
    };
    if (OmbrelUI::UISprite* icon = piece->Icon()) parts.push_back(fade(engine::Ref<OmbrelUI::UIWidget>(icon), self->rewardSpriteFadeAnimationCurve));
    if (OmbrelUI::UILabel* label = piece->Label()) parts.push_back(fade(engine::Ref<OmbrelUI::UIWidget>(label), self->rewardLabelFadeAnimationCurve));
    co_yield FiberHelper::RunParallel(std::move(parts));
    if (!self->rewardEndEffect.empty()) co_yield self->PlayEndEffect(piece->gameObject()->layer());
}

// This is a plain function, not a coroutine: the effect is created during the call, and just the
// wobble is left for the returned coroutine to play. That is why Fly calls it after the flight has
// been awaited.
Fibers::Coroutine SagaRewardReceiverAnimator::PlayEndEffect(int layer) {
    engine::Transform* target = receiverElement.Get() ? receiverElement->transform() : nullptr;
    if (!target) return FiberHelper::WaitForFrames(0);
    if (engine::GameObject* effect = engine::Engine::Current().Instantiate(rewardEndEffect)) {
        Vector3 at = target->position();
        at.z -= 20.0f;
        effect->transform()->SetPositionAndRotation(at, engine::Quaternion::identity());
        effect->transform()->SetParent(target, true);
        effect->SetLayerRecursively(layer);
        for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            particles->Clear(false);
            particles->Play(false);
        }
        endEffects.emplace_back(effect);
    }
    engine::Transform* visuals = receiverVisuals.Get();
    if (!visuals) return FiberHelper::WaitForFrames(0);
    const Vector3 rest = receiverVisualsDefaultScale;
    // Starting from the stored scale, and not from the current one, keeps a wobble cut short by
    // the next landing from making the visuals grow step by step.
    visuals->SetLocalScale(rest);
    engine::Ref<engine::Transform> visualsRef(visuals);
    // Growing and shrinking each take a third of the delay between pieces. At 0.1 the wobble lasts
    // about 0.067, so it is over before a piece sent 0.1 later lands.
    const float half = delayBetweenSprites / 3.0f;
    return FiberHelper::RunSerial(
        FiberAnimation::ScaleTransform(visualsRef, rest, rest * receiverScaleMultiplier, receivedVisualHitWobbleCurve, half),
        FiberAnimation::ScaleTransform(visualsRef, rest * receiverScaleMultiplier, rest, receivedVisualHitWobbleCurve, half));
}

}  // namespace VantrelModules::Rewards
