/*
 * Carries a real-money purchase from the shop through the store to the delivery of its items. The
 * handler writes a pending record, runs the store's flow and then, by status, hands over a success
 * with a callback, keeps the record for later, or drops it. The deferred observer works from the
 * same pending list: it matches a store report to a record by full product identifier, gives the
 * recorded items and moves the record to the completed list. The price source looks products up by
 * that same full identifier.
 */
#include "game/store/purchasing/iap/IAPPurchaseHandler.h"

#include <stdexcept>

namespace VantrelModules::Purchasing {

// With the prefix "app." the identifier "gems" becomes "app.gems". An empty identifier is returned
// without the prefix, so the prefix alone is not looked up as a product.
std::string FullIAPIdentifier(const IAPPurchase& purchase) {
    if (purchase.IAPIdentifier().empty()) return purchase.IAPIdentifier();
    return IAP::InAppProductVantrelInfo::IdentifierPrefix() + purchase.IAPIdentifier();
}

IAPPurchaseHandler::IAPPurchaseHandler(std::shared_ptr<IAP::IProducts> products, std::shared_ptr<IAP::IPurchaseFlowFactory> purchaseFlowFactory,
                                       std::shared_ptr<IPersistedPendingIapPurchases> pendingPurchases,
                                       std::shared_ptr<IAP::IPurchaseSettlement> settlement)
    : products_(std::move(products)), flows_(std::move(purchaseFlowFactory)), pending_(std::move(pendingPurchases)), settlement_(std::move(settlement)) {
    if (!products_ || !flows_ || !pending_ || !settlement_)
        throw std::invalid_argument("The real-money handler needs the products, the purchase flows, the pending purchases and the settlement");
}

Fibers::Coroutine IAPPurchaseHandler::Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, std::string analyticsTag,
                                               Fibers::EnumeratorResult<CompletedPurchaseResult> result) {
    // Run is static and takes its own copies of the shared pointers, so the coroutine does not use
    // this handler after the call and keeps what it needs alive across the store's wait.
    return Run(products_, flows_, pending_, settlement_, std::move(purchase), std::move(analyticsTag), std::move(result));
}

Fibers::Coroutine IAPPurchaseHandler::Run(std::shared_ptr<IAP::IProducts> products, std::shared_ptr<IAP::IPurchaseFlowFactory> flows,
                                          std::shared_ptr<IPersistedPendingIapPurchases> pending, std::shared_ptr<IAP::IPurchaseSettlement> settlement,
                                          std::shared_ptr<const Purchasing::Purchase> purchase, std::string analyticsTag,
                                          Fibers::EnumeratorResult<CompletedPurchaseResult> result) {
    // A purchase of another type ends with a null product and so a failed result, where the coin
    // handler throws.
    const auto* iap = dynamic_cast<const IAPPurchase*>(purchase.get());
    const std::string identifier = iap ? FullIAPIdentifier(*iap) : std::string();
    const std::shared_ptr<IAP::InAppProduct> product = iap ? products->GetProductFromIdentifier(identifier) : nullptr;
    // Nothing has been recorded yet, so this way out has nothing to undo.
    if (!product) {
        result.Set(CompletedPurchaseResult::FailedPurchaseResult());
        co_return;
    }
    auto record = std::make_shared<SerializablePurchase>();
    record->AnalyticsTag = analyticsTag;
    // The full identifier, because GivePurchaseRewards later looks the record up by the product
    // identifier in the store's report.
    record->IapIdentifier = identifier;
    // The rewards are kept in the record, so a later delivery does not need the purchase object.
    record->GameItems = purchase->Rewards();
    // Stored before any payment starts: a purchase interrupted from here on is delivered later.
    pending->Add(record);

    IAP::PurchaseResultHolder storeResult;
    const std::shared_ptr<IAP::IPurchaseFlow> flow = flows->CreatePurchaseFlow();
    co_yield flow->DoPurchase(product, storeResult);
    const IAP::PurchaseResultPtr answer = storeResult.value();
    // A null answer counts as Failed and takes the default branch, which drops the record.
    const IAP::PurchaseStatus status = answer ? answer->Status() : IAP::PurchaseStatus::Failed;
    switch (status) {
        case IAP::PurchaseStatus::Succeeded: {
            CompletedPurchaseResult completed = CompletedPurchaseResult::SuccessfulPurchaseResult();
            completed.TransactionDataId = answer->TransactionData()->Id();
            completed.SessionId = answer->SessionId();
            completed.IAPIdentifier = product->Identifier();
            // The captures own all that the callback uses, since it runs after this coroutine has
            // moved on. It needs this very record because removal goes by pointer. Until it runs,
            // the record stays pending and the purchase unsettled, so an interruption before the
            // items are stored leaves the record for the deferred path.
            completed.OnItemsStored = [pending, settlement, record, productId = product->Identifier(), transactionId = completed.TransactionDataId] {
                pending->Remove(record);
                settlement->Settle(productId, transactionId);
            };
            result.Set(std::move(completed));
            break;
        }
        case IAP::PurchaseStatus::Initiated:
        case IAP::PurchaseStatus::Deferred:
            // Not final: the record waits for the store's later report, and nothing is given now.
            result.Set(CompletedPurchaseResult::FailedPurchaseResult());
            break;
        // No items are owed for the remaining statuses. A record left behind would be the first
        // match for a later report of the same product and would be delivered in place of the
        // right one.
        default:
            pending->Remove(record);
            result.Set(CompletedPurchaseResult::FailedPurchaseResult());
            break;
    }
}

