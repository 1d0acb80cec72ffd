// Asks the platform store for the configuration's products and hands its answer to the catalogue;
// one update at a time.
#pragma once

#include "game/store/iap/store/StoreInterfaces.h"

#include <memory>
#include <string_view>

namespace VantrelModules::InAppPurchase {

class ProductUpdater final : public IProductUpdater {
public:
    static constexpr std::string_view kAlreadyUpdating = "Is already in progress of updating products.";
    static constexpr std::string_view kNoStoreProducts = "Timed out. Failed to request product data from In App Purchase provider.";
    static constexpr std::string_view kRequestTimedOut = "Timed out. The store did not answer the products request.";
    // How long one products request may take: the callers wait as long for the store.
    static constexpr float kRequestTimeLimitSeconds = 15.0f;

    // `requestTimeout` limits each products request; `timeout` is the wait of
    // EnsureStoreProductsIsReceived. std::invalid_argument without any of them.
    ProductUpdater(std::shared_ptr<IStoreRequestFactory> requestFactory, std::shared_ptr<IProducts> products, std::shared_ptr<ITimeout> timeout,
                   std::shared_ptr<IIAPLogger> iapLogger, std::shared_ptr<ITimeout> requestTimeout);

    bool InProgress() const { return inProgress_; }
    // A platform that does not answer within the request's limit fails the update, which ends
    // (so later updates can run) and ignores the late answer.
    Fibers::Coroutine UpdateProducts(ResultHolder result) override;
    // With no store-ready products and no update running, starts one on the fiber pool and waits
    // for it, up to `maxWaitTime` seconds.
    Fibers::Coroutine EnsureStoreProductsIsReceived(float maxWaitTime, ResultHolder result) override;

private:
    std::shared_ptr<IStoreRequestFactory> requestFactory_;
    std::shared_ptr<IProducts> products_;
    std::shared_ptr<ITimeout> timeout_;
    std::shared_ptr<IIAPLogger> logger_;
    std::shared_ptr<ITimeout> requestTimeout_;
    bool inProgress_ = false;
};

}  // namespace VantrelModules::InAppPurchase
