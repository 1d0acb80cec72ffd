/*
 * Turns each configuration update into a catalogue update followed by a store request. The
 * catalogue goes first, because the request is made for the identifiers it then defines. The
 * routine on fiber_ asks up to three times, waits on the time-out after a failure and ends at the
 * first success.
 */
#include "game/store/iap/catalogue/ConfigProductUpdater.h"

#include "game/store/iap/catalogue/IAPConfig.h"
#include "runtime/config/configuration/IConfigurationRepository.h"

#include <stdexcept>

namespace VantrelModules::InAppPurchase {

ConfigProductUpdater::ConfigProductUpdater(std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configuration,
                                           std::shared_ptr<IStore> store, std::shared_ptr<IProducts> products, std::shared_ptr<ITimeout> timeout)
    : configuration_(std::move(configuration)), store_(std::move(store)), products_(std::move(products)), timeout_(std::move(timeout)) {
    if (!configuration_ || !store_ || !products_ || !timeout_)
        throw std::invalid_argument("ConfigProductUpdater needs the configuration, the store, the products and a time-out");
    updated_ = configuration_->ConfigurationUpdated().Subscribe([this] { OnConfigurationUpdated(); });
}

void ConfigProductUpdater::OnConfigurationUpdated() {
    // Without an IAPConfig section the catalogue stays as it is, but the store is still asked.
    if (const auto config = configuration_->GetConfig<IAPConfig>()) products_->UpdateFromConfig(*config);
    // A running routine sends the new identifiers with its next request.
    if (fiber_.IsTerminated()) fiber_.Start(RetryRoutine());
}

Fibers::Coroutine ConfigProductUpdater::RetryRoutine() {
    for (int attempt = 0; attempt < RETRIES; ++attempt) {
        // A fresh holder for each attempt, so an earlier answer cannot pass for this one; an empty
        // holder counts as a failure.
        ResultHolder result;
        co_yield store_->UpdateStoreProducts(result);
        if (result.value() && result.value()->Succeeded()) co_return;
        timeout_->CountDownSeconds(SECONDS_BETWEEN_TRIES);
        while (!timeout_->TimedOut()) co_yield nullptr;
    }
}

}  // namespace VantrelModules::InAppPurchase
