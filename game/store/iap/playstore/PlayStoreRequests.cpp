/*
 * Carries out inventory queries, purchases and consumptions over the event-based billing wrapper.
 * Each coroutine subscribes, makes its call, yields until a handler raises a flag, unsubscribes
 * and hands out the result. An inventory answer announces owned purchases and sorts their
 * consumables between the settlement and the queue; a purchase first lets that queue run empty.
 * Apart from the requests, the listener passes on bought products that the catalogue knows,
 * whichever session they came from.
 */
#include "game/store/iap/playstore/PlayStoreRequests.h"

#include <stdexcept>

namespace VantrelModules::InAppPurchase {

namespace {

// Used for the log line only: ids go in without escaping. The ids a and b give ["a","b"], and an
// empty list gives [].
std::string JsonArray(const std::vector<std::string>& ids) {
    std::string out = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? ",\"" : "\"") + ids[i] + "\"";
    return out + "]";
}

std::shared_ptr<const ITransactionData> Transaction(const BillingPurchase& purchase, const GuidSource& guids) {
    return std::make_shared<PlayStoreTransactionData>(purchase, guids);
}

}  // namespace

PlayStoreConsumable::PlayStoreConsumable(BillingPurchase purchase, std::shared_ptr<IGoogleIABWrapper> wrapper, std::shared_ptr<IIAPLogger> logger)
    : purchase_(std::move(purchase)), wrapper_(std::move(wrapper)), logger_(std::move(logger)) {
    if (!wrapper_ || !logger_) throw std::invalid_argument("A consumable needs the wrapper and the logger");
}

// Run is static and takes a shared pointer, so the coroutine itself keeps the consumable alive
// when the caller lets go of it. The object must be owned by a shared_ptr, or shared_from_this
// throws.
Fibers::Coroutine PlayStoreConsumable::Consume(ResultHolder result) { return Run(shared_from_this(), std::move(result)); }

Fibers::Coroutine PlayStoreConsumable::Run(std::shared_ptr<PlayStoreConsumable> self, ResultHolder result) {
    // A second call during a running consumption fails at once and uses up no attempt.
    if (self->isProcessing_) {
        result.Set(std::make_shared<Result>(false, std::string(kInProgress)));
        co_return;
    }
    self->isProcessing_ = true;
    PlayStoreConsumable* raw = self.get();
    // The flag is lowered by an exit action instead of the last line of the body. If it stayed up,
    // every later Consume would answer kInProgress.
    co_yield Fibers::OnExit([raw] { raw->isProcessing_ = false; });
    // Stands as the final answer when no attempts are left, because the loop below is then
    // skipped.
    ResultPtr building = std::make_shared<Result>(false, std::string(kInProgress));
    bool received = false;
    const std::string productId = self->purchase_.productId;
    engine::Subscription succeeded = self->wrapper_->ConsumePurchaseSucceededEvent().Subscribe([&, raw](const BillingPurchase& consumed) {
        // Compared by payload, not by product id, since the same product can be bought in several
        // sessions. A foreign record leaves `received` untouched and the wait goes on.
        if (consumed.developerPayload != raw->purchase_.developerPayload) {
            raw->logger_->Log("[IAPPlayStore::consumePurchaseSucceededHandler] IGNORED - ProductID: " + consumed.productId +
                              ", DeveloperPayload: " + consumed.developerPayload);
            return;
        }
        raw->logger_->Log("[IAPPlayStore::consumePurchaseSucceededHandler] ProductID: " + consumed.productId + ", PurchaseStatus: " +
                          std::string(platform::billing::PurchaseStateName(consumed.purchaseState)) + ", DeveloperPayload: " + consumed.developerPayload);
        building = std::make_shared<Result>(true, std::string());
        received = true;
    });
    engine::Subscription failed = self->wrapper_->ConsumePurchaseFailedEvent().Subscribe([&, raw](const std::string& error) {
        raw->logger_->Log("[IAPPlayStore::consumePurchaseFailedHandler] Error: " + error);
        building = std::make_shared<Result>(false, error);
        received = true;
    });
    // Ends on success or when the attempts run out. Three failures take iterations_ from 3 to 0
    // and the last error is returned; a failure followed by a success leaves 1. The count belongs
    // to the object and is not refilled for a new run.
    while (self->iterations_ >= 1 && !building->Succeeded()) {
        self->logger_->Log("[IAPPlayStore::ConsumePurchase] ProductID: " + productId + ", " + self->purchase_.ToString());
        // Lowered before the call, because an answer given inside ConsumeProduct would otherwise
        // be wiped out and the wait would not end.
        received = false;
        self->wrapper_->ConsumeProduct(productId);
        while (!received) co_yield nullptr;
        --self->iterations_;
    }
    // The handlers write to locals of this coroutine, so they are detached before it finishes.
    succeeded.Unsubscribe();
    failed.Unsubscribe();
    result.Set(building);
}

