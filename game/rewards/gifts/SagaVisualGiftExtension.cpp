/*
 * Runs one gift from hidden to opened, with the settings applier as the shared source of present,
 * pivot, names, delays and particles. Initialize must come first: it fills in the present and
 * pivot, hides the object and applies the tier. Appear shows the object again and loops the idle
 * animation. AnimateOpen starts the open animation, then runs the move and the particles side by
 * side; the open-idle loop is started by the animation's completion event, not by the coroutine.
 */
#include "game/rewards/gifts/SagaVisualGiftExtension.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "game/rewards/gifts/GiftAnimation.h"

namespace VantrelModules::Rewards {

using Fibers::FiberHelper;

void SagaVisualGiftExtension::Initialize(const rewards::SagaRewardData& rewardData) {
    // A template cannot link its parts: the present is the skeleton below, the pivot "OpenPivot".
    rewards::SagaVisualGiftElements& elements = sagaVisualGiftSettingsApplier.elements;
    // An element that is already linked wins over the search.
    if (!elements.rewardPresent) elements.rewardPresent = gameObject()->GetComponentInChildren<engine::SkeletonRenderer>(true);
    if (engine::Transform* pivot = transform()->Find("OpenPivot"); pivot && !elements.openGiftPivot) elements.openGiftPivot = pivot;
    gameObject()->SetActive(false);
    ApplyTierSettings(rewardData);
    // Has to follow the search for the present above, as Play does nothing without one.
    GiftAnimation::Play(RewardPresent(), sagaVisualGiftSettingsApplier.parameters.appearAnimationName, true);
}

void SagaVisualGiftExtension::ApplyTierSettings(const rewards::SagaRewardData& rewardData) {
    sagaVisualGiftSettingsApplier.ApplyTierSettings(rewardData);
}

Fibers::Coroutine SagaVisualGiftExtension::Appear() { return AppearRoutine(this); }

Fibers::Coroutine SagaVisualGiftExtension::AppearRoutine(SagaVisualGiftExtension* self) {
    self->gameObject()->SetActive(true);
    GiftAnimation::Play(self->RewardPresent(), self->sagaVisualGiftSettingsApplier.parameters.idleAnimationName, true);
    // The list is kept in a local across the wait, so the one tested for being empty is the one
    // started.
    auto particles = self->sagaVisualGiftSettingsApplier.GetGiftAppearParticles();
    if (!particles.empty()) {
        co_yield FiberHelper::Wait(self->sagaVisualGiftSettingsApplier.parameters.giftAppearParticlesDelay);
        GiftAnimation::StartParticles(particles);
    }
    // Reached with or without particles, so appearing takes at least one step.
    co_yield nullptr;
}

Fibers::Coroutine SagaVisualGiftExtension::AnimateOpen() { return OpenRoutine(this); }

// The reference to the parameters points into self and is used after suspension, so the extension
// must outlive the coroutine.
Fibers::Coroutine SagaVisualGiftExtension::OpenRoutine(SagaVisualGiftExtension* self) {
    const rewards::SagaVisualGiftParameters& parameters = self->sagaVisualGiftSettingsApplier.parameters;
    if (!parameters.openAnimationName.empty()) {
        // A present held at time scale 0 would take the new animation but stay frozen on it.
        GiftAnimation::WakeIfPaused(self->RewardPresent());
        self->openAnimationTrack = GiftAnimation::Play(self->RewardPresent(), parameters.openAnimationName, false);
        // Play returns null for an animation the skeleton lacks; then there is nothing to complete
        // and the open-idle loop is not started.
        if (self->openAnimationTrack && !parameters.openIdleAnimationName.empty())
            self->openCompleted = self->openAnimationTrack->Complete().Subscribe([self](engine::TrackEntry&) {
                self->openCompleted = {};
                GiftAnimation::Play(self->RewardPresent(), self->sagaVisualGiftSettingsApplier.parameters.openIdleAnimationName, true);
            });
    }
    // The open animation's own length is not waited for. With a move delay of 0.2, a move of 0.5
    // and a particle delay of 0.4, this ends after about 0.7 s.
    co_yield FiberHelper::RunParallel(DelayedMove(self), DelayedOpenParticles(self));
}

Fibers::Coroutine SagaVisualGiftExtension::DelayedMove(SagaVisualGiftExtension* self) {
    const rewards::SagaVisualGiftParameters& parameters = self->sagaVisualGiftSettingsApplier.parameters;
    co_yield FiberHelper::Wait(parameters.openGiftMoveDelay);
    // Built after the delay, so the move starts from where the present is by then.
    co_yield GiftAnimation::MoveToPivot(self->RewardPresent(), self->sagaVisualGiftSettingsApplier.elements.openGiftPivot.Get(),
                                        parameters.openGiftMoveDuration, parameters.openGiftMoveCurve);
}

Fibers::Coroutine SagaVisualGiftExtension::DelayedOpenParticles(SagaVisualGiftExtension* self) {
    co_yield FiberHelper::Wait(self->sagaVisualGiftSettingsApplier.parameters.giftOpenParticlesDelay);
    GiftAnimation::StartParticles(self->sagaVisualGiftSettingsApplier.GetGiftOpenParticles());
}

// Plays nothing and leaves the object active; the single frame just gives the caller something to
// wait on.
Fibers::Coroutine SagaVisualGiftExtension::Disappear() { return FiberHelper::WaitForFrames(1); }

}  // namespace VantrelModules::Rewards
