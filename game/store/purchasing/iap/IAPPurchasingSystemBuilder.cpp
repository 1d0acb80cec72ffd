/*
 * Puts the real-money module together from the services it is given. Build checks them, opens the
 * pending and the completed list, and registers the handler, the deferred observer and the price
 * source with their registries. The lists are shared: what the handler records as pending is what
 * the observer later delivers, and the returned system holds both. Describe and
 * RegisterIAPPurchasingTypes give the reflection registry the types this needs.
 */
#include "game/store/purchasing/iap/IAPPurchasingSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

#include <stdexcept>

namespace VantrelModules::Purchasing {

// Stores the services without checking them, so a missing one shows up in Build and not here.
IAPPurchasingSystemBuilder::IAPPurchasingSystemBuilder(std::shared_ptr<IPurchaseHandlersRegistry> handlers,
                                                       std::shared_ptr<IPurchasePriceFormatter> priceFormatter, std::shared_ptr<IAP::IProducts> products,
                                                       std::shared_ptr<IAP::IPurchaseFlowFactory> purchaseFlowFactory,
                                                       std::shared_ptr<IAP::IDeferredPurchaseNotifier> deferredPurchaseNotifier,
                                                       std::shared_ptr<GameItems::ISupportedGameItemsRegistry> items,
                                                       std::shared_ptr<IAnalyticsReporter> reporter, std::shared_ptr<IAP::IPurchaseSettlement> settlement)
    : handlers_(std::move(handlers)),
      priceFormatter_(std::move(priceFormatter)),
      products_(std::move(products)),
      flows_(std::move(purchaseFlowFactory)),
      deferredNotifier_(std::move(deferredPurchaseNotifier)),
      items_(std::move(items)),
      reporter_(std::move(reporter)),
      settlement_(std::move(settlement)) {}

std::shared_ptr<VantrelModules::Foundation::ISystem> IAPPurchasingSystemBuilder::Build() {
    // Checked before the first registration, so a missing service leaves no half-registered module
    // behind.
    if (!handlers_ || !priceFormatter_ || !products_ || !flows_ || !deferredNotifier_ || !items_ || !reporter_ || !settlement_)
        throw std::invalid_argument("IAPPurchasingSystemBuilder needs the handlers, the price formatter, the products, the purchase flows, "
                                    "the deferred notifier, the game items, the reporter and the settlement");
    // The handler, the observer and the system must share this one list. Each list object keeps
    // its own records in memory and rewrites the whole stored value on a change, so a second
    // object on the same key would overwrite the first one's records.
    auto pending = std::make_shared<PersistedPendingDeferredIapPurchases>(SignedPurchasesStorage(SerializablePurchases::kPendingKey));
    auto completed = std::make_shared<PersistedCompletedDeferredPurchases>(SignedPurchasesStorage(SerializablePurchases::kCompletedKey));
    handlers_->RegisterPurchaseHandler(std::make_shared<IAPPurchaseHandler>(products_, flows_, pending, settlement_));
    // The pending list has been loaded by now, so the observer can match reports to records left
    // from an earlier run.
    deferredNotifier_->Register(std::make_shared<DeferredIapPurchases>(pending, completed, items_, reporter_));
    priceFormatter_->RegisterPriceFormatter(std::make_shared<IAPPurchasePriceFormatterSource>(products_));
    auto system = std::make_shared<IAPPurchasingSystem>();
    system->CompletedDeferredPurchases = completed;
    system->pendingPurchases = pending;
    return system;
}

void IAPPurchasingSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<ICompletedDeferredPurchases>();
    // pendingPurchases is left out of the description, so reflection shows just the completed
    // list.
    registry.Class<IAPPurchasingSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("CompletedDeferredPurchases", &IAPPurchasingSystem::CompletedDeferredPurchases);
    VantrelModules::Foundation::RegisterSystemBuilder<IAPPurchasingSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IPurchaseHandlersRegistry>, std::shared_ptr<IPurchasePriceFormatter>, std::shared_ptr<IAP::IProducts>,
                     std::shared_ptr<IAP::IPurchaseFlowFactory>, std::shared_ptr<IAP::IDeferredPurchaseNotifier>,
                     std::shared_ptr<GameItems::ISupportedGameItemsRegistry>, std::shared_ptr<IAnalyticsReporter>,
                     std::shared_ptr<IAP::IPurchaseSettlement>>();
}

void RegisterIAPPurchasingTypes(core::reflection::Registry& registry) {
    DescribeSerializablePurchases(registry);
    IAPPurchasingSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Purchasing
