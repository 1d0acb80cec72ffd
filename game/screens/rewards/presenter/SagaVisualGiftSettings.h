// The gift visual's settings: timings and skeleton animation names, its elements, one entry per
// gift tier (particles and skin), and the applier that switches them to the reward being shown.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Object.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class Renderer;
class SkeletonRenderer;
class Transform;
}  // namespace engine

namespace rewards {

// All times in seconds; an empty animation name plays nothing.
struct SagaVisualGiftParameters {
    // Nothing in the gift visual reads it.
    float fadeSizeMultiplier = 0.0f;
    float openGiftMoveDuration = 0.0f;
    float giftAppearParticlesDelay = 0.0f;
    float giftOpenParticlesDelay = 0.0f;
    float openGiftMoveDelay = 0.0f;
    std::string appearAnimationName = "locked";
    std::string idleAnimationName = "Claim";
    std::string openAnimationName = "opening";
    std::string openIdleAnimationName = "Still_Open";
    engine::AnimationCurve openGiftMoveCurve;
};

struct SagaVisualGiftElements {
    // Where the opened gift moves to.
    engine::Ref<engine::Transform> openGiftPivot;
    engine::Ref<engine::Renderer> giftRenderer;
    // The gift's animated skeleton.
    engine::Ref<engine::SkeletonRenderer> rewardPresent;
};

struct SagaVisualGiftTierSettings {
    GiftRewardTier giftRewardTier = GiftRewardTier::DEFAULT;
    std::vector<engine::Ref<engine::ParticleSystem>> giftOpenParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> giftAppearParticles;
    std::string skinName;
};

class SagaVisualGiftSettingsApplier : public IVisualTierSettings {
public:
    SagaVisualGiftParameters parameters;
    SagaVisualGiftElements elements;
    std::vector<SagaVisualGiftTierSettings> tierSettings;

    // Nothing without an entry for the tier. Otherwise only the current entry's particle objects
    // stay active, and the skeleton takes its skin.
    void ApplyTierSettings(const SagaRewardData& data) override;
    // The entry at the tier clamped to 0…4 and then to the last entry; none without entries.
    const SagaVisualGiftTierSettings* GetTierSettings(GiftRewardTier tier) const;
    // The applied entry, or the first one (remembered) before any was applied; none without entries.
    const SagaVisualGiftTierSettings* CurrentTierSettings();
    engine::SkeletonRenderer* GetRewardPresent() const { return elements.rewardPresent.Get(); }
    engine::Renderer* GetGiftRenderer() const { return elements.giftRenderer.Get(); }
    std::string GetGiftSkinName();
    std::vector<engine::Ref<engine::ParticleSystem>> GetGiftAppearParticles();
    std::vector<engine::Ref<engine::ParticleSystem>> GetGiftOpenParticles();

private:
    // An index, not a pointer: the entries may be refilled after a tier was applied.
    std::optional<std::size_t> currentIndex;
};

}  // namespace rewards
