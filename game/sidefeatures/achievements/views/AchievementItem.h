// One row of the achievements list: the title and description, the progress as text and bar, the
// reward in a grid with its amount, and by state the claim button or the check mark. Over the
// template data/Templates/Achievements/AchievementItem.json.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/sidefeatures/achievements/model/AchievementsConfig.h"

#include <memory>
#include <string_view>

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
namespace OmbrelUI {
class UIElement;
class UIFillModifier;
class UILabel;
}  // namespace OmbrelUI
namespace rewards {
class SagaRewardGrid;
}

namespace VantrelModules::Achievements {

class AchievementAsset;
class AchievementsManager;

class AchievementItem : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "AchievementItem";
    static constexpr const char* kClaimMessage = "ClaimClicked";
    // The check mark grows from this share of its size over the stamp's time.
    static constexpr float kStampFromScale = 0.7f;
    static constexpr float kStampSeconds = 0.3f;

    AchievementItem();

    engine::Ref<OmbrelUI::UILabel> title, description, progress, amountLabel;
    engine::Ref<engine::GameObject> CheckMark, ClaimButton, StampEffect, RewardPivot;
    engine::Ref<rewards::SagaRewardGrid> rewardGrid;
    // Where the grid and the amount move while the claim button shows; either may be unset.
    engine::Ref<OmbrelUI::UIElement> rewardPositionWithClaimButton, labelPositionWithClaimButton;
    engine::Ref<OmbrelUI::UIFillModifier> progressBar;
    engine::AnimationCurve stampCurve;
    Fibers::Fiber checkMarkFiber{Fibers::FiberBucket::Update};

    // Raised by the claim button.
    engine::EventView<AchievementItem&> OnClaimClick() { return onClaimClick; }
    const std::shared_ptr<const AchievementAsset>& Achievement() const { return achievement; }
    const AchievementReward& Reward() const { return reward; }

    // Shows the achievement as the manager has it now.
    void Initialize(const AchievementsManager& manager, std::shared_ptr<const AchievementAsset> shown);
    void ShowCheckMark();
    // Hides the check mark and the claim button, runs the gift presentation, then stamps the
    // check mark. The item is held by handle: when it is gone the presentation still finishes.
    [[nodiscard]] static Fibers::Coroutine AnimateAndClaimRewards(engine::Ref<AchievementItem> item, Fibers::Coroutine present);

    // Fills each part the template left unset from its child: "Title", "Description", "Progress",
    // "Amount", "CheckMark", "ClaimButton" (bound to this item), "StampEffect", "Reward" (the
    // grid's object and pivot), "RewardWithClaimButton", "AmountWithClaimButton" and
    // "ProgressBar/Fill".
    void FillInParts();

protected:
    void Awake() override { FillInParts(); }
    void OnEnable() override;
    void OnDestroy() override;

private:
    Fibers::Coroutine StampCheckMark();

    std::shared_ptr<const AchievementAsset> achievement;
    AchievementReward reward;
    engine::Event<AchievementItem&> onClaimClick;
};

void RegisterAchievementItem(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::Achievements
