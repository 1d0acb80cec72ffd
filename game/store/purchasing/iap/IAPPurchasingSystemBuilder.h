// The real-money module of the pipeline: registers the handler of IAPPurchase and its price source,
// and the observer that delivers purchases the store reports outside a running purchase.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/store/purchasing/iap/IAPPurchaseHandler.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Purchasing {

struct IAPPurchasingSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.IAPPurchasingSystem";
    std::shared_ptr<ICompletedDeferredPurchases> CompletedDeferredPurchases;
    // Not a build result: the records of purchases still to be delivered.
    std::shared_ptr<PersistedPendingDeferredIapPurchases> pendingPurchases;
};

class IAPPurchasingSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<IAPPurchasingSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.IAPPurchasingSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    IAPPurchasingSystemBuilder(std::shared_ptr<IPurchaseHandlersRegistry> handlers, std::shared_ptr<IPurchasePriceFormatter> priceFormatter,
                               std::shared_ptr<IAP::IProducts> products, std::shared_ptr<IAP::IPurchaseFlowFactory> purchaseFlowFactory,
                               std::shared_ptr<IAP::IDeferredPurchaseNotifier> deferredPurchaseNotifier,
                               std::shared_ptr<GameItems::ISupportedGameItemsRegistry> items, std::shared_ptr<IAnalyticsReporter> reporter,
                               std::shared_ptr<IAP::IPurchaseSettlement> settlement);
    // std::invalid_argument without one of them.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<IPurchaseHandlersRegistry> handlers_;
    std::shared_ptr<IPurchasePriceFormatter> priceFormatter_;
    std::shared_ptr<IAP::IProducts> products_;
    std::shared_ptr<IAP::IPurchaseFlowFactory> flows_;
    std::shared_ptr<IAP::IDeferredPurchaseNotifier> deferredNotifier_;
    std::shared_ptr<GameItems::ISupportedGameItemsRegistry> items_;
    std::shared_ptr<IAnalyticsReporter> reporter_;
    std::shared_ptr<IAP::IPurchaseSettlement> settlement_;
};

// The module's records, system and builder.
void RegisterIAPPurchasingTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Purchasing
