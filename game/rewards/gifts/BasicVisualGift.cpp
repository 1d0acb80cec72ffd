/*
 * Takes a gift's skeleton and particles through their stages on screen. Initialize must come
 * first: it picks the skin and particles by reward tier and leaves the object inactive, and Appear
 * then activates it. AnimateOpen plays the opening and moves the present to its pivot, while
 * Disappear just waits one frame.
 */
#include "game/rewards/gifts/BasicVisualGift.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "game/rewards/gifts/GiftAnimation.h"

#include <algorithm>

namespace VantrelModules::Rewards {

using Fibers::FiberHelper;

std::string_view BasicVisualGiftExtension::DefaultSkinForTier(int tier) {
    switch (tier) {
        case 1: return "Regular";
        case 2: return "Silver";
        case 3: return "Gold";
        default: return "Default";
    }
}

namespace {

template <class T>
const T& ByTier(const std::vector<T>& list, int tier) {
    // Tiers count from 1 and are clamped to the list: with two entries, tier 0 gives index 0 and
    // tier 3 gives index 1. The list must not be empty, which both kinds of caller check first.
    return list[static_cast<std::size_t>(std::clamp(tier - 1, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

void BasicVisualGiftExtension::Initialize(const rewards::SagaRewardData& rewardData) {
    gameObject()->SetActive(false);
    // A template's present is its skeleton child; the template cannot link to it.
    if (!rewardPresent) rewardPresent = gameObject()->GetComponentInChildren<engine::SkeletonRenderer>(true);
    const int tier = static_cast<int>(rewardData.RewardTier);
    const std::string skin = overrideSkinNamesByTier.empty() ? std::string(DefaultSkinForTier(tier)) : ByTier(overrideSkinNamesByTier, tier);
    GiftAnimation::SetSkin(rewardPresent.Get(), skin);
    // The tier's particles join the common ones instead of replacing them, and are added before
    // HideParticles so that they start hidden too.
    if (!overrideOpenParticlesByTier.empty()) giftOpenParticles.push_back(ByTier(overrideOpenParticlesByTier, tier));
    if (!overrideAppearParticlesByTier.empty()) giftAppearParticles.push_back(ByTier(overrideAppearParticlesByTier, tier));
    GiftAnimation::Play(rewardPresent.Get(), appearAnimationName, true);
    GiftAnimation::HideParticles(giftOpenParticles);
    GiftAnimation::HideParticles(giftAppearParticles);
}

// The coroutine keeps a plain pointer to this component, which must therefore outlive the run.
Fibers::Coroutine BasicVisualGiftExtension::Appear() { return AppearRoutine(this); }

Fibers::Coroutine BasicVisualGiftExtension::AppearRoutine(BasicVisualGiftExtension* self) {
    self->gameObject()->SetActive(true);
    GiftAnimation::Play(self->rewardPresent.Get(), self->idleAnimationName, true);
    if (!self->giftAppearParticles.empty()) {
        co_yield FiberHelper::Wait(self->giftAppearParticlesDelay);
        GiftAnimation::StartParticles(self->giftAppearParticles);
    }
    // Gives a gift without appear particles one yield as well.
    co_yield nullptr;
}

Fibers::Coroutine BasicVisualGiftExtension::AnimateOpen() { return OpenRoutine(this); }

Fibers::Coroutine BasicVisualGiftExtension::OpenRoutine(BasicVisualGiftExtension* self) {
    // An empty name skips the opening animation, but the particles and the move still follow.
    if (!self->openingAnimationName.empty()) {
        GiftAnimation::WakeIfPaused(self->rewardPresent.Get());
        GiftAnimation::Play(self->rewardPresent.Get(), self->openingAnimationName, false);
    }
    co_yield FiberHelper::Wait(self->giftOpenParticlesDelay);
    GiftAnimation::StartParticles(self->giftOpenParticles);
    co_yield GiftAnimation::MoveToPivot(self->rewardPresent.Get(), self->openGiftPivot.Get(), self->openGiftMoveDuration, self->openGiftMoveCurve);
}

Fibers::Coroutine BasicVisualGiftExtension::Disappear() { return FiberHelper::WaitForFrames(1); }

}  // namespace VantrelModules::Rewards
