// The thin wrapper the store adapter calls the billing plug-in through, and the activity plug-in's
// resume that tells the player came back to the game.
#pragma once

#include "engine/scene/Event.h"
#include "platform/billing/BillingRecords.h"

#include <map>
#include <string>
#include <vector>

namespace VantrelModules::InAppPurchase {

using platform::billing::BillingProduct;
using platform::billing::BillingPurchase;
using platform::billing::PurchaseState;

// Calls bring back no outcome of their own: it comes through the events, which go to whoever has
// subscribed. A caller therefore subscribes before it calls, and works out for itself whether an
// event belongs to its request.
class IGoogleIABWrapper {
public:
    virtual ~IGoogleIABWrapper() = default;
    virtual void Init(const std::string& publicKey) = 0;
    virtual void EnableLogging(bool enabled) = 0;
    // Answers with the descriptions of those products and every owned, unconsumed purchase.
    virtual void QueryInventory(const std::vector<std::string>& identifiers) = 0;
    // Takes the product id, while the success event brings the whole purchase record;
    // PlayStoreConsumable recognises its own purchase by the payload in that record.
    virtual void ConsumeProduct(const std::string& productId) = 0;
    // The purchase request passes its session id as `developerPayload` and takes a success as its
    // own only when the same text comes back.
    virtual void PurchaseProduct(const std::string& productId, const std::string& developerPayload) = 0;
    virtual void PurchaseProductWithExtraParams(const std::string& sku, const std::map<std::string, std::string>& extraParams,
                                                const std::string& developerPayload) = 0;
    virtual std::map<std::string, std::string> GetPurchaseHistory() = 0;
    // The purchase request calls this just before PurchaseProduct.
    virtual void PushIgnoreNextOnResumeEventIfNoNewIntent() = 0;

    virtual engine::EventView<> BillingSupportedEvent() = 0;
    virtual engine::EventView<const std::string&> BillingNotSupportedEvent() = 0;
    // Purchases come first, descriptions second. The purchases can be in states other than
    // Purchased, so receivers filter on purchaseState.
    virtual engine::EventView<const std::vector<BillingPurchase>&, const std::vector<BillingProduct>&> QueryInventorySucceededEvent() = 0;
    virtual engine::EventView<const std::string&> QueryInventoryFailedEvent() = 0;
    // A record here does not prove a payment by itself: both the purchase request and the listener
    // check purchaseState before they count it as bought.
    virtual engine::EventView<const BillingPurchase&> PurchaseSucceededEvent() = 0;
    // The purchase request tells a cancel from a failure by the text alone and leaves the number
    // unused.
    virtual engine::EventView<const std::string&, int> PurchaseFailedEvent() = 0;
    virtual engine::EventView<const BillingPurchase&> ConsumePurchaseSucceededEvent() = 0;
    // Only a text, with no product or payload to tell which consumption failed.
    virtual engine::EventView<const std::string&> ConsumePurchaseFailedEvent() = 0;
    // If this reaches a purchase request that has no answer yet, the request ends as Deferred.
    virtual engine::EventView<> OnResumeNeverIgnoredEvent() = 0;
};

// Forwards to the billing plug-in of the run and to the activity plug-in; does nothing itself.
class GoogleIABWrapper final : public IGoogleIABWrapper {
public:
    void Init(const std::string& publicKey) override;
    void EnableLogging(bool enabled) override;
    void QueryInventory(const std::vector<std::string>& identifiers) override;
    void ConsumeProduct(const std::string& productId) override;
    void PurchaseProduct(const std::string& productId, const std::string& developerPayload) override;
    void PurchaseProductWithExtraParams(const std::string& sku, const std::map<std::string, std::string>& extraParams,
                                        const std::string& developerPayload) override;
    // Answered here with an empty map, without asking the plug-in, so an empty history does not
    // mean that the player bought nothing.
    std::map<std::string, std::string> GetPurchaseHistory() override { return {}; }
    void PushIgnoreNextOnResumeEventIfNoNewIntent() override;

    engine::EventView<> BillingSupportedEvent() override;
    engine::EventView<const std::string&> BillingNotSupportedEvent() override;
    engine::EventView<const std::vector<BillingPurchase>&, const std::vector<BillingProduct>&> QueryInventorySucceededEvent() override;
    engine::EventView<const std::string&> QueryInventoryFailedEvent() override;
    engine::EventView<const BillingPurchase&> PurchaseSucceededEvent() override;
    engine::EventView<const std::string&, int> PurchaseFailedEvent() override;
    engine::EventView<const BillingPurchase&> ConsumePurchaseSucceededEvent() override;
    engine::EventView<const std::string&> ConsumePurchaseFailedEvent() override;
    engine::EventView<> OnResumeNeverIgnoredEvent() override;
};

}  // namespace VantrelModules::InAppPurchase
