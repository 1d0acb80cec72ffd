// The platform side of the store in every build: the adapter over the billing plug-in.
#pragma once

#include "game/store/iap/playstore/PlayStoreRequests.h"

#include <memory>
#include <string>

namespace VantrelModules::InAppPurchase {

class PlatformSpecificsFactory {
public:
    static constexpr const char* kAnalyticsId = "google";
    // Starts the billing service with the build's public key. `parts` without a wrapper use the
    // run's billing plug-in.
    static std::shared_ptr<IPlatformSpecifics> CreateSpecifics(PlayStoreParts parts, std::shared_ptr<IProducts> products,
                                                               const std::string& publicKey);
};

}  // namespace VantrelModules::InAppPurchase