Fibers::Coroutine PlayStoreProductsRequest::Execute(std::vector<std::string> expectedProductIds, RequestProductsHolder result) {
    return Run(shared_from_this(), std::move(expectedProductIds), std::move(result));
}

Fibers::Coroutine PlayStoreProductsRequest::Run(std::shared_ptr<PlayStoreProductsRequest> self, std::vector<std::string> expectedProductIds,
                                                RequestProductsHolder result) {
    // Clears what an earlier run of the same request left; with the old flag still up, the wait
    // would end at once.
    self->result_.reset();
    self->receivedCallback_ = false;
    PlayStoreProductsRequest* raw = self.get();
    engine::Subscription succeeded = self->parts_.wrapper->QueryInventorySucceededEvent().Subscribe(
        [raw](const std::vector<BillingPurchase>& purchases, const std::vector<BillingProduct>& descriptions) { raw->Succeeded(purchases, descriptions); });
    engine::Subscription failed = self->parts_.wrapper->QueryInventoryFailedEvent().Subscribe([raw](const std::string& error) {
        raw->parts_.logger->Log("[IAPPlayStore::queryInventoryFailedHandler] Error: " + error);
        // A failed query gives an empty product list and leaves the queue, the settlement and the
        // notifier alone.
        raw->result_ = std::make_shared<RequestProductsResult>(false, error, std::vector<std::shared_ptr<const IProductStoreInfo>>{});
        raw->receivedCallback_ = true;
    });
    self->parts_.logger->Log("[IAPPlayStore::RequestProductData] Products: " + JsonArray(expectedProductIds));
    self->parts_.wrapper->QueryInventory(expectedProductIds);
    while (!self->receivedCallback_) co_yield nullptr;
    succeeded.Unsubscribe();
    failed.Unsubscribe();
    result.Set(self->result_);
}

// Works through the answer in a fixed order: convert the descriptions, announce the purchases,
// sort their consumables, start the queue, publish the result. Purchases that are not in the
// Purchased state are logged and counted but otherwise passed over.
void PlayStoreProductsRequest::Succeeded(const std::vector<BillingPurchase>& purchases, const std::vector<BillingProduct>& descriptions) {
    parts_.logger->Log("[IAPPlayStore::queryInventorySucceededHandler] Number of products: " + std::to_string(descriptions.size()) +
                       ", number of purchases: " + std::to_string(purchases.size()));
    std::string descriptionsText, purchasesText;
    for (const BillingProduct& d : descriptions) descriptionsText += d.ToString() + "\n";
    for (const BillingPurchase& p : purchases) purchasesText += p.ToString() + "\n";
    parts_.logger->Log(descriptionsText);
    parts_.logger->Log(purchasesText);

    std::vector<std::shared_ptr<const IProductStoreInfo>> converted;
    for (const BillingProduct& d : descriptions)
        converted.push_back(std::make_shared<ProductStoreInfo>(d.productId, d.title, d.description, d.price, "", d.priceCurrencyCode, d.formattedPrice));
    // Announces all bought purchases before the loop below asks about the first active one, so
    // whatever a receiver registers on the notice can count in that answer.
    for (const BillingPurchase& p : purchases)
        if (p.purchaseState == PurchaseState::Purchased)
            parts_.unhandledNotifier->Notify(PurchaseEventData(p.productId, p.developerPayload, Transaction(p, parts_.guids), PurchaseStatus::Succeeded));
    // Take A bought and active, B bought but not active, and C in another state: A is held under
    // its purchase token, B goes into the queue, and C is skipped.
    for (const BillingPurchase& p : purchases) {
        if (p.purchaseState != PurchaseState::Purchased) continue;
        auto consumable = std::make_shared<PlayStoreConsumable>(p, parts_.wrapper, parts_.logger);
        // A purchase the deferred path will deliver is consumed once its items are stored: a run
        // that dies before then finds it owned again at the next start.
        if (parts_.activePurchases->HasActivePurchase(p.productId))
            parts_.settlement->Hold(p.purchaseToken, std::move(consumable));
        else
            parts_.queue->Add(std::move(consumable));
    }
    // Started once, after every consumable has found its place.
    parts_.processor->ProcessQueue();
    result_ = std::make_shared<RequestProductsResult>(true, std::string(), std::move(converted));
    // Raised last, with the result already in place, because Run hands out result_ once it sees
    // the flag.
    receivedCallback_ = true;
}

