/*
 * Connects the bubble's scene objects with listeners that react to its events. Initialize stores
 * the offer's data, picks the icon and hides the bubble; StartSequenceIfPossible then reads that
 * data and starts the fiber that waits, plays the entry and raises the visible event. A press
 * arrives as a message and leaves as an event, and the reward flight is handed to the animator.
 * The component decides nothing about ads or boosters itself.
 */
#include "game/ads/views/InLevelAdsViewComponent.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ads/views/InLevelAdsRewardAnimator.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace Fablewick::Ads {

void InLevelAdsViewComponent::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "waitDuration", &InLevelAdsViewComponent::waitDuration);
}

InLevelAdsViewComponent::InLevelAdsViewComponent() {
    OnMessage("ButtonClicked", [this] { ButtonClicked(); });
}

// The running sequence uses this object between frames, so it must end before the members go.
InLevelAdsViewComponent::~InLevelAdsViewComponent() { showButtonFiber.Terminate(); }

void InLevelAdsViewComponent::Awake() {
    engine::Transform* own = transform();
    if (!buttonCollider)
        if (engine::Transform* area = own->Find("PressArea")) buttonCollider = area->gameObject();
    // The template cannot name its own object as the button's receiver.
    if (buttonCollider)
        if (auto* button = buttonCollider->GetComponent<OmbrelUI::UIButton>(); button && !button->receiver) button->receiver = gameObject();
    if (!inLevelAdsRewardAnimator) inLevelAdsRewardAnimator = gameObject()->GetComponent<InLevelAdsRewardAnimator>();
    if (!giftAnimation)
        if (engine::Transform* gift = own->Find("Bubble/Gift")) giftAnimation = gift->gameObject()->GetComponent<effects::SkeletonAnimation>();
    if (!rewardSprite)
        if (engine::Transform* picture = own->Find("Bubble/Reward")) rewardSprite = picture->gameObject()->GetComponent<OmbrelUI::UISprite>();
    // The animator finds its own parts in its Awake, which may come after this one.
    widgets::LifecycleBroadcaster::Awake();
}

void InLevelAdsViewComponent::Initialize(const RewardedAdInitialization& data,
                                         const std::function<std::string(const std::string&)>& boosterPicture) {
    // Kept because StartSequenceIfPossible and AnimateReward read it later.
    adInitialization = data;
    // The press area may still be off from an earlier DisableButtonCollider call.
    EnableButtonCollider();
    // Without ads to show, the icons stay as they are; the bubble is still moved back and hidden
    // below.
    if (data.canShowAds) {
        if (data.showGiftIcon) SetGiftIcon();
        else SetRewardIcon(data.reward && boosterPicture ? boosterPicture(data.reward->ItemId) : std::string());
    }
    MoveRewardToDisabledLocation();
    // The animator's AnimateShowButton switches the bubble on again, so it stays hidden through
    // the wait.
    if (inLevelAdsRewardAnimator && inLevelAdsRewardAnimator->bubblePivot) inLevelAdsRewardAnimator->bubblePivot->gameObject()->SetActive(false);
}

void InLevelAdsViewComponent::StartSequenceIfPossible() {
    // Relies on the data from Initialize, which therefore has to be called first.
    if (adInitialization.canShowAds) showButtonFiber.Start(ShowSequence());
}

Fibers::Coroutine InLevelAdsViewComponent::ShowSequence() {
    // waitDuration is 3 seconds unless the template sets another value.
    co_yield Fibers::FiberHelper::Wait(waitDuration);
    if (inLevelAdsRewardAnimator) co_yield inLevelAdsRewardAnimator->AnimateShowButton();
    // Raised after the entry has finished. Without an animator it comes straight after the wait,
    // so listeners are still told.
    boosterIsVisible_();
}

void InLevelAdsViewComponent::ButtonClicked() { buttonClicked_(); }

// Without an animator this ends at once, so a caller waiting for it carries on without a flight.
Fibers::Coroutine InLevelAdsViewComponent::AnimateReward() {
    if (inLevelAdsRewardAnimator) co_yield inLevelAdsRewardAnimator->AnimateBooster(adInitialization.showGiftIcon);
}

// Only passes the item's id and amount on to the listeners; nothing is granted here.
void InLevelAdsViewComponent::ActivateBooster(const game::ItemAmount& itemAmount) { boosterActivated_(itemAmount.ItemId, itemAmount.Amount); }

void InLevelAdsViewComponent::EnableButtonCollider() {
    if (buttonCollider) buttonCollider->SetActive(true);
}

void InLevelAdsViewComponent::DisableButtonCollider() {
    if (buttonCollider) buttonCollider->SetActive(false);
}

// Reads the object's own flag, so the answer can be true while a parent is inactive.
bool InLevelAdsViewComponent::PressAreaShown() const { return buttonCollider && buttonCollider->activeSelf(); }

// Gift and reward picture exclude each other: each setter switches its own icon on and the other
// off.
void InLevelAdsViewComponent::SetGiftIcon() {
    if (giftAnimation) giftAnimation->gameObject()->SetActive(true);
    if (rewardSprite) rewardSprite->gameObject()->SetActive(false);
}

void InLevelAdsViewComponent::SetRewardIcon(const std::string& spriteName) {
    if (giftAnimation) giftAnimation->gameObject()->SetActive(false);
    if (!rewardSprite) return;
    rewardSprite->gameObject()->SetActive(true);
    // An empty name keeps the sprite that is already set, and the picture is shown all the same.
    if (!spriteName.empty()) rewardSprite->SetSpriteName(spriteName);
}

void InLevelAdsViewComponent::MoveRewardToDisabledLocation() {
    if (inLevelAdsRewardAnimator) inLevelAdsRewardAnimator->ResetRewardLocation();
}

// Ends the sequence while the component still exists, so a pending wait can no longer raise the
// visible event.
void InLevelAdsViewComponent::Teardown() { showButtonFiber.Terminate(); }

void RegisterInLevelAdsComponents(engine::ComponentRegistry& registry) {
    registry.Describe<InLevelAdsRewardAnimator>();
    registry.Describe<InLevelAdsViewComponent>();
}

}  // namespace Fablewick::Ads
