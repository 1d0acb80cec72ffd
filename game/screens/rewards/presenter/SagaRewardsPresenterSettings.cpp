// The presenter's tier and container settings.
#include "game/screens/rewards/presenter/SagaRewardsPresenterSettings.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <algorithm>

namespace rewards {

namespace {
void SetShown(const engine::Ref<OmbrelUI::UILabel>& label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
}
}  // namespace

// The tier's number serves as the index, held between 0 and the last usable entry: with three
// entries DIAMOND (4) takes entry 2. The empty check has to come first, since last would otherwise
// be -1, below the lower bound given to std::clamp. The result points into tierSettings, so it
// must not be kept across a refill.
const SagaRewardsPresenterTierSettings* SagaRewardsPresenterSettingsApplier::GetTierSettings(GiftRewardTier tier) const {
    if (tierSettings.empty()) return nullptr;
    const int last = std::min(kGiftRewardTierCount, static_cast<int>(tierSettings.size())) - 1;
    return &tierSettings[static_cast<std::size_t>(std::clamp(static_cast<int>(tier), 0, last))];
}

// Tests the stored index on each call, because tierSettings may have shrunk since a tier was
// applied; the result is then null.
const SagaRewardsPresenterTierSettings* SagaRewardsPresenterSettingsApplier::CurrentTierSettings() const {
    return currentIndex && *currentIndex < tierSettings.size() ? &tierSettings[*currentIndex] : nullptr;
}

void SagaRewardsPresenterSettingsApplier::ApplyTierSettings(const SagaRewardData& data) {
    const SagaRewardsPresenterTierSettings* current = GetTierSettings(data.RewardTier);
    // Stored before the style is read: GetLabelStyle finds its entry through currentIndex and
    // would otherwise return the previous tier's style.
    currentIndex = current ? std::optional<std::size_t>(static_cast<std::size_t>(current - tierSettings.data())) : std::nullopt;
    const std::shared_ptr<OmbrelUI::UIFontStyle> style = GetLabelStyle();
    if (current) {
        // Hides everything first and shows in a second pass, so a decoration listed under two
        // tiers ends up shown whichever entry comes first.
        for (const SagaRewardsPresenterTierSettings& entry : tierSettings)
            for (const auto& decoration : entry.decorationsToAnimate)
                if (decoration) decoration->gameObject()->SetActive(false);
        // Matches on the entry's own tier value, not its index, so entries that share a tier all
        // show their decorations.
        for (const SagaRewardsPresenterTierSettings& entry : tierSettings)
            if (entry.giftRewardTier == current->giftRewardTier)
                for (const auto& decoration : entry.decorationsToAnimate)
                    if (decoration) decoration->gameObject()->SetActive(true);
    }
    SetShown(elements.title, true);
    if (elements.title && !data.Title.empty()) {
        elements.title->SetText(data.Title);
        if (style) elements.title->SetFontStyle(style);
    }
    // The custom text shows whenever the reward has one, with or without a tap-to-open label.
    if (data.RewardText.empty()) {
        SetShown(elements.rewardCustomLabel, false);
    } else if (elements.rewardCustomLabel) {
        SetShown(elements.rewardCustomLabel, true);
        elements.rewardCustomLabel->SetText(data.RewardText);
        if (style) elements.rewardCustomLabel->SetFontStyle(style);
    }
    if (elements.tapToOpenText && style) elements.tapToOpenText->SetFontStyle(style);
    // Runs to the end, so a later entry of the same kind replaces an earlier one; without a match
    // the previous container stays.
    for (const SagaRewardsPresenterContainerSettings& entry : containerSettings)
        if (entry.rewardContainerType == data.RewardContainerType) currentContainer = entry;
}

// Null before a tier is applied and also for an entry without a style, so callers have to test it.
std::shared_ptr<OmbrelUI::UIFontStyle> SagaRewardsPresenterSettingsApplier::GetLabelStyle() const {
    const SagaRewardsPresenterTierSettings* current = CurrentTierSettings();
    return current ? current->labelStyle : nullptr;
}

std::vector<engine::Ref<OmbrelUI::UIWidget>> SagaRewardsPresenterSettingsApplier::GetDecorationsToAnimate() const {
    const SagaRewardsPresenterTierSettings* current = CurrentTierSettings();
    return current ? current->decorationsToAnimate : std::vector<engine::Ref<OmbrelUI::UIWidget>>{};
}

// Also null when the object made from the template has no SagaVisualGift.
SagaVisualGift* SagaRewardsPresenterSettingsApplier::SpawnVisualGift() const {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine || currentContainer.giftTemplate.empty() || !elements.giftSpawnPivot) return nullptr;
    engine::GameObject* made = engine->Instantiate(currentContainer.giftTemplate);
    if (!made) return nullptr;
    made->transform()->SetPositionAndRotation(elements.giftSpawnPivot->position(), elements.giftSpawnPivot->rotation());
    return made->GetComponent<SagaVisualGift>();
}

}  // namespace rewards