PurchaseStatus StatusOfPurchaseError(const std::string& error) {
    // Looks for either phrase anywhere in the text, with exact case and spelling. "Error
    // (response: 1:User Canceled)" gives Cancelled, while "response: 1:User cancelled" matches
    // neither phrase and gives Failed.
    if (error.find(PlayStorePurchaseRequest::kUserCanceled) != std::string::npos || error.find(PlayStorePurchaseRequest::kUserCancelled) != std::string::npos)
        return PurchaseStatus::Cancelled;
    return PurchaseStatus::Failed;
}

Fibers::Coroutine PlayStorePurchaseRequest::Execute(std::shared_ptr<IPurchaseSession> session, PurchaseResultHolder result) {
    return Run(shared_from_this(), std::move(session), std::move(result));
}

Fibers::Coroutine PlayStorePurchaseRequest::Run(std::shared_ptr<PlayStorePurchaseRequest> self, std::shared_ptr<IPurchaseSession> session,
                                                PurchaseResultHolder result) {
    PlayStorePurchaseRequest* raw = self.get();
    // Resets the state for a new run. Failed is the starting status, so a failure event with an
    // empty text still ends as Failed.
    raw->purchase_.reset();
    raw->status_ = PurchaseStatus::Failed;
    raw->receivedCallback_ = false;
    raw->error_.clear();
    raw->sessionId_ = session->Id();
    const PlayStoreParts& parts = raw->parts_;
    // Google Play does not sell a product again while the player still owns it, so waiting
    // consumptions go first. The subscriptions below start after that wait, so a purchase reported
    // during it reaches the listener but not this request.
    parts.processor->ProcessQueue();
    // Queued consumptions finish before the purchase starts.
    while (parts.processor->IsProcessing()) co_yield nullptr;

    engine::Subscription failed = parts.wrapper->PurchaseFailedEvent().Subscribe([raw](const std::string& error, int) {
        if (!error.empty()) raw->status_ = StatusOfPurchaseError(error);
        raw->error_ = error;
        raw->receivedCallback_ = true;
    });
    engine::Subscription succeeded = parts.wrapper->PurchaseSucceededEvent().Subscribe([raw](const BillingPurchase& purchase) {
        // A purchase from another session does not end this request; the listener hears the same
        // event and deals with it.
        if (purchase.developerPayload != raw->sessionId_) {
            raw->parts_.logger->Log("[IAPPlayStore::purchaseSucceededHandler] IGNORED - ProductID: " + purchase.productId +
                                    ", DeveloperPayload: " + purchase.developerPayload);
            return;
        }
        raw->parts_.logger->Log("[IAPPlayStore::purchaseSucceededHandler] ProductID: " + purchase.productId + ", PurchaseStatus: " +
                                std::string(platform::billing::PurchaseStateName(purchase.purchaseState)) +
                                ", DeveloperPayload: " + purchase.developerPayload);
        // Only a bought record is kept. Any other state ends the request as Cancelled, and the
        // result then carries the empty transaction.
        if (purchase.purchaseState == PurchaseState::Purchased) {
            raw->status_ = PurchaseStatus::Succeeded;
            raw->purchase_ = purchase;
        } else {
            raw->status_ = PurchaseStatus::Cancelled;
        }
        raw->receivedCallback_ = true;
    });
    engine::Subscription resumed = parts.wrapper->OnResumeNeverIgnoredEvent().Subscribe([raw] {
        raw->parts_.logger->Log("IAPPlayStore/Purchase/handleOnResume");
        // A real answer outranks the resume: a resume after it changes nothing, while an answer
        // that arrives after the resume, before the loop wakes, still replaces Deferred.
        if (raw->receivedCallback_) return;
        // The player is back, but the billing service may still take the payment: not final.
        raw->status_ = PurchaseStatus::Deferred;
        raw->error_.clear();
        raw->receivedCallback_ = true;
    });
    // Comes before the purchase call, because a resume event that reaches the handler above ahead
    // of an answer ends the request as Deferred.
    parts.wrapper->PushIgnoreNextOnResumeEventIfNoNewIntent();
    // There is no time limit here: the wait ends with a failure, a success bearing this session's
    // payload, or a resume.
    parts.wrapper->PurchaseProduct(session->Product()->Identifier(), raw->sessionId_);
    while (!raw->receivedCallback_) co_yield nullptr;
    failed.Unsubscribe();
    succeeded.Unsubscribe();
    resumed.Unsubscribe();

    // Both the record and the status are tested, since a failure arriving after the success but
    // before the loop wakes changes status_ and leaves purchase_ set. A product that is not
    // consumable is never held, though its transaction is still returned.
    if (raw->purchase_ && raw->status_ == PurchaseStatus::Succeeded && session->Product()->Consumable())
        parts.consumeOnPurchaseCompleted->HoldConsumableUntilPurchaseCompleted(std::make_shared<PlayStoreConsumable>(*raw->purchase_, parts.wrapper, parts.logger));
    std::shared_ptr<const ITransactionData> transaction =
        raw->purchase_ ? Transaction(*raw->purchase_, parts.guids) : EmptyTransactionData::Instance();
    result.Set(std::make_shared<PurchaseResult>(raw->status_, raw->error_, raw->sessionId_, std::move(transaction)));
}

