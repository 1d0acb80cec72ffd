// Follows configuration updates: the catalogue takes each new "IAPConfig", and the store is asked
// for the products again, with retries, unless a retry routine already runs.
#pragma once

#include "core/fibers/Fiber.h"
#include "game/store/iap/store/StoreInterfaces.h"

#include <memory>

namespace VantrelModules::PuzzleGames::Configuration {
class IConfigurationManager;
}

namespace VantrelModules::InAppPurchase {

class ConfigProductUpdater final {
public:
    static constexpr int RETRIES = 3;
    static constexpr float SECONDS_BETWEEN_TRIES = 2.0f;

    // Subscribes to the configuration's updates. std::invalid_argument without any of them.
    ConfigProductUpdater(std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configuration, std::shared_ptr<IStore> store,
                         std::shared_ptr<IProducts> products, std::shared_ptr<ITimeout> timeout);
    ConfigProductUpdater(const ConfigProductUpdater&) = delete;
    ConfigProductUpdater& operator=(const ConfigProductUpdater&) = delete;

    bool IsRetrying() const { return !fiber_.IsTerminated(); }

private:
    void OnConfigurationUpdated();
    Fibers::Coroutine RetryRoutine();

    std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configuration_;
    std::shared_ptr<IStore> store_;
    std::shared_ptr<IProducts> products_;
    std::shared_ptr<ITimeout> timeout_;
    Fibers::Fiber fiber_;
    engine::Subscription updated_;
};

}  // namespace VantrelModules::InAppPurchase
