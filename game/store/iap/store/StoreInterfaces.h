// The in-app purchase layer's faces: what the rest of the game uses (the store, the catalogue, the
// purchase flows, the paying user, the deferred-purchase notifier) and what its parts use of each
// other and of the platform side.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "game/store/iap/store/InAppProduct.h"
#include "game/store/iap/store/PurchaseResults.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::InAppPurchase {

struct IAPConfig;

using ResultHolder = Fibers::EnumeratorResult<ResultPtr>;
using PurchaseResultHolder = Fibers::EnumeratorResult<PurchaseResultPtr>;

class IUser {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.IUser";
    virtual ~IUser() = default;
    virtual bool IsPayingUser() = 0;
    // Sets the flag and saves the local settings.
    virtual void MarkAsPayingUser() = 0;
};

class IProducts {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.IProducts";
    virtual ~IProducts() = default;
    virtual engine::EventView<> StoreProductsUpdated() = 0;
    // The store has answered with at least one product the configuration defines.
    virtual bool HasStoreReadyProducts() const = 0;
    virtual void UpdateFromStoreInfo(const std::vector<std::shared_ptr<const IProductStoreInfo>>& storeInfo) = 0;
    virtual void UpdateFromConfig(const IAPConfig& config) = 0;
    // The store-ready product under the store's identifier; none for a product the store has not
    // returned, even one the configuration lists.
    virtual std::shared_ptr<InAppProduct> GetProductFromIdentifier(const std::string& identifier) const = 0;
    // A new list, in configuration order.
    virtual std::vector<std::shared_ptr<InAppProduct>> GetConfigDefinedProducts() const = 0;
};

class IStore {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.IStore";
    virtual ~IStore() = default;
    // Once per purchase that succeeds inside a session.
    virtual engine::EventView<const SucceededPurchase&> PurchaseSucceededEvent() = 0;
    virtual bool IsSessionActive() const = 0;
    virtual std::shared_ptr<IUser> User() const = 0;
    virtual Fibers::Coroutine Purchase(std::shared_ptr<InAppProduct> product, PurchaseResultHolder result) = 0;
    // Waits for the platform store, then refreshes the catalogue from it.
    virtual Fibers::Coroutine UpdateStoreProducts(ResultHolder result) = 0;
};

class IPurchaseFlow {
public:
    virtual ~IPurchaseFlow() = default;
    // The store purchase with the progress view around it.
    virtual Fibers::Coroutine DoPurchase(std::shared_ptr<InAppProduct> product, PurchaseResultHolder result) = 0;
};

// What sellers use to buy; they never call the store's Purchase themselves.
class IPurchaseFlowFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.IPurchaseFlowFactory";
    virtual ~IPurchaseFlowFactory() = default;
    virtual std::shared_ptr<IPurchaseFlow> CreatePurchaseFlow() = 0;
};

class IDeferredPurchaseObserver {
public:
    virtual ~IDeferredPurchaseObserver() = default;
    virtual bool CanHandlePurchase(const PurchaseEventData& purchase) = 0;
    virtual void GivePurchaseRewards(const PurchaseEventData& purchase) = 0;
};

class IDeferredPurchaseNotifier {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.IDeferredPurchaseNotifier";
    virtual ~IDeferredPurchaseNotifier() = default;
    virtual void Register(std::shared_ptr<IDeferredPurchaseObserver> observer) = 0;
};

// Told once the items of a purchase the platform reported as bought are stored for good: only then
// is the purchase consumed and its product left the active purchases, so that a run that dies
// before finds it owned and active at the next start and delivers it then.
class IPurchaseSettlement {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.IPurchaseSettlement";
    virtual ~IPurchaseSettlement() = default;
    // `transactionId`: the store's id of the purchase (its token).
    virtual void Settle(const std::string& productIdentifier, const std::string& transactionId) = 0;
};

// Between the parts of the layer and the platform side.

class IStoreInitializer {
public:
    virtual ~IStoreInitializer() = default;
    // Succeeds once billing is ready; fails with billing's error, or after `maxWaitTime` seconds.
    virtual Fibers::Coroutine WaitForStoreInitialization(float maxWaitTime, ResultHolder result) = 0;
};

class IRequestProductsResult : public IResult {
public:
    virtual const std::vector<std::shared_ptr<const IProductStoreInfo>>& StoreProductsReceived() const = 0;
};

class RequestProductsResult final : public IRequestProductsResult {
public:
    RequestProductsResult(bool succeeded, std::string error, std::vector<std::shared_ptr<const IProductStoreInfo>> productsReceived)
        : succeeded_(succeeded), error_(std::move(error)), products_(std::move(productsReceived)) {}
    bool Succeeded() const override { return succeeded_; }
    const std::string& Error() const override { return error_; }
    const std::vector<std::shared_ptr<const IProductStoreInfo>>& StoreProductsReceived() const override { return products_; }

private:
    bool succeeded_;
    std::string error_;
    std::vector<std::shared_ptr<const IProductStoreInfo>> products_;
};

using RequestProductsHolder = Fibers::EnumeratorResult<std::shared_ptr<const IRequestProductsResult>>;

class IStoreProductsRequest {
public:
    virtual ~IStoreProductsRequest() = default;
    // The platform's inventory query for these identifiers.
    virtual Fibers::Coroutine Execute(std::vector<std::string> expectedProductIds, RequestProductsHolder result) = 0;
};

