/*
 * Presents the endless offer's rewards and wires its screens from the run's services.
 * MakeEndlessOfferScreens bundles those services, with a reward flow over
 * EndlessOfferRewardsOnScreen; a claimed reward then goes from Quick or Chest into a file-local
 * coroutine, which puts the items in a transaction on the visual inventory and yields the reward
 * flow that shows it. The flows manager is looked up by that coroutine for each reward, not when
 * the screens are made.
 */
#include "game/boot/economy/EndlessOfferAdapters.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/core/InventoryDisplayHelper.h"
#include "game/rewards/flows/SagaRewardFlowsManager.h"
#include "game/rewards/transactions/InventoryTransaction.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace Fablewick::Economy {

std::shared_ptr<VantrelModules::EndlessOffer::EndlessOfferSystem> BuildEndlessOffer(
    VantrelModules::EndlessOffer::EndlessOfferSystemBuilder::Services services) {
    return VantrelModules::EndlessOffer::EndlessOfferSystemBuilder(std::move(services)).Build();
}

namespace {

constexpr const char* kRewardTag = "EndlessOffer";

// A free function with by-value parameters: the coroutine's frame owns all it uses, so it does not
// depend on the presenter that started it staying alive.
Fibers::Coroutine QuickOnScreen(std::shared_ptr<rewards::IVisualInventory> visualInventory, economy::ItemAmount item, engine::Vector3 from) {
    std::shared_ptr<VantrelModules::Rewards::SagaRewardFlowsManager> flows = VantrelModules::Rewards::SagaRewardFlowsManager::Instance();
    if (!flows || !visualInventory) co_return;
    auto transaction = std::make_shared<VantrelModules::Rewards::VisualInventoryDeltaValuesTransaction>(visualInventory);
    transaction->Add(item, kRewardTag);
    Fibers::Coroutine quick = flows->RunQuickReward(std::move(transaction), from);
    // Yielded rather than dropped: the flow's coroutine is passed on to whatever runs this one.
    co_yield std::move(quick);
}

Fibers::Coroutine ChestOnScreen(std::shared_ptr<rewards::IVisualInventory> visualInventory, std::vector<economy::ItemAmount> items, std::string title,
                                std::string text, std::int32_t tier) {
    std::shared_ptr<VantrelModules::Rewards::SagaRewardFlowsManager> flows = VantrelModules::Rewards::SagaRewardFlowsManager::Instance();
    if (!flows || !visualInventory) co_return;
    auto transaction = std::make_shared<VantrelModules::Rewards::VisualInventoryDeltaValuesTransaction>(visualInventory);
    // All items go into one transaction, so three items still open one chest, where Quick makes a
    // transaction for its single item.
    transaction->Add(items, kRewardTag);
    // The tier crosses as a plain number and must be one of GiftRewardTier's values.
    Fibers::Coroutine chest = flows->GiveChest(std::move(transaction), std::move(title), std::move(text), false, static_cast<rewards::GiftRewardTier>(tier),
                                               kRewardTag);
    co_yield std::move(chest);
}

}  // namespace

Fibers::Coroutine EndlessOfferRewardsOnScreen::Quick(economy::ItemAmount item, engine::Vector3 from) {
    return QuickOnScreen(visualInventory, std::move(item), from);
}

Fibers::Coroutine EndlessOfferRewardsOnScreen::Chest(std::vector<economy::ItemAmount> items, std::string title, std::string text, std::int32_t tier) {
    return ChestOnScreen(visualInventory, std::move(items), std::move(title), std::move(text), tier);
}

void UICameraInput::SetUIInput(bool enabled) {
    if (enabled)
        OmbrelUI::UICamera::EnableInput();
    else
        OmbrelUI::UICamera::DisableInput();
}

std::shared_ptr<VantrelModules::EndlessOffer::EndlessOfferScreens> MakeEndlessOfferScreens(
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation, std::shared_ptr<economy::IInventoryManager> inventory,
    std::shared_ptr<rewards::IVisualInventory> visualInventory, const std::string& dataPath) {
    namespace EO = VantrelModules::EndlessOffer;
    auto services = std::make_shared<EO::EndlessOfferScreenServices>();
    services->viewPresentation = std::move(presentation);
    // Without an inventory displayHelper stays empty; nothing is thrown here.
    if (inventory) services->displayHelper = std::make_shared<VantrelModules::Inventory::InventoryDisplayHelper>(std::move(inventory));
    // A null visual inventory is accepted: Quick and Chest then end at once.
    services->rewardFlow = std::make_shared<EO::EndlessOfferRewardFlow>(std::make_shared<EndlessOfferRewardsOnScreen>(std::move(visualInventory)));
    services->input = std::make_shared<UICameraInput>();
    // Read here, once, so the chest setup under dataPath must be in place when the screens are
    // made.
    services->chestSetup = EO::LoadChestSetup(dataPath);
    return std::make_shared<EO::EndlessOfferScreens>(std::move(services));
}

void BuildEndlessOfferButton(VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry& registry,
                             const VantrelModules::EndlessOffer::EndlessOfferSystem& system) {
    VantrelModules::EndlessOffer::BuildEndlessOfferSideMapButton(registry, system, std::make_shared<VantrelModules::EndlessOffer::EndlessOfferButtonTemplate>());
}

}  // namespace Fablewick::Economy
