/*
 * Runs one purchase from start to finish: log the start, find the handler, wait for the payment,
 * then give the items and log the completion. The caller gets only the success flag.
 */
#include "game/store/purchasing/Shop.h"

#include <stdexcept>

namespace VantrelModules::Purchasing {

Shop::Shop(std::shared_ptr<IPurchaseHandlersRegistry> handlers, std::shared_ptr<GameItems::ISupportedGameItemsRegistry> items,
           std::shared_ptr<IAnalyticsReporter> reporter)
    : handlers_(std::move(handlers)), items_(std::move(items)), reporter_(std::move(reporter)) {
    if (!handlers_ || !items_ || !reporter_) throw std::invalid_argument("Shop needs the handlers, the game items and the reporter");
}

// The purchase and the tag are taken by value, so the coroutine frame keeps them alive while the
// payment is pending.
Fibers::Coroutine Shop::Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, std::string analyticsTag,
                                 Fibers::EnumeratorResult<PurchaseResult> result) {
    if (!purchase) throw std::invalid_argument("IShop.Purchase needs a purchase");
    reporter_->LogPurchaseStarted(*purchase, analyticsTag);
    std::shared_ptr<IPurchaseHandler> handler = handlers_->GetPurchaseHandler(KindOf(*purchase));
    Fibers::EnumeratorResult<CompletedPurchaseResult> completed;
    // The handler fills its copy of `completed`, and the outcome is read from this one after the
    // wait.
    co_yield handler->Purchase(purchase, analyticsTag, completed);
    const CompletedPurchaseResult& payment = completed.value();
    if (payment.Success) {
        PurchaseInfoDto info;
        info.AnalyticsTag = analyticsTag;
        info.TransactionDataId = payment.TransactionDataId;
        info.SessionId = payment.SessionId;
        items_->GiveItems(purchase->Rewards(), info);
        // Must follow GiveItems: settling first could lose paid items if the run died in between.
        if (payment.OnItemsStored) payment.OnItemsStored();
        reporter_->LogPurchaseCompleted(*purchase, info, false);
    }
    result.Set(PurchaseResult{payment.Success});
}

}  // namespace VantrelModules::Purchasing