class IStorePurchaseRequest {
public:
    virtual ~IStorePurchaseRequest() = default;
    // One platform purchase of the session's product, with the session id as its payload.
    virtual Fibers::Coroutine Execute(std::shared_ptr<IPurchaseSession> session, PurchaseResultHolder result) = 0;
};

class IStoreRequestFactory {
public:
    virtual ~IStoreRequestFactory() = default;
    virtual std::shared_ptr<IStoreProductsRequest> CreateProductsRequest() = 0;
    virtual std::shared_ptr<IStorePurchaseRequest> CreatePurchaseRequest() = 0;
};

class IStoreEventListener {
public:
    virtual ~IStoreEventListener() = default;
    // Each purchase the platform reports as bought, inside a session or outside one.
    virtual engine::EventView<const PurchaseEventData&> PurchaseSucceededEvent() = 0;
};

class IPlatformSpecifics {
public:
    virtual ~IPlatformSpecifics() = default;
    // The store's name for analytics.
    virtual const std::string& AnalyticsId() const = 0;
    virtual std::shared_ptr<IStoreRequestFactory> StoreRequestFactory() const = 0;
    virtual std::shared_ptr<IStoreEventListener> StoreEventListener() const = 0;
    virtual std::shared_ptr<IStoreInitializer> StoreInitializer() const = 0;
};

class PlatformSpecifics final : public IPlatformSpecifics {
public:
    PlatformSpecifics(std::string analyticsId, std::shared_ptr<IStoreRequestFactory> storeRequestFactory,
                      std::shared_ptr<IStoreEventListener> storeEventListener, std::shared_ptr<IStoreInitializer> storeInitializer)
        : analyticsId_(std::move(analyticsId)),
          requestFactory_(std::move(storeRequestFactory)),
          eventListener_(std::move(storeEventListener)),
          initializer_(std::move(storeInitializer)) {}
    const std::string& AnalyticsId() const override { return analyticsId_; }
    std::shared_ptr<IStoreRequestFactory> StoreRequestFactory() const override { return requestFactory_; }
    std::shared_ptr<IStoreEventListener> StoreEventListener() const override { return eventListener_; }
    std::shared_ptr<IStoreInitializer> StoreInitializer() const override { return initializer_; }

private:
    std::string analyticsId_;
    std::shared_ptr<IStoreRequestFactory> requestFactory_;
    std::shared_ptr<IStoreEventListener> eventListener_;
    std::shared_ptr<IStoreInitializer> initializer_;
};

class IProductUpdater {
public:
    virtual ~IProductUpdater() = default;
    virtual Fibers::Coroutine UpdateProducts(ResultHolder result) = 0;
    virtual Fibers::Coroutine EnsureStoreProductsIsReceived(float maxWaitTime, ResultHolder result) = 0;
};

class IPurchaser {
public:
    virtual ~IPurchaser() = default;
    virtual bool IsProcessing() const = 0;
    virtual Fibers::Coroutine Purchase(std::shared_ptr<IPurchaseSession> session, PurchaseResultHolder result) = 0;
};

// The product identifiers whose platform purchase has started and not yet been settled.
class IActivePurchases {
public:
    virtual ~IActivePurchases() = default;
    virtual void Add(const std::string& identifier) = 0;
    virtual void Remove(const std::string& identifier) = 0;
    virtual bool HasActivePurchase(const std::string& identifier) const = 0;
};

class IActiveSessionId {
public:
    virtual ~IActiveSessionId() = default;
    // Empty when none is set.
    virtual const std::string& SessionId() const = 0;
    virtual void Set(std::string sessionId) = 0;
};

class IActivePurchaseCompletedObserver {
public:
    virtual ~IActivePurchaseCompletedObserver() = default;
    virtual void OnActivePurchaseCompleted(const PurchaseEventData& purchase) = 0;
};

class IActivePurchaseCompletedNotifier {
public:
    virtual ~IActivePurchaseCompletedNotifier() = default;
    virtual int ObserverCount() const = 0;
    virtual void Register(std::shared_ptr<IActivePurchaseCompletedObserver> observer) = 0;
    virtual void NotifyAll(const InAppProduct& product, const IPurchaseResult& result) = 0;
};

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void LogPurchaseStarted(const std::string& sessionId, const InAppProduct& product) = 0;
    virtual void LogPurchaseFailed(const std::string& sessionId, const InAppProduct& product, const std::string& errorMessage) = 0;
    virtual void LogPurchaseCancelled(const std::string& sessionId, const InAppProduct& product, const std::string& errorMessage) = 0;
    virtual void LogPurchaseSucceeded(const std::string& sessionId, const InAppProduct& product, const std::string& transactionId) = 0;
    virtual void LogUnvalidatedPurchase(const PurchaseEventData& purchase) = 0;
    virtual void LogDeferredPurchase(const PurchaseEventData& purchase, int relevantObservers) = 0;
};

class IIAPLogger {
public:
    virtual ~IIAPLogger() = default;
    virtual void Log(std::string message) = 0;
    virtual void Error(std::string message) = 0;
    virtual void Warning(std::string message) = 0;
};

class ITimeout {
public:
    virtual ~ITimeout() = default;
    virtual void CountDownSeconds(float seconds) = 0;
    // Also true when never started.
    virtual bool TimedOut() const = 0;
};

}  // namespace VantrelModules::InAppPurchase