DeferredIapPurchases::DeferredIapPurchases(std::shared_ptr<IPersistedPendingIapPurchases> pendingPurchases,
                                           std::shared_ptr<ICompletedDeferredPurchases> completedPurchases,
                                           std::shared_ptr<GameItems::ISupportedGameItemsRegistry> items, std::shared_ptr<IAnalyticsReporter> reporter)
    : pending_(std::move(pendingPurchases)), completed_(std::move(completedPurchases)), items_(std::move(items)), reporter_(std::move(reporter)) {
    if (!pending_ || !completed_ || !items_ || !reporter_)
        throw std::invalid_argument("The deferred real-money deliveries need both lists, the game items and the reporter");
}

bool DeferredIapPurchases::CanHandlePurchase(const IAP::PurchaseEventData& purchase) { return pending_->Get(purchase.ProductIdentifier) != nullptr; }

void DeferredIapPurchases::GivePurchaseRewards(const IAP::PurchaseEventData& purchase) {
    // The first match is taken, so with two pending records of one product each report delivers
    // one, in the order they were added.
    const PurchaseRecord record = pending_->Get(purchase.ProductIdentifier);
    if (!record) return;
    PurchaseInfoDto info;
    // The tag comes from the record, since it was given when the purchase started; the transaction
    // and the session come from the store's report.
    info.AnalyticsTag = record->AnalyticsTag;
    info.TransactionDataId = purchase.TransactionData->Id();
    info.SessionId = purchase.SessionId;
    items_->GiveItems(record->GameItems, info);
    // The purchase is rebuilt from the record for the reporter. Its identifier is the full one
    // already, unlike that of a shop purchase, which FullIAPIdentifier still has to prefix.
    reporter_->LogPurchaseCompleted(IAPPurchase(record->GameItems, record->IapIdentifier), info, true);
    // The record leaves the pending list after the items are given, so an exception from GiveItems
    // or the reporter leaves it pending. The local pointer keeps it alive between the two lists.
    pending_->Remove(record);
    completed_->Add(record);
}

IAPPurchasePriceFormatterSource::IAPPurchasePriceFormatterSource(std::shared_ptr<IAP::IProducts> products) : products_(std::move(products)) {
    if (!products_) throw std::invalid_argument("The real-money price source needs the products");
}

std::shared_ptr<IAP::InAppProduct> IAPPurchasePriceFormatterSource::ProductOf(const Purchasing::Purchase* purchase) const {
    // The static_cast below relies on this check of the kind.
    if (!purchase || KindOf(*purchase) != PurchaseType()) return nullptr;
    return products_->GetProductFromIdentifier(FullIAPIdentifier(static_cast<const IAPPurchase&>(*purchase)));
}

std::string IAPPurchasePriceFormatterSource::GetFormattedPrice(const Purchasing::Purchase* purchase) const {
    const auto product = ProductOf(purchase);
    return product ? product->FormattedPrice() : "-";
}

float IAPPurchasePriceFormatterSource::GetPrice(const Purchasing::Purchase* purchase) const {
    const auto product = ProductOf(purchase);
    return product ? static_cast<float>(product->GetParsedLocalPrice()) : 0.0f;
}

float IAPPurchasePriceFormatterSource::GetPricePerItem(const Purchasing::Purchase* purchase) const {
    // A product that is not found reaches PricePerItem as a price of 0; a null purchase does not
    // reach it.
    return purchase ? PricePerItem(GetPrice(purchase), *purchase) : 0.0f;
}

}  // namespace VantrelModules::Purchasing
