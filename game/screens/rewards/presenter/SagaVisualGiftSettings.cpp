// The gift visual's tier settings.
#include "game/screens/rewards/presenter/SagaVisualGiftSettings.h"

#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRenderer.h"

#include <algorithm>

namespace rewards {

namespace {
void SetParticlesActive(const std::vector<engine::Ref<engine::ParticleSystem>>& particles, bool active) {
    for (const auto& system : particles)
        if (system) system->gameObject()->SetActive(active);
}
}  // namespace

// Two limits in turn: first the range of the enum, then the entries there are. With two entries
// GOLD (3) stays 3 and then becomes 1. The empty check keeps the second limit from being -1.
const SagaVisualGiftTierSettings* SagaVisualGiftSettingsApplier::GetTierSettings(GiftRewardTier tier) const {
    if (tierSettings.empty()) return nullptr;
    const int clamped = std::clamp(static_cast<int>(tier), 0, kGiftRewardTierCount - 1);
    return &tierSettings[static_cast<std::size_t>(std::min(clamped, static_cast<int>(tierSettings.size()) - 1))];
}

// Not const, because an unset index, or one left past the end by a refill, is replaced by 0 and
// kept. The getters below can therefore change currentIndex.
const SagaVisualGiftTierSettings* SagaVisualGiftSettingsApplier::CurrentTierSettings() {
    if (tierSettings.empty()) return nullptr;
    if (!currentIndex || *currentIndex >= tierSettings.size()) currentIndex = 0;
    return &tierSettings[*currentIndex];
}

void SagaVisualGiftSettingsApplier::ApplyTierSettings(const SagaRewardData& data) {
    const SagaVisualGiftTierSettings* entry = GetTierSettings(data.RewardTier);
    if (!entry) return;
    currentIndex = static_cast<std::size_t>(entry - tierSettings.data());
    // Switches the particles of all entries off before the chosen ones go on, so a system shared
    // by two tiers stays active when one of them is current.
    for (const SagaVisualGiftTierSettings& each : tierSettings) {
        SetParticlesActive(each.giftOpenParticles, false);
        SetParticlesActive(each.giftAppearParticles, false);
    }
    SetParticlesActive(entry->giftOpenParticles, true);
    SetParticlesActive(entry->giftAppearParticles, true);
    // The skeleton is reached only once the renderer reports itself valid; otherwise the skin is
    // left alone while the particles have already switched.
    if (elements.rewardPresent && elements.rewardPresent->valid()) elements.rewardPresent->skeleton()->SetSkin(entry->skinName);
}

std::string SagaVisualGiftSettingsApplier::GetGiftSkinName() {
    const SagaVisualGiftTierSettings* current = CurrentTierSettings();
    return current ? current->skinName : std::string();
}

// Returns a copy of the list, so the caller's list outlasts a refill of the entries.
std::vector<engine::Ref<engine::ParticleSystem>> SagaVisualGiftSettingsApplier::GetGiftAppearParticles() {
    const SagaVisualGiftTierSettings* current = CurrentTierSettings();
    return current ? current->giftAppearParticles : std::vector<engine::Ref<engine::ParticleSystem>>{};
}

std::vector<engine::Ref<engine::ParticleSystem>> SagaVisualGiftSettingsApplier::GetGiftOpenParticles() {
    const SagaVisualGiftTierSettings* current = CurrentTierSettings();
    return current ? current->giftOpenParticles : std::vector<engine::Ref<engine::ParticleSystem>>{};
}

}  // namespace rewards
