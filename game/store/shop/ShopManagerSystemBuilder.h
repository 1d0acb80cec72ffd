// Stand-in until the shop manager is built (the store, offers, economy and lives: subsystem 14).
// The shop sells the in-level offers' items for coins, paid from the inventory (tagged with the purchase's analytics tag): a continue
// and a special continue for 900, the quick refill for nothing, the continue after death with its
// booster for 900. A purchase the player cannot pay for fails.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/economy/ports/StandInShop.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Shop {

class CoinShop final : public economy::StandInShop {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Shop.CoinShop";
    static constexpr int kContinuePrice = 900;

    // The offers' items at their prices. std::invalid_argument without the inventory.
    explicit CoinShop(std::shared_ptr<economy::IInventoryManager> inventory);

    Fibers::Coroutine TryPurchaseWithCoinsAnimation(std::shared_ptr<const economy::ShopItem> item, std::string analyticsTag,
                                                   Fibers::EnumeratorResult<economy::PurchaseResult> result,
                                                   engine::GameObject* context) override;

private:
    static Fibers::Coroutine Pay(CoinShop* self, Fibers::Coroutine purchase, std::shared_ptr<const economy::ShopItem> item,
                                 std::string analyticsTag, Fibers::EnumeratorResult<economy::PurchaseResult> result);

    std::shared_ptr<economy::IInventoryManager> inventory_;
};

struct ShopManagerSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Shop.ShopManagerSystem";
    std::shared_ptr<economy::IShopManager> shopManager;
    std::shared_ptr<economy::IShopSystemHelper> shopSystemHelper;
};

class ShopManagerSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<ShopManagerSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Shop.ShopManagerSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    explicit ShopManagerSystemBuilder(std::shared_ptr<economy::IInventoryManager> inventory) : inventory_(std::move(inventory)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
};

// The shop's and the in-app store's stand-ins, systems and builders.
void RegisterStoreShopTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Shop
