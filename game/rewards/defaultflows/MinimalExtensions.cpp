/*
 * Carries out the reward flows' visual steps by switching scene objects on and off, with no motion
 * of its own. SetupVisualGifts has to run first, since it fills the list of handles that the
 * appear and disappear steps walk. Those steps yield each gift's own coroutine in turn.
 */
#include "game/rewards/defaultflows/MinimalExtensions.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace VantrelModules::DefaultRewardFlows {

void MinimalGiftRewardsViewExtension::Show(std::string_view path, bool shown) {
    // A template without this part is accepted: nothing happens.
    if (engine::Transform* part = transform()->Find(path)) part->gameObject()->SetActive(shown);
}

void MinimalGiftRewardsViewExtension::SetupVisualGifts(const std::vector<IVisualGift*>& visualGifts, GiftRewardTier giftRewardTier) {
    gifts.clear();
    for (IVisualGift* gift : visualGifts) {
        if (!gift) continue;
        gift->Init(giftRewardTier);
        // A gift of another kind is still initialised, but is not kept, so the steps below pass it
        // over.
        if (auto* basic = dynamic_cast<BasicVisualGift*>(gift)) gifts.emplace_back(basic);
    }
}

Fibers::Coroutine MinimalGiftRewardsViewExtension::AnimateGiftsAppear() {
    // The gifts are held by handle: one gone is skipped.
    std::vector<engine::Ref<BasicVisualGift>> shown = gifts;
    for (const engine::Ref<BasicVisualGift>& gift : shown) {
        if (!gift) continue;
        Fibers::Coroutine appear = gift->Appear();
        co_yield std::move(appear);
    }
}

Fibers::Coroutine MinimalGiftRewardsViewExtension::AnimateGiftsDisappear(IVisualGift* giftToExclude) {
    // With gifts A, B and C and B excluded, A and C leave; a null exclusion makes all of them
    // leave.
    std::vector<engine::Ref<BasicVisualGift>> leaving;
    for (const engine::Ref<BasicVisualGift>& gift : gifts)
        if (gift && static_cast<IVisualGift*>(gift.Get()) != giftToExclude) leaving.push_back(gift);
    for (const engine::Ref<BasicVisualGift>& gift : leaving) {
        // Checked again because a gift can be destroyed while an earlier one is leaving.
        if (!gift) continue;
        Fibers::Coroutine gone = gift->Disappear();
        co_yield std::move(gone);
    }
}

Fibers::Coroutine MinimalVisualGiftExtension::Appear() {
    // Undoes the deactivation done by Init. This is a plain function, so the object is active as
    // soon as it is called, before the returned coroutine runs.
    gameObject()->SetActive(true);
    return NoVisualStep();
}

void MinimalInventoryItemsViewExtension::HideRewardGrid(engine::GameObject* rewardGridContainer) {
    if (rewardGridContainer) rewardGridContainer->SetActive(false);
}

Fibers::Coroutine MinimalInventoryItemsViewExtension::AnimateInventoryItemsIn(engine::GameObject* rewardGridContainer) {
    // Reverses HideRewardGrid, also at the call itself.
    if (rewardGridContainer) rewardGridContainer->SetActive(true);
    return NoVisualStep();
}

void RegisterMinimalExtensions(engine::ComponentRegistry& registry) {
    registry.Register<MinimalGiftRewardsViewExtension>(std::string(MinimalGiftRewardsViewExtension::ClassName));
    registry.Register<MinimalVisualGiftExtension>(std::string(MinimalVisualGiftExtension::ClassName));
    registry.Register<MinimalInventoryItemsViewExtension>(std::string(MinimalInventoryItemsViewExtension::ClassName));
}

}  // namespace VantrelModules::DefaultRewardFlows
