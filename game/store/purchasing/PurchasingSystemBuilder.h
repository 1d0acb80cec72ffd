// The purchase pipeline's module: the shop, the handler and price registries (free purchases
// registered) and the shop's analytics reporter, for the other modules to build on.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/store/purchasing/Shop.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Purchasing {

struct PurchasingSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.PurchasingSystem";
    std::shared_ptr<IShop> shop;
    std::shared_ptr<IPurchasePriceFormatter> purchasePriceFormatter;
    std::shared_ptr<IPurchaseHandlersRegistry> purchaseHandlersRegistry;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
};

class PurchasingSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<PurchasingSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.PurchasingSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    PurchasingSystemBuilder(std::shared_ptr<GameItems::ISupportedGameItemsRegistry> items, std::shared_ptr<Analytics::IAnalytics> analytics)
        : items_(std::move(items)), analytics_(std::move(analytics)) {}
    // std::invalid_argument without the game items or the analytics.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<GameItems::ISupportedGameItemsRegistry> items_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

// The pipeline's and the coin module's classes and events.
void RegisterPurchasingTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Purchasing
