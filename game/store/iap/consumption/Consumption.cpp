/*
 * Holds back the consume of a purchase until the purchase is settled, then works through the
 * waiting consumes one at a time. A consumable first waits without a transaction in
 * ConsumeOnPurchaseCompleted, moves to PurchaseSettlement under its transaction id when the active
 * purchase completes, and enters the queue on Settle. The processor then drains the queue on its
 * own fiber until it is empty or a consume fails.
 */
#include "game/store/iap/consumption/Consumption.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::InAppPurchase {

void ConsumableQueue::Add(std::shared_ptr<IConsumable> consume) {
    // Compared by pointer: the same object is queued once, while two objects for one purchase
    // would be two entries.
    if (!consume || std::find(queue_.begin(), queue_.end(), consume) != queue_.end()) return;
    queue_.push_back(std::move(consume));
}

Fibers::Coroutine ConsumableQueue::ConsumeNext(ConsumableQueueHolder result) {
    if (queue_.empty()) {
        result.Set(ConsumableQueueResult::QueueIsEmpty);
        co_return;
    }
    // A second caller gets Failed at once and the queue is left untouched, so two consumes never
    // overlap.
    if (isProcessing_) {
        result.Set(ConsumableQueueResult::Failed);
        co_return;
    }
    isProcessing_ = true;
    // Set up before the consume is awaited, so the flag is cleared also when the routine is
    // terminated halfway.
    co_yield Fibers::OnExit([this] { isProcessing_ = false; });
    // A shared copy keeps the consumable alive even if its entry leaves the queue during the
    // consume.
    const std::shared_ptr<IConsumable> first = queue_.front();
    ResultHolder consumed;
    co_yield first->Consume(consumed);
    const bool succeeded = consumed.value() && consumed.value()->Succeeded();
    result.Set(succeeded ? ConsumableQueueResult::Consumed : ConsumableQueueResult::Failed);
    // The queue may have changed while the consume ran: act on the entry itself.
    const auto at = std::find(queue_.begin(), queue_.end(), first);
    if (at == queue_.end()) co_return;
    // A failed head changes places with the last entry, so the next call tries another one: A, B,
    // C becomes C, B, A. An entry that is alone or no longer first stays where it is.
    if (succeeded)
        queue_.erase(at);
    else if (queue_.size() > 1 && at == queue_.begin())
        std::iter_swap(queue_.begin(), queue_.end() - 1);
}

ConsumableQueueProcessor::ConsumableQueueProcessor(std::shared_ptr<IConsumableQueue> queue) : queue_(std::move(queue)) {
    if (!queue_) throw std::invalid_argument("The consumable queue processor needs its queue");
}

void ConsumableQueueProcessor::ProcessQueue() {
    // A running routine also picks up entries added meanwhile, so it is not started twice.
    if (queue_->Count() == 0 || !fiber_.IsTerminated()) return;
    fiber_.Start(Iterate());
}

Fibers::Coroutine ConsumableQueueProcessor::Iterate() {
    isProcessing_ = true;
    co_yield Fibers::OnExit([this] { isProcessing_ = false; });
    for (;;) {
        ConsumableQueueHolder next;
        co_yield queue_->ConsumeNext(next);
        // A failure ends the run, and the rest stays queued until ProcessQueue is called again;
        // after a success the routine yields once before the next entry.
        if (next.value() != ConsumableQueueResult::Consumed) co_return;
        co_yield nullptr;
    }
}

PurchaseSettlement::PurchaseSettlement(std::shared_ptr<IActivePurchases> activePurchases, std::shared_ptr<IConsumableQueue> queue,
                                       std::shared_ptr<IConsumableQueueProcessor> processor, std::shared_ptr<IIAPLogger> logger)
    : activePurchases_(std::move(activePurchases)), queue_(std::move(queue)), processor_(std::move(processor)), logger_(std::move(logger)) {
    if (!activePurchases_ || !queue_ || !processor_ || !logger_)
        throw std::invalid_argument("The purchase settlement needs the active purchases, the queue, its processor and the logger");
}

void PurchaseSettlement::Hold(const std::string& transactionId, std::shared_ptr<IConsumable> consumable) {
    // The first consumable held for a transaction stays; a repeated report does not replace it.
    if (!consumable || IsHeld(transactionId)) return;
    logger_->Log("[PurchaseSettlement::Hold] " + transactionId);
    held_.emplace_back(transactionId, std::move(consumable));
}

bool PurchaseSettlement::IsHeld(const std::string& transactionId) const {
    return std::any_of(held_.begin(), held_.end(), [&](const auto& entry) { return entry.first == transactionId; });
}

void PurchaseSettlement::Settle(const std::string& productIdentifier, const std::string& transactionId) {
    logger_->Log("[PurchaseSettlement::Settle] " + productIdentifier + " " + transactionId);
    // Done before the look-up, so the purchase stops being active even when nothing is held for
    // the transaction.
    activePurchases_->Remove(productIdentifier);
    const auto at = std::find_if(held_.begin(), held_.end(), [&](const auto& entry) { return entry.first == transactionId; });
    if (at == held_.end()) return;
    queue_->Add(std::move(at->second));
    // Removed before processing starts, so settling the same transaction again finds nothing and
    // queues nothing.
    held_.erase(at);
    processor_->ProcessQueue();
}

std::shared_ptr<ConsumeOnPurchaseCompleted> ConsumeOnPurchaseCompleted::Create(
    const std::shared_ptr<IActivePurchaseCompletedNotifier>& purchaseCompletedNotifier, std::shared_ptr<PurchaseSettlement> settlement,
    std::shared_ptr<IIAPLogger> iapLogger) {
    if (!purchaseCompletedNotifier) throw std::invalid_argument("ConsumeOnPurchaseCompleted needs the completed-purchase notifier");
    auto made = std::make_shared<ConsumeOnPurchaseCompleted>(std::move(settlement), std::move(iapLogger));
    // Registering needs a shared pointer to the finished object, which the constructor cannot
    // supply; hence this factory.
    purchaseCompletedNotifier->Register(made);
    return made;
}

ConsumeOnPurchaseCompleted::ConsumeOnPurchaseCompleted(std::shared_ptr<PurchaseSettlement> settlement, std::shared_ptr<IIAPLogger> iapLogger)
    : settlement_(std::move(settlement)), logger_(std::move(iapLogger)) {
    if (!settlement_ || !logger_) throw std::invalid_argument("ConsumeOnPurchaseCompleted needs the settlement and the logger");
}

// No transaction id is known at this point, so the consumables wait in a plain list until the next
// completed purchase supplies one.
void ConsumeOnPurchaseCompleted::HoldConsumableUntilPurchaseCompleted(std::shared_ptr<IConsumable> consumable) {
    logger_->Log("[ConsumeOnPurchaseCompleted::HoldConsumableUntilPurchaseCompleted]");
    if (consumable) held_.push_back(std::move(consumable));
}

void ConsumeOnPurchaseCompleted::OnActivePurchaseCompleted(const PurchaseEventData& purchase) {
    logger_->Log("[ConsumeOnPurchaseCompleted::OnActivePurchaseCompleted]");
    if (held_.empty()) {
        logger_->Log("[ConsumeOnPurchaseCompleted::OnActivePurchaseCompleted] Nothing held");
        return;
    }
    const std::string transactionId = purchase.TransactionData->Id();
    for (auto& consumable : held_) settlement_->Hold(transactionId, std::move(consumable));
    // The loop has moved the pointers out, so the emptied entries must go before the next purchase
    // completes.
    held_.clear();
}

}  // namespace VantrelModules::InAppPurchase
