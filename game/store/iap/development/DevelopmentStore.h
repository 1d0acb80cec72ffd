// A platform side that needs no billing service: it answers from the game's own catalogue, ends
// every purchase with a status chosen beforehand, and can fake a purchase report.
#pragma once

#include "engine/scene/Event.h"
#include "game/store/iap/deferred/DeferredPurchases.h"
#include "game/store/iap/playstore/PlayStoreInitializer.h"
#include "game/store/iap/playstore/PlayStoreTransactionData.h"
#include "game/store/iap/store/StoreInterfaces.h"

#include <memory>
#include <string>

namespace VantrelModules::InAppPurchase {

// Every field empty, as no store took part.
class DevelopmentStoreTransactionData final : public EmptyTransactionData {};

class DevelopmentStoreInitializer final : public IStoreInitializer {
public:
    void Initialize() {}
    void Destroy() {}
    bool IsInitialized() const { return true; }
    bool IsPurchasesEnabled() const { return true; }
    const IInitializerStatus& Status() const { return status_; }
    // Succeeds, then waits one frame.
    Fibers::Coroutine WaitForStoreInitialization(float maxWaitTime, ResultHolder result) override;

private:
    InitializerStatus status_;
};

// Makes the catalogue store-ready with its own data.
class DevelopmentProductsRequest final : public IStoreProductsRequest, public IUnhandledPurchasesNotifier {
public:
    // std::invalid_argument without the products.
    explicit DevelopmentProductsRequest(std::shared_ptr<IProducts> products);
    Fibers::Coroutine Execute(std::vector<std::string> expectedProductIds, RequestProductsHolder result) override;
    void Register(std::shared_ptr<IUnhandledPurchasesObserver>) override {}
    void Notify(const PurchaseEventData&) override {}

private:
    std::shared_ptr<IProducts> products_;
};

class DevelopmentPurchaseRequest final : public IStorePurchaseRequest {
public:
    // std::invalid_argument without the logger; `guids` none: random ones.
    explicit DevelopmentPurchaseRequest(std::shared_ptr<IIAPLogger> logger, GuidSource guids = {});
    void SetReturnPurchaseStatus(PurchaseStatus status) { returnStatus_ = status; }
    // Answers at once, with a GUID of its own as session id.
    Fibers::Coroutine Execute(std::shared_ptr<IPurchaseSession> session, PurchaseResultHolder result) override;

private:
    std::shared_ptr<IIAPLogger> logger_;
    GuidSource guids_;
    PurchaseStatus returnStatus_ = PurchaseStatus::Succeeded;
};

class DevelopmentRequestFactory final : public IStoreRequestFactory {
public:
    // std::invalid_argument without either.
    DevelopmentRequestFactory(std::shared_ptr<DevelopmentProductsRequest> productsRequester, std::shared_ptr<DevelopmentPurchaseRequest> purchaseRequester);
    std::shared_ptr<IStoreProductsRequest> CreateProductsRequest() override { return products_; }
    std::shared_ptr<IStorePurchaseRequest> CreatePurchaseRequest() override { return purchase_; }

private:
    std::shared_ptr<DevelopmentProductsRequest> products_;
    std::shared_ptr<DevelopmentPurchaseRequest> purchase_;
};

class DevelopmentStoreEventListener final : public IStoreEventListener {
public:
    explicit DevelopmentStoreEventListener(GuidSource guids = {});
    engine::EventView<const PurchaseEventData&> PurchaseSucceededEvent() override { return succeeded_; }
    // Fakes a platform report of the product, with a new GUID as session id.
    void TriggerPurchaseSucceededEvent(const InAppProduct& product);

private:
    GuidSource guids_;
    engine::Event<const PurchaseEventData&> succeeded_;
};

}  // namespace VantrelModules::InAppPurchase
