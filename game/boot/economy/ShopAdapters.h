// The shop behind the game's boot: the hand-built coin purchasing over the shop screen's provider,
// the beehive's shop-item lookup, and a count of the shop's purchases for the headless commands.
#pragma once

#include "engine/scene/Event.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/powers/beehive/BeehivePorts.h"
#include "game/store/purchasing/PurchaseHandlers.h"
#include "game/store/purchasing/ShopAnalytics.h"
#include "game/store/purchasing/coins/CoinPurchasing.h"
#include "game/store/shop/views/ShopViews.h"
#include "services/analytics/events/EventDecorators.h"
#include "services/economy/ports/IShopManager.h"

#include <memory>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class IUIViewManager;
}

namespace Fablewick::Economy {

// The game's coin purchase provider: the shop screen opens when a purchase lacks coins.
using CoinPurchaseProvider = storeviews::CoinPurchaseProvider;

// Registers the coin handler and price source with the composed pipeline, the provider in the
// manager repository under ICoinPurchaseProvider. std::invalid_argument without the registry, the
// formatter or the inventory.
std::shared_ptr<CoinPurchaseProvider> BuildCoinPurchasing(std::shared_ptr<VantrelModules::Purchasing::IPurchaseHandlersRegistry> handlers,
                                                          std::shared_ptr<VantrelModules::Purchasing::IPurchasePriceFormatter> formatter,
                                                          std::shared_ptr<VantrelModules::Inventory::IInventoryService> inventory,
                                                          std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics);

// The beehive's refill over the catalogue: the item's lookup, and the power-purchase view
// (BuyCatPowerView) shown through the view manager, whose closing tells whether it was bought.
class BeehiveShop final : public powers::IBeehiveShop {
public:
    // std::invalid_argument without the catalogue. Without a view manager, or for an item the
    // catalogue lacks, the view closes at once without a purchase.
    explicit BeehiveShop(std::shared_ptr<economy::IShopManager> shopManager, OmbrelUI::IUIViewManager* viewManager = nullptr);
    // The catalogue's identifier of the item; empty for one it lacks.
    std::string GetShopItem(const powers::ShopItemIdentifier& id) override;
    void ShowBuyPowerView(const std::string& shopItem, bool tutorial, std::function<void(bool bought)> closed) override;

private:
    std::shared_ptr<economy::IShopManager> shopManager_;
    OmbrelUI::IUIViewManager* viewManager_;
};

// Counts the shop's purchases as their events are logged.
class ShopPurchaseCounter final : public VantrelModules::Analytics::IEventDecoratorOf<VantrelModules::Purchasing::ShopPurchaseEvent> {
public:
    void Decorate(VantrelModules::Purchasing::ShopPurchaseEvent& eventObject) override;
    int started = 0;
    int completed = 0;
};

}  // namespace Fablewick::Economy
