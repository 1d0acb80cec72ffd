// Consumption tells the platform store that a bought product is used up, so it can be bought again:
// one consumable at a time through a queue, a failed one moved to the back and tried again at the
// next run of the queue. A purchase is consumed only once its items are stored: the consumables of
// a session's purchase, and of an owned purchase the deferred path will deliver, wait in the
// settlement until told.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "game/store/iap/store/StoreInterfaces.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VantrelModules::InAppPurchase {

enum class ConsumableQueueResult : std::int32_t { None = 0, Consumed = 1, Failed = 2, QueueIsEmpty = 3 };

using ConsumableQueueHolder = Fibers::EnumeratorResult<ConsumableQueueResult>;

class IConsumable {
public:
    virtual ~IConsumable() = default;
    // Consumes one platform purchase.
    virtual Fibers::Coroutine Consume(ResultHolder result) = 0;
};

class IConsumableQueue {
public:
    virtual ~IConsumableQueue() = default;
    virtual int Count() const = 0;
    virtual void Add(std::shared_ptr<IConsumable> consume) = 0;
    virtual Fibers::Coroutine ConsumeNext(ConsumableQueueHolder result) = 0;
};

// In memory only: after a restart the platform's owned purchases fill it again.
class ConsumableQueue final : public IConsumableQueue {
public:
    int Count() const override { return static_cast<int>(queue_.size()); }
    // The same object is queued once.
    void Add(std::shared_ptr<IConsumable> consume) override;
    // Failed while a consume runs, without touching the queue; a failed first entry swaps places
    // with the last.
    Fibers::Coroutine ConsumeNext(ConsumableQueueHolder result) override;
    const std::vector<std::shared_ptr<IConsumable>>& Entries() const { return queue_; }

private:
    std::vector<std::shared_ptr<IConsumable>> queue_;
    bool isProcessing_ = false;
};

class IConsumableQueueProcessor {
public:
    virtual ~IConsumableQueueProcessor() = default;
    virtual bool IsProcessing() const = 0;
    virtual void ProcessQueue() = 0;
};

// Runs the queue on a fiber of its own until it is empty or an entry fails.
class ConsumableQueueProcessor final : public IConsumableQueueProcessor {
public:
    // std::invalid_argument without a queue.
    explicit ConsumableQueueProcessor(std::shared_ptr<IConsumableQueue> queue);
    bool IsProcessing() const override { return isProcessing_; }
    // Nothing while the queue is empty or an iteration runs; its first step runs in the caller's frame.
    void ProcessQueue() override;

private:
    Fibers::Coroutine Iterate();

    std::shared_ptr<IConsumableQueue> queue_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    bool isProcessing_ = false;
};

// Holds the consumables of a purchase until its items are stored, keyed by the purchase's
// transaction id; one consumable per transaction.
class PurchaseSettlement final : public IPurchaseSettlement {
public:
    // std::invalid_argument without one of them.
    PurchaseSettlement(std::shared_ptr<IActivePurchases> activePurchases, std::shared_ptr<IConsumableQueue> queue,
                       std::shared_ptr<IConsumableQueueProcessor> processor, std::shared_ptr<IIAPLogger> logger);
    // A second consumable for a transaction already held is dropped.
    void Hold(const std::string& transactionId, std::shared_ptr<IConsumable> consumable);
    bool IsHeld(const std::string& transactionId) const;
    // Removes the product from the active purchases and queues the transaction's consumable.
    void Settle(const std::string& productIdentifier, const std::string& transactionId) override;

private:
    std::shared_ptr<IActivePurchases> activePurchases_;
    std::shared_ptr<IConsumableQueue> queue_;
    std::shared_ptr<IConsumableQueueProcessor> processor_;
    std::shared_ptr<IIAPLogger> logger_;
    std::vector<std::pair<std::string, std::shared_ptr<IConsumable>>> held_;
};

class IConsumeOnPurchaseCompleted {
public:
    virtual ~IConsumeOnPurchaseCompleted() = default;
    virtual void HoldConsumableUntilPurchaseCompleted(std::shared_ptr<IConsumable> consumable) = 0;
};

// The consumable of a purchase bought in a session waits for the session's end; then it waits in
// the settlement for the items to be stored.
class ConsumeOnPurchaseCompleted final : public IConsumeOnPurchaseCompleted,
                                         public IActivePurchaseCompletedObserver,
                                         public std::enable_shared_from_this<ConsumeOnPurchaseCompleted> {
public:
    // Registers itself with the notifier; std::invalid_argument without one of them.
    static std::shared_ptr<ConsumeOnPurchaseCompleted> Create(const std::shared_ptr<IActivePurchaseCompletedNotifier>& purchaseCompletedNotifier,
                                                              std::shared_ptr<PurchaseSettlement> settlement, std::shared_ptr<IIAPLogger> iapLogger);
    // A missing consumable is ignored.
    void HoldConsumableUntilPurchaseCompleted(std::shared_ptr<IConsumable> consumable) override;
    // Whatever the session's product or status; only a succeeded session holds one.
    void OnActivePurchaseCompleted(const PurchaseEventData& purchase) override;
    int HeldCount() const { return static_cast<int>(held_.size()); }

    ConsumeOnPurchaseCompleted(std::shared_ptr<PurchaseSettlement> settlement, std::shared_ptr<IIAPLogger> iapLogger);

private:
    std::shared_ptr<PurchaseSettlement> settlement_;
    std::shared_ptr<IIAPLogger> logger_;
    std::vector<std::shared_ptr<IConsumable>> held_;
};

}  // namespace VantrelModules::InAppPurchase
