// The saga rewards presenter's settings: timings, elements, one entry per gift tier, gift
// templates per container kind, and the applier that switches them to the reward being shown.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Object.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}
namespace OmbrelUI {
class UIFontStyle;
class UILabel;
class UIWidget;
}  // namespace OmbrelUI

namespace rewards {

// All times in seconds.
struct SagaRewardsPresenterParameters {
    float labelsAnimationDuration = 0.0f;
    float decorationAnimationDuration = 0.0f;
    float playButtonAnimationDuration = 0.0f;
    float customTextAnimationDelay = 0.0f;
    float tapToOpenAnimationDelay = 0.0f;
    float decorationsDelayAfterTitle = 0.0f;
    // Decoration i starts i × this later.
    float decorationsAnimationDelay = 0.0f;
    // Degrees: a decoration turns from −spin about z to its own angle.
    float decorationsSpin = 0.0f;
    float delayBetweenRewardsAnimations = 0.2f;
    float delayBetweenPresenterAndRewardsIn = 0.75f;
    float delayBetweenRewardsInAndFlyingAnimations = 0.5f;
    engine::AnimationCurve labelsAppearAnimationCurve;
    engine::AnimationCurve playButtonAppearAnimationCurve;
    engine::AnimationCurve decorationsAppearAnimationCurve;
    bool animateDecorationsInRandomOrder = false;
};

struct SagaRewardsPresenterElements {
    engine::Ref<OmbrelUI::UILabel> title;
    engine::Ref<OmbrelUI::UILabel> tapToOpenText;
    engine::Ref<OmbrelUI::UILabel> rewardCustomLabel;
    engine::Ref<OmbrelUI::UIWidget> playButtonToAnimate;
    engine::Ref<OmbrelUI::UIWidget> playLabelToAnimate;
    // Where the gift visual is made.
    engine::Ref<engine::Transform> giftSpawnPivot;
};

struct SagaRewardsPresenterTierSettings {
    GiftRewardTier giftRewardTier = GiftRewardTier::DEFAULT;
    std::shared_ptr<OmbrelUI::UIFontStyle> labelStyle;  // may be none
    // The decorations shown for this tier.
    std::vector<engine::Ref<OmbrelUI::UIWidget>> decorationsToAnimate;
};

struct SagaRewardsPresenterContainerSettings {
    RewardContainerType rewardContainerType = RewardContainerType::GIFT;
    // The gift visual's template (an object with a SagaVisualGift); "" for none.
    std::string giftTemplate;
};

// The entries are filled in tier order, one per tier. With fewer entries a tier past the last
// entry takes the last one, as the gift's settings do; with none, nothing applies.
class SagaRewardsPresenterSettingsApplier : public IVisualTierSettings {
public:
    SagaRewardsPresenterParameters parameters;
    std::vector<SagaRewardsPresenterContainerSettings> containerSettings;
    std::vector<SagaRewardsPresenterTierSettings> tierSettings;

    SagaRewardsPresenterElements& Elements() { return elements; }
    const SagaRewardsPresenterElements& Elements() const { return elements; }
    // None until a tier was applied.
    const SagaRewardsPresenterTierSettings* CurrentTierSettings() const;
    // Zero and no template until a container kind matched.
    const SagaRewardsPresenterContainerSettings& CurrentContainerSettings() const { return currentContainer; }

    // Shows the title (with the reward's text and the tier's style when the reward has a title;
    // as it was otherwise), the custom text or not, the tier's decorations and no others, and
    // picks the gift template of the reward's container kind (the last matching entry).
    void ApplyTierSettings(const SagaRewardData& data) override;
    // The entry of the tier clamped to 0…4 and to the last entry; none without entries.
    const SagaRewardsPresenterTierSettings* GetTierSettings(GiftRewardTier tier) const;
    std::shared_ptr<OmbrelUI::UIFontStyle> GetLabelStyle() const;
    std::vector<engine::Ref<OmbrelUI::UIWidget>> GetDecorationsToAnimate() const;
    const std::string& GetGiftPrefab() const { return currentContainer.giftTemplate; }
    // A copy of the current gift template at the spawn pivot's world position and rotation; none
    // without a template, a pivot or a current engine.
    SagaVisualGift* SpawnVisualGift() const;

private:
    SagaRewardsPresenterElements elements;
    // An index, not a pointer: the entries may be refilled after a tier was applied.
    std::optional<std::size_t> currentIndex;
    SagaRewardsPresenterContainerSettings currentContainer;
};

}  // namespace rewards
