/*
 * Takes the reward screen from load to claim. ViewLoad unpacks the untyped parameters and puts the
 * chest, label and grid in their starting look, with the grid hidden. The claim button's message
 * reaches Claim, which hands the Opening coroutine to the ChestClaim; Update steps that claim and
 * ViewWillDisappear stops it. The grant runs at the start of Opening, so the reward does not
 * depend on the animation finishing.
 */
#include "game/liveops/survey/views/SurveyRewardView.h"

#include <any>

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/liveops/survey/SurveyPorts.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::Survey {

using widgets::template_parts::Child;
using widgets::template_parts::ChildComponent;

namespace {

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so both accepted
// forms can be tried in turn. A value is copied into a new shared object; a shared_ptr keeps
// pointing at the caller's.
std::shared_ptr<SurveyRewardData> RewardParameter(const OmbrelUI::ViewParameters& parameters) {
    if (parameters.empty()) return nullptr;
    if (const auto* shared = std::any_cast<std::shared_ptr<SurveyRewardData>>(&parameters[0])) return *shared;
    if (const auto* value = std::any_cast<SurveyRewardData>(&parameters[0])) return std::make_shared<SurveyRewardData>(*value);
    return nullptr;
}

// The stored type must be exactly T: a bare lambda passed as the grant is not a
// std::function<void()>, so it reads as an empty function. An index past the end gives the same
// default.
template <class T>
T Parameter(const OmbrelUI::ViewParameters& parameters, std::size_t i) {
    if (i >= parameters.size()) return T();
    const auto* value = std::any_cast<T>(&parameters[i]);
    return value ? *value : T();
}
}  // namespace

void SurveyRewardView::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<SurveyRewardView>(className, "chestOpenAnimationDelay", &SurveyRewardView::chestOpenAnimationDelay);
}

SurveyRewardView::SurveyRewardView() {
    // The name registered here must equal the methodName that FillInParts gives the claim button,
    // hence the shared constant.
    OnMessage<OmbrelUI::UIEvent>(kClaimMethod, [this](const OmbrelUI::UIEvent&) { Claim(); });
}

void SurveyRewardView::Awake() {
    UIView::Awake();
    FillInParts();
}

// Runs from Awake and again from ViewLoad. Only unset references are looked up, so the second run
// keeps what is already there.
void SurveyRewardView::FillInParts() {
    if (!ClaimButton) ClaimButton = ChildComponent<OmbrelUI::InstantiatorBase>(*this, "ClaimButton");
    if (!ClaimButtonDisabled) ClaimButtonDisabled = ChildComponent<OmbrelUI::InstantiatorBase>(*this, "ClaimButtonDisabled");
    if (!presentSpine) presentSpine = ChildComponent<effects::SkeletonAnimation>(*this, "Chest");
    if (!rewardGrid) rewardGrid = ChildComponent<rewards::SagaRewardGrid>(*this, "RewardGrid");
    if (rewardGrid && !rewardGrid->itemArea) rewardGrid->itemArea = ChildComponent<OmbrelUI::UIGridLayout>(*this, "RewardGrid/ItemArea");
    if (!label) label = ChildComponent<OmbrelUI::UILabel>(*this, "Label");
    // A claim button that already has a receiver keeps it and its method name.
    if (engine::GameObject* claim = ClaimButton ? ClaimButton->GetInstance() : nullptr)
        if (auto* button = claim->GetComponentInChildren<OmbrelUI::UIButton>(true); button && !button->receiver) {
            button->receiver = gameObject();
            button->methodName = kClaimMethod;
        }
    if (engine::GameObject* disabled = ClaimButtonDisabled ? ClaimButtonDisabled->GetInstance() : nullptr)
        if (auto* button = disabled->GetComponentInChildren<OmbrelUI::UIButton>(true)) button->SetEnabled(false);
}

void SurveyRewardView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    FillInParts();
    claim.Reset(ClaimButton ? ClaimButton->gameObject() : nullptr, ClaimButtonDisabled ? ClaimButtonDisabled->gameObject() : nullptr);
    rewardConfig = RewardParameter(parameters);
    grant = Parameter<std::function<void()>>(parameters, 1);
    sounds = Parameter<std::shared_ptr<ISurveySounds>>(parameters, 2);

    if (label) label->SetText(Localization::L::Get(rewardConfig ? rewardConfig->Text : std::string()));
    if (sounds) sounds->PlayRewardChestOpen();
    if (presentSpine && presentSpine->AnimationState()) presentSpine->AnimationState()->SetAnimation(0, kIdleAnimation, true);
    if (rewardGrid) {
        rewardGrid->Clear();
        std::vector<economy::ItemAmount> items;
        // Without a config the list stays empty, and the grid is initialised with no items.
        if (rewardConfig)
            for (const game::ItemAmount& item : rewardConfig->Items) items.push_back({item.ItemId, item.Amount});
        if (rewardGrid->itemArea) rewardGrid->Initialize(items, true);
        // Hidden only after it has been filled; Opening turns it back on once the chest has had
        // its delay.
        rewardGrid->gameObject()->SetActive(false);
    }
}

void SurveyRewardView::Claim() {
    claim.Start([this] { return Opening(); });
}

Fibers::Coroutine SurveyRewardView::Opening() {
    // Comes before the first yield, so closing the view during the animation cuts the show short
    // but not the grant.
    if (grant) grant();
    engine::AnimationState* chest = presentSpine ? presentSpine->AnimationState() : nullptr;
    if (chest) chest->SetAnimation(0, kOpeningAnimation, false);
    {
        Fibers::Coroutine wait = Fibers::FiberHelper::Wait(chestOpenAnimationDelay);
        co_yield std::move(wait);
    }
    // Queued on track 0 rather than set, so the loop follows the opening clip instead of cutting
    // it off when the clip outlasts the delay.
    if (chest) chest->AddAnimation(0, kOpenAnimation, true, 0.0f);
    if (rewardGrid) {
        rewardGrid->gameObject()->SetActive(true);
        Fibers::Coroutine reveal = rewardGrid->Animate(false, true);
        co_yield std::move(reveal);
    }
}

// Opening has no step that closes the view; the claim is handed the view here.
void SurveyRewardView::Update() { claim.Update(*this); }

void SurveyRewardView::ViewWillDisappear() { claim.Stop(); }

}  // namespace VantrelModules::Survey