PlayStoreEventListener::PlayStoreEventListener(std::shared_ptr<IGoogleIABWrapper> wrapper, std::shared_ptr<IProducts> products,
                                               std::shared_ptr<IIAPLogger> logger, std::shared_ptr<PurchaseSettlement> settlement, GuidSource guids)
    : wrapper_(std::move(wrapper)), products_(std::move(products)), logger_(std::move(logger)), settlement_(std::move(settlement)), guids_(std::move(guids)) {
    // `guids` is not tested, because PlayStoreTransactionData replaces an empty source with the
    // default one.
    if (!wrapper_ || !products_ || !logger_ || !settlement_)
        throw std::invalid_argument("The store's listener needs the wrapper, the products, the logger and the settlement");
    reported_ = wrapper_->PurchaseSucceededEvent().Subscribe([this](const BillingPurchase& purchase) { Reported(purchase); });
}

// Compares no payload, so it also sees the purchase that a running request is waiting for. An
// unknown product or a state other than Purchased goes no further than the log.
void PlayStoreEventListener::Reported(const BillingPurchase& purchase) {
    logger_->Log("[IAPPlayStore::PurchaseSucceeded] " + purchase.ToString());
    const std::shared_ptr<InAppProduct> product = products_->GetProductFromIdentifier(purchase.productId);
    if (!product || purchase.purchaseState != PurchaseState::Purchased) return;
    // Whoever delivers it settles it; a purchase reported late has no request left to hold it.
    if (product->Consumable()) settlement_->Hold(purchase.purchaseToken, std::make_shared<PlayStoreConsumable>(purchase, wrapper_, logger_));
    // Raised after the consumable has been held, so a receiver that delivers at once already finds
    // it in the settlement.
    succeeded_.Invoke(PurchaseEventData(purchase.productId, purchase.developerPayload, Transaction(purchase, guids_), PurchaseStatus::Succeeded));
}

PlayStoreRequestFactory::PlayStoreRequestFactory(PlayStoreParts parts) : parts_(std::move(parts)) {
    // Checked here once, so the requests use their parts without testing them again. Each request
    // gets its own copy of the struct, but the pointers in it lead to the same shared objects.
    if (!parts_.wrapper || !parts_.queue || !parts_.processor || !parts_.logger || !parts_.unhandledNotifier || !parts_.consumeOnPurchaseCompleted ||
        !parts_.settlement || !parts_.activePurchases)
        throw std::invalid_argument("The store's request factory needs all of its parts");
}

}  // namespace VantrelModules::InAppPurchase
