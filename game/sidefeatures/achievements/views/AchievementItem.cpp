/*
 * Fills one list row from an achievement's current state and plays its claim animation. Awake
 * resolves the parts, and Initialize then writes texts, bar, reward and visibility from what
 * DescribeItem returns. A press on the claim button arrives as a message and is raised as
 * onClaimClick, leaving the claim itself to the listener. AnimateAndClaimRewards wraps the gift
 * presentation and ends by starting the check mark's stamp on the row's own fiber. Parts may be
 * unset, so each use checks first.
 */
#include "game/sidefeatures/achievements/views/AchievementItem.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/sidefeatures/achievements/views/AchievementsListModel.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/widgets/UIFillModifier.h"

namespace VantrelModules::Achievements {

namespace parts = widgets::template_parts;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

AchievementItem::AchievementItem() {
    // Receives the message that FillInParts binds the claim button to send to this object; both
    // sides use kClaimMessage.
    OnMessage<OmbrelUI::UIEvent>(kClaimMessage, [this](OmbrelUI::UIEvent) { onClaimClick(*this); });
}

void AchievementItem::FillInParts() {
    parts::FillIn(title, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Title"));
    parts::FillIn(description, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    parts::FillIn(progress, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Progress"));
    parts::FillIn(amountLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Amount"));
    parts::FillIn(CheckMark, parts::Child(*this, "CheckMark"));
    parts::FillIn(ClaimButton, parts::Child(*this, "ClaimButton"));
    parts::Bind(*this, "ClaimButton", gameObject(), kClaimMessage);
    parts::FillIn(StampEffect, parts::Child(*this, "StampEffect"));
    // The "Reward" child serves twice, as the pivot object here and as the grid component on the
    // next line.
    parts::FillIn(RewardPivot, parts::Child(*this, "Reward"));
    parts::FillIn(rewardGrid, parts::ChildComponent<rewards::SagaRewardGrid>(*this, "Reward"));
    parts::FillIn(rewardPositionWithClaimButton, parts::ChildComponent<OmbrelUI::UIElement>(*this, "RewardWithClaimButton"));
    parts::FillIn(labelPositionWithClaimButton, parts::ChildComponent<OmbrelUI::UIElement>(*this, "AmountWithClaimButton"));
    parts::FillIn(progressBar, parts::ChildComponent<OmbrelUI::UIFillModifier>(*this, "ProgressBar/Fill"));
    // Comes after the grid has been resolved, because the item area is a field of the grid itself;
    // one already set is kept.
    if (rewardGrid && !rewardGrid->itemArea)
        parts::FillIn(rewardGrid->itemArea, parts::ChildComponent<OmbrelUI::UIGridLayout>(*this, "Reward/ItemArea"));
}

// The manager is read during the call and not kept, so a later change in progress or claim shows
// only after another Initialize. A null achievement is stored, but the texts and parts stay as
// they were.
void AchievementItem::Initialize(const AchievementsManager& manager, std::shared_ptr<const AchievementAsset> shown) {
    achievement = std::move(shown);
    if (!achievement) return;
    reward = manager.GetRewardForAchievement(*achievement);
    const AchievementItemDisplay display = DescribeItem(manager, *achievement);
    if (rewardGrid && !display.rewards.empty()) {
        // Cleared before filling, since the same row can be initialized more than once.
        rewardGrid->Clear();
        rewardGrid->Initialize(display.rewards, true);
    }
    parts::SetText(amountLabel, display.amount);
    parts::SetText(title, display.title);
    parts::SetText(description, display.description);
    parts::SetText(progress, display.progress);
    if (progressBar) progressBar->SetFillAmount(display.barFill);

    if (rewardGrid) rewardGrid->gameObject()->SetActive(display.showReward);
    if (amountLabel) amountLabel->gameObject()->SetActive(display.showReward);
    SetShown(CheckMark, display.showCheckMark);
    SetShown(ClaimButton, display.showClaimButton);
    // What follows is layout for the claim button alone: the grid takes the marker's position and
    // size, the amount label its marker's position.
    if (!display.showClaimButton) return;
    if (rewardGrid && rewardPositionWithClaimButton) {
        rewardGrid->transform()->SetLocalPosition(rewardPositionWithClaimButton->transform()->localPosition());
        if (auto* element = rewardGrid->GetComponent<OmbrelUI::UIElement>()) element->SetSize(rewardPositionWithClaimButton->Size());
    }
    if (amountLabel && labelPositionWithClaimButton)
        amountLabel->transform()->SetLocalPosition(labelPositionWithClaimButton->transform()->localPosition());
}

void AchievementItem::ShowCheckMark() { checkMarkFiber.Start(StampCheckMark()); }

// The swap from reward and button to check mark happens before the first yield, and also when
// there is no check mark to animate. The mark then scales from 0.7 to 1.0 over 0.3 seconds along
// stampCurve.
Fibers::Coroutine AchievementItem::StampCheckMark() {
    SetShown(CheckMark, true);
    SetShown(StampEffect, true);
    if (rewardGrid) rewardGrid->gameObject()->SetActive(false);
    if (amountLabel) amountLabel->gameObject()->SetActive(false);
    SetShown(ClaimButton, false);
    if (!CheckMark) co_return;
    const engine::Vector3 from{kStampFromScale, kStampFromScale, kStampFromScale};
    Fibers::Coroutine stamp = Fibers::FiberAnimation::ScaleTransform(engine::Ref<engine::Transform>(CheckMark->transform()), from,
                                                                     engine::Vector3{1.0f, 1.0f, 1.0f}, stampCurve, kStampSeconds);
    co_yield std::move(stamp);
}

// Static and working from a handle, because the row can be destroyed while the presentation runs.
// The handle is resolved again after the yield; a pointer kept from before it could dangle.
Fibers::Coroutine AchievementItem::AnimateAndClaimRewards(engine::Ref<AchievementItem> item, Fibers::Coroutine present) {
    if (AchievementItem* held = item.Get()) {
        SetShown(held->CheckMark, false);
        SetShown(held->ClaimButton, false);
    }
    co_yield std::move(present);
    // The stamp runs on the item's checkMarkFiber, so this routine ends without waiting for the
    // animation.
    if (AchievementItem* held = item.Get()) held->ShowCheckMark();
}

// StampCheckMark leaves the effect active, so it is hidden here whenever the row is enabled again.
void AchievementItem::OnEnable() { SetShown(StampEffect, false); }

// StampCheckMark is a member routine working on this row, so its fiber is ended with the row.
void AchievementItem::OnDestroy() { checkMarkFiber.Terminate(); }

void RegisterAchievementItem(engine::ComponentRegistry& registry) { registry.Describe<AchievementItem>(); }

}  // namespace VantrelModules::Achievements
