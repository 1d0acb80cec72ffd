/*
 * Wires the purchase pipeline together and describes its classes to the reflection registry. Build
 * creates the reporter and the handler registry first, because the shop takes both in its
 * constructor. The finished system exposes the same objects the shop works with, so other modules
 * extend the pipeline through it.
 */
#include "game/store/purchasing/PurchasingSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/store/purchasing/coins/CoinPurchasing.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::Purchasing {

std::shared_ptr<VantrelModules::Foundation::ISystem> PurchasingSystemBuilder::Build() {
    // Throws when the analytics are null; null game items are caught later, by the Shop
    // constructor.
    auto reporter = std::make_shared<AnalyticsReporter>(analytics_);
    auto handlers = std::make_shared<PurchaseHandlersRegistry>();
    handlers->RegisterPurchaseHandler(std::make_shared<FreePurchaseHandler>());
    auto system = std::make_shared<PurchasingSystem>();
    // Shop and system share one handler registry, so a handler added through the system after
    // Build is found by the next purchase of its kind.
    system->shop = std::make_shared<Shop>(handlers, items_, reporter);
    // Starts without sources: until one is registered for a kind, its price reads as "" or 0.
    system->purchasePriceFormatter = std::make_shared<PurchasePriceFormatter>();
    system->purchaseHandlersRegistry = handlers;
    system->analyticsReporter = reporter;
    return system;
}

void PurchasingSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<Shop>().Implements<IShop>();
    registry.Class<PurchaseHandlersRegistry>().Implements<IPurchaseHandlersRegistry>();
    registry.Class<PurchasePriceFormatter>().Implements<IPurchasePriceFormatter>();
    registry.Class<AnalyticsReporter>().Implements<IAnalyticsReporter>();
    registry.Class<PurchasingSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("shop", &PurchasingSystem::shop)
        .Field("purchasePriceFormatter", &PurchasingSystem::purchasePriceFormatter)
        .Field("purchaseHandlersRegistry", &PurchasingSystem::purchaseHandlersRegistry)
        .Field("analyticsReporter", &PurchasingSystem::analyticsReporter);
    // These types must match the builder's constructor, in the same order.
    VantrelModules::Foundation::RegisterSystemBuilder<PurchasingSystemBuilder>(registry)
        .Constructor<std::shared_ptr<GameItems::ISupportedGameItemsRegistry>, std::shared_ptr<Analytics::IAnalytics>>();
}

void RegisterPurchasingTypes(core::reflection::Registry& registry) {
    DescribeShopEvents(registry);
    PurchasingSystemBuilder::Describe(registry);
    CoinPurchasingSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Purchasing
