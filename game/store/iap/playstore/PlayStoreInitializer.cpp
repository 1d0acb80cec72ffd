/*
 * Turns the two possible answers of the billing service into a state that a coroutine can wait
 * for. Initialize subscribes and starts the service, the handlers record the answer, and
 * WaitForStoreInitialization polls it frame by frame against a time-out. Destroy ends the
 * subscriptions, after which the state no longer changes.
 */
#include "game/store/iap/playstore/PlayStoreInitializer.h"

#include <stdexcept>

namespace VantrelModules::InAppPurchase {

PlayStoreInitializer::PlayStoreInitializer(std::string publicKey, std::shared_ptr<IGoogleIABWrapper> googleIabWrapper, std::shared_ptr<ITimeout> timeout,
                                           std::shared_ptr<IIAPLogger> logger)
    : publicKey_(std::move(publicKey)), wrapper_(std::move(googleIabWrapper)), timeout_(std::move(timeout)), logger_(std::move(logger)) {
    if (!wrapper_ || !timeout_ || !logger_) throw std::invalid_argument("The store initialiser needs the wrapper, a time-out and the logger");
}

void PlayStoreInitializer::Initialize() {
    supported_ = wrapper_->BillingSupportedEvent().Subscribe([this] {
        logger_->Log("[IAPPlayStore::BillingSupportedHandler]");
        billingSupported_ = true;
        isInitialized_ = true;
        status_.SetReadyState();
    });
    notSupported_ = wrapper_->BillingNotSupportedEvent().Subscribe([this](const std::string& error) {
        logger_->Log("[IAPPlayStore::BillingNotSupportedHandler] Error: " + error);
        billingSupported_ = false;
        // Means "answered", not "usable": it is set on a refusal too, and billingSupported_ tells
        // the two apart.
        isInitialized_ = true;
        status_.SetErrorState(error);
    });
    // Stays behind both subscriptions, so that an answer given during the call is not lost.
    wrapper_->Init(publicKey_);
}

void PlayStoreInitializer::Destroy() {
    supported_.Unsubscribe();
    notSupported_.Unsubscribe();
}

// Runs on the bare object, which has to be kept alive until the wait ends. A late answer is still
// recorded after a time-out, so the next wait returns at once with it.
Fibers::Coroutine PlayStoreInitializer::WaitForStoreInitialization(float maxWaitTime, ResultHolder result) {
    if (!isInitialized_) {
        timeout_->CountDownSeconds(maxWaitTime);
        // A service that answered "not supported" ends the wait too: it will not become ready.
        while (!timeout_->TimedOut() && !isInitialized_) co_yield nullptr;
    }
    result.Set(std::make_shared<Result>(status_.IsReady(), status_.Error().value_or(std::string())));
}

}  // namespace VantrelModules::InAppPurchase
