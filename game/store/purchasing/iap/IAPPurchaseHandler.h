// Real-money purchases in the pipeline: the handler that writes a pending record before the player
// pays and turns the store's status into the pipeline's result, the observer that delivers the
// purchases the store reports outside a running purchase, and the price source.
#pragma once

#include "game/store/iap/store/StoreInterfaces.h"
#include "game/store/purchasing/PurchaseHandlers.h"
#include "game/store/purchasing/ShopAnalytics.h"
#include "game/store/purchasing/iap/SerializablePurchases.h"

#include <memory>
#include <string>
#include <string_view>

namespace VantrelModules::Purchasing {

namespace IAP = VantrelModules::InAppPurchase;

// The app's identifier prefix followed by the purchase's identifier; an empty one stays empty.
std::string FullIAPIdentifier(const IAPPurchase& purchase);

class IAPPurchaseHandler final : public IPurchaseHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.IAPPurchaseHandler";
    // std::invalid_argument without one of them.
    IAPPurchaseHandler(std::shared_ptr<IAP::IProducts> products, std::shared_ptr<IAP::IPurchaseFlowFactory> purchaseFlowFactory,
                       std::shared_ptr<IPersistedPendingIapPurchases> pendingPurchases, std::shared_ptr<IAP::IPurchaseSettlement> settlement);
    std::type_index PurchaseType() const override { return typeid(IAPPurchase); }
    // A success removes its record and settles the purchase only once the shop stored the items; a
    // status that is not final answers failed and keeps the record for the deferred path.
    Fibers::Coroutine Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, std::string analyticsTag,
                               Fibers::EnumeratorResult<CompletedPurchaseResult> result) override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<IAP::IProducts> products, std::shared_ptr<IAP::IPurchaseFlowFactory> flows,
                                 std::shared_ptr<IPersistedPendingIapPurchases> pending, std::shared_ptr<IAP::IPurchaseSettlement> settlement,
                                 std::shared_ptr<const Purchasing::Purchase> purchase, std::string analyticsTag,
                                 Fibers::EnumeratorResult<CompletedPurchaseResult> result);

    std::shared_ptr<IAP::IProducts> products_;
    std::shared_ptr<IAP::IPurchaseFlowFactory> flows_;
    std::shared_ptr<IPersistedPendingIapPurchases> pending_;
    std::shared_ptr<IAP::IPurchaseSettlement> settlement_;
};

class DeferredIapPurchases final : public IAP::IDeferredPurchaseObserver {
public:
    // std::invalid_argument without one of them.
    DeferredIapPurchases(std::shared_ptr<IPersistedPendingIapPurchases> pendingPurchases, std::shared_ptr<ICompletedDeferredPurchases> completedPurchases,
                         std::shared_ptr<GameItems::ISupportedGameItemsRegistry> items, std::shared_ptr<IAnalyticsReporter> reporter);
    // A pending record of the product.
    bool CanHandlePurchase(const IAP::PurchaseEventData& purchase) override;
    // Gives the first pending record's items, logs the completion, and moves the record to the
    // completed list.
    void GivePurchaseRewards(const IAP::PurchaseEventData& purchase) override;

private:
    std::shared_ptr<IPersistedPendingIapPurchases> pending_;
    std::shared_ptr<ICompletedDeferredPurchases> completed_;
    std::shared_ptr<GameItems::ISupportedGameItemsRegistry> items_;
    std::shared_ptr<IAnalyticsReporter> reporter_;
};

class IAPPurchasePriceFormatterSource final : public IPurchasePriceFormatterSource {
public:
    // std::invalid_argument without the products.
    explicit IAPPurchasePriceFormatterSource(std::shared_ptr<IAP::IProducts> products);
    std::type_index PurchaseType() const override { return typeid(IAPPurchase); }
    // The store's price text, or "-" without a product.
    std::string GetFormattedPrice(const Purchasing::Purchase* purchase) const override;
    // The store's price; 0 without a product, store information or a price that reads as a number.
    float GetPrice(const Purchasing::Purchase* purchase) const override;
    float GetPricePerItem(const Purchasing::Purchase* purchase) const override;

private:
    std::shared_ptr<IAP::InAppProduct> ProductOf(const Purchasing::Purchase* purchase) const;
    std::shared_ptr<IAP::IProducts> products_;
};

}  // namespace VantrelModules::Purchasing
