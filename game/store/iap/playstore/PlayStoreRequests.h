// The store adapter's requests over the billing plug-in: the inventory query that completes the
// catalogue and queues every owned purchase for consumption, one purchase with the session id as
// payload, the consumable with its three attempts, the listener of every purchase reported as
// bought, and the factory of the requests.
#pragma once

#include "engine/scene/Event.h"
#include "game/store/iap/consumption/Consumption.h"
#include "game/store/iap/deferred/DeferredPurchases.h"
#include "game/store/iap/playstore/GoogleIABWrapper.h"
#include "game/store/iap/playstore/PlayStoreTransactionData.h"
#include "game/store/iap/store/StoreInterfaces.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VantrelModules::InAppPurchase {

// What the adapter's parts share.
struct PlayStoreParts {
    std::shared_ptr<IGoogleIABWrapper> wrapper;
    std::shared_ptr<IConsumableQueue> queue;
    std::shared_ptr<IConsumableQueueProcessor> processor;
    std::shared_ptr<IIAPLogger> logger;
    std::shared_ptr<IUnhandledPurchasesNotifier> unhandledNotifier;
    std::shared_ptr<IConsumeOnPurchaseCompleted> consumeOnPurchaseCompleted;
    // Holds the consumables of purchases whose items are still to be stored.
    std::shared_ptr<PurchaseSettlement> settlement;
    std::shared_ptr<IActivePurchases> activePurchases;
    GuidSource guids = DefaultGuidSource();
};

class PlayStoreConsumable final : public IConsumable, public std::enable_shared_from_this<PlayStoreConsumable> {
public:
    static constexpr std::string_view kInProgress = "Consume already in progress.";
    static constexpr int kAttempts = 3;
    // std::invalid_argument without the wrapper or the logger.
    PlayStoreConsumable(BillingPurchase purchase, std::shared_ptr<IGoogleIABWrapper> wrapper, std::shared_ptr<IIAPLogger> logger);
    // Up to three attempts in this object's life; later runs answer kInProgress without calling the plug-in.
    Fibers::Coroutine Consume(ResultHolder result) override;
    const BillingPurchase& Purchase() const { return purchase_; }

private:
    static Fibers::Coroutine Run(std::shared_ptr<PlayStoreConsumable> self, ResultHolder result);

    BillingPurchase purchase_;
    std::shared_ptr<IGoogleIABWrapper> wrapper_;
    std::shared_ptr<IIAPLogger> logger_;
    int iterations_ = kAttempts;
    bool isProcessing_ = false;
};

class PlayStoreProductsRequest final : public IStoreProductsRequest, public std::enable_shared_from_this<PlayStoreProductsRequest> {
public:
    explicit PlayStoreProductsRequest(PlayStoreParts parts) : parts_(std::move(parts)) {}
    // Waits for the inventory answer without a limit of its own.
    Fibers::Coroutine Execute(std::vector<std::string> expectedProductIds, RequestProductsHolder result) override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<PlayStoreProductsRequest> self, std::vector<std::string> expectedProductIds, RequestProductsHolder result);
    void Succeeded(const std::vector<BillingPurchase>& purchases, const std::vector<BillingProduct>& descriptions);

    PlayStoreParts parts_;
    bool receivedCallback_ = false;
    std::shared_ptr<const IRequestProductsResult> result_;
};

class PlayStorePurchaseRequest final : public IStorePurchaseRequest, public std::enable_shared_from_this<PlayStorePurchaseRequest> {
public:
    static constexpr std::string_view kUserCanceled = "response: 1:User Canceled";
    static constexpr std::string_view kUserCancelled = "response: -1005:User cancelled";
    explicit PlayStorePurchaseRequest(PlayStoreParts parts) : parts_(std::move(parts)) {}
    // A return to the game before the billing dialog answered ends it Deferred: the payment may
    // still complete, and its report then goes the deferred way.
    Fibers::Coroutine Execute(std::shared_ptr<IPurchaseSession> session, PurchaseResultHolder result) override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<PlayStorePurchaseRequest> self, std::shared_ptr<IPurchaseSession> session, PurchaseResultHolder result);

    PlayStoreParts parts_;
    PurchaseStatus status_ = PurchaseStatus::Failed;
    std::optional<BillingPurchase> purchase_;
    bool receivedCallback_ = false;
    std::string error_;
    std::string sessionId_;
};

// Whether a purchase error text is the player's cancel.
PurchaseStatus StatusOfPurchaseError(const std::string& error);

class PlayStoreEventListener final : public IStoreEventListener {
public:
    // std::invalid_argument without the wrapper, the products or the logger.
    PlayStoreEventListener(std::shared_ptr<IGoogleIABWrapper> wrapper, std::shared_ptr<IProducts> products, std::shared_ptr<IIAPLogger> logger,
                           std::shared_ptr<PurchaseSettlement> settlement, GuidSource guids = DefaultGuidSource());
    engine::EventView<const PurchaseEventData&> PurchaseSucceededEvent() override { return succeeded_; }

private:
    void Reported(const BillingPurchase& purchase);

    std::shared_ptr<IGoogleIABWrapper> wrapper_;
    std::shared_ptr<IProducts> products_;
    std::shared_ptr<IIAPLogger> logger_;
    std::shared_ptr<PurchaseSettlement> settlement_;
    GuidSource guids_;
    engine::Event<const PurchaseEventData&> succeeded_;
    engine::Subscription reported_;
};

class PlayStoreRequestFactory final : public IStoreRequestFactory {
public:
    // std::invalid_argument without one of the parts.
    explicit PlayStoreRequestFactory(PlayStoreParts parts);
    std::shared_ptr<IStoreProductsRequest> CreateProductsRequest() override { return std::make_shared<PlayStoreProductsRequest>(parts_); }
    std::shared_ptr<IStorePurchaseRequest> CreatePurchaseRequest() override { return std::make_shared<PlayStorePurchaseRequest>(parts_); }

private:
    PlayStoreParts parts_;
};

}  // namespace VantrelModules::InAppPurchase
