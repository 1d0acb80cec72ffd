// The shop behind the game's boot: the coin provider that stands for the shop screen until the
// screen is built, the hand-built coin purchasing, the beehive's shop-item lookup, and a count of
// the shop's purchases for the headless commands.
#pragma once

#include "engine/scene/Event.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/powers/beehive/BeehivePorts.h"
#include "game/store/purchasing/PurchaseHandlers.h"
#include "game/store/purchasing/ShopAnalytics.h"
#include "game/store/purchasing/coins/CoinPurchasing.h"
#include "services/analytics/events/EventDecorators.h"
#include "services/economy/ports/IShopManager.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Fablewick::Economy {

// Stands for the shop screen: each time a purchase lacks coins it records the coins needed,
// raises ShopScreenShown (whose listeners may add coins, as a player buying a pack would) and ends
// in the same step, as a screen the player closes at once.
class CoinPurchaseProvider final : public VantrelModules::Purchasing::ICoinPurchaseProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Economy.CoinPurchaseProvider";
    Fibers::Coroutine TryGetMoreCoins(std::shared_ptr<const VantrelModules::Purchasing::CoinPurchase> purchase) override;

    // The coin price of the last purchase that asked; 0 before any.
    int CoinsNeeded() const { return coinsNeeded_; }
    // The coins needed, once per shop screen shown.
    const std::vector<int>& ScreensShown() const { return screensShown_; }
    engine::EventView<int> ShopScreenShown() { return shown_; }

private:
    int coinsNeeded_ = 0;
    std::vector<int> screensShown_;
    engine::Event<int> shown_;
};

// Registers the coin handler and price source with the composed pipeline, the provider in the
// manager repository under ICoinPurchaseProvider. std::invalid_argument without the registry, the
// formatter or the inventory.
std::shared_ptr<CoinPurchaseProvider> BuildCoinPurchasing(std::shared_ptr<VantrelModules::Purchasing::IPurchaseHandlersRegistry> handlers,
                                                          std::shared_ptr<VantrelModules::Purchasing::IPurchasePriceFormatter> formatter,
                                                          std::shared_ptr<VantrelModules::Inventory::IInventoryService> inventory,
                                                          std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics);

// The beehive's refill lookup over the catalogue; its buy-power view belongs to the level screens,
// so until they come the view closes at once without a purchase.
class BeehiveShop final : public powers::IBeehiveShop {
public:
    // std::invalid_argument without the catalogue.
    explicit BeehiveShop(std::shared_ptr<economy::IShopManager> shopManager);
    // The catalogue's identifier of the item; empty for one it lacks.
    std::string GetShopItem(const powers::ShopItemIdentifier& id) override;
    void ShowBuyPowerView(const std::string& shopItem, bool tutorial, std::function<void(bool bought)> closed) override;

private:
    std::shared_ptr<economy::IShopManager> shopManager_;
};

// Counts the shop's purchases as their events are logged.
class ShopPurchaseCounter final : public VantrelModules::Analytics::IEventDecoratorOf<VantrelModules::Purchasing::ShopPurchaseEvent> {
public:
    void Decorate(VantrelModules::Purchasing::ShopPurchaseEvent& eventObject) override;
    int started = 0;
    int completed = 0;
};

}  // namespace Fablewick::Economy
