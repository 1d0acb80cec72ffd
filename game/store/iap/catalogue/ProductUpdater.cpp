#include "game/store/iap/catalogue/ProductUpdater.h"

#include "core/fibers/FiberCtrl.h"

#include <stdexcept>

namespace VantrelModules::InAppPurchase {

namespace {

ResultPtr Failure(std::string_view error) { return std::make_shared<Result>(false, std::string(error)); }
ResultPtr Success() { return std::make_shared<Result>(true, std::string()); }

// Marks `ended` however the routine ends, so that its waiter stops waiting also when it was
// terminated.
Fibers::Coroutine RunMarkingEnd(Fibers::Coroutine routine, std::shared_ptr<bool> ended) {
    // Named, not a temporary of the yield: GCC 12 destroys a temporary's captures there twice.
    Fibers::OnExitHandler markEnd = [ended] { *ended = true; };
    co_yield Fibers::OnExit(std::move(markEnd));
    co_yield std::move(routine);
}

Fibers::Coroutine ExecuteRequest(std::shared_ptr<IStoreProductsRequest> request, std::vector<std::string> expected, RequestProductsHolder answer) {
    co_yield request->Execute(std::move(expected), answer);
}

}  // namespace

ProductUpdater::ProductUpdater(std::shared_ptr<IStoreRequestFactory> requestFactory, std::shared_ptr<IProducts> products,
                               std::shared_ptr<ITimeout> timeout, std::shared_ptr<IIAPLogger> iapLogger, std::shared_ptr<ITimeout> requestTimeout)
    : requestFactory_(std::move(requestFactory)),
      products_(std::move(products)),
      timeout_(std::move(timeout)),
      logger_(std::move(iapLogger)),
      requestTimeout_(std::move(requestTimeout)) {
    if (!requestFactory_ || !products_ || !timeout_ || !logger_ || !requestTimeout_)
        throw std::invalid_argument("ProductUpdater needs the request factory, the products, its time-outs and the logger");
}

Fibers::Coroutine ProductUpdater::UpdateProducts(ResultHolder result) {
    if (inProgress_) {
        logger_->Log("[ProductUpdater::UpdateProducts] Is already in progress of updating products => Break.");
        result.Set(Failure(kAlreadyUpdating));
        co_return;
    }
    inProgress_ = true;
    co_yield Fibers::OnExit([this] { inProgress_ = false; });

    std::vector<std::string> expected;
    for (const auto& product : products_->GetConfigDefinedProducts()) expected.push_back(product->Identifier());
    // The request runs on a fiber of its own, so that a platform that never answers holds up
    // neither this update nor the ones after it.
    RequestProductsHolder answer;
    auto answered = std::make_shared<bool>(false);
    Fibers::FiberCtrl::Pool().Run(RunMarkingEnd(ExecuteRequest(requestFactory_->CreateProductsRequest(), std::move(expected), answer), answered),
                                  true);
    requestTimeout_->CountDownSeconds(kRequestTimeLimitSeconds);
    while (!*answered && !requestTimeout_->TimedOut()) co_yield nullptr;
    if (!*answered) {
        logger_->Log("[ProductUpdater::UpdateProducts] The store did not answer the products request in time.");
        result.Set(Failure(kRequestTimedOut));
        co_return;
    }
    const auto received = answer.value();
    if (!received || !received->Succeeded()) {
        result.Set(Failure(received ? received->Error() : std::string_view("The store gave no answer to the products request.")));
        co_return;
    }
    products_->UpdateFromStoreInfo(received->StoreProductsReceived());
    result.Set(Success());
}

Fibers::Coroutine ProductUpdater::EnsureStoreProductsIsReceived(float maxWaitTime, ResultHolder result) {
    if (products_->HasStoreReadyProducts()) {
        result.Set(Success());
        co_return;
    }
    if (!inProgress_) {
        ResultHolder own;
        auto ended = std::make_shared<bool>(false);
        // Stepped at once, so the update counts as running before this waits.
        Fibers::FiberCtrl::Pool().Run(RunMarkingEnd(UpdateProducts(own), ended), true);
        timeout_->CountDownSeconds(maxWaitTime);
        while (!*ended && !timeout_->TimedOut()) co_yield nullptr;
    }
    result.Set(products_->HasStoreReadyProducts() ? Success() : Failure(kNoStoreProducts));
}

}  // namespace VantrelModules::InAppPurchase
