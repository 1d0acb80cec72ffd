// The game's targeting parameters for the live-operations requests (schedule, A/B tests,
// configuration, asset bundles): progress, whether the player ever paid, interstitials seen and the
// install's attribution.
#pragma once

#include <memory>

#include "runtime/json/JsonValue.h"
#include "services/web/request/setup/TargetingParameters.h"

namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}
namespace VantrelModules::Analytics {
class IPersistableAttributionCache;
}

namespace VantrelModules::PuzzleGame::LiveOps {

// Port: filled by game/boot/economy/PurchaseAdapters.h (PayingUserSettings, "pu" of the in-app
// store's "iap" settings object); stand-in: tests/game/liveops/TargetingFakes.h.
class IInAppPurchaseSettings {
public:
    virtual ~IInAppPurchaseSettings() = default;
    // True once the player has made any purchase.
    virtual bool IsPayingUser() = 0;
};

// Port: filled by game/boot/AdsAdapters.h (InterstitialPresenterData, over the ads' interstitial
// presenter); stand-in: tests/game/liveops/TargetingFakes.h.
class IInterstitialPresenterDataProvider {
public:
    virtual ~IInterstitialPresenterDataProvider() = default;
    virtual int TotalInterstitialsShown() = 0;
};

// Its seven keys are reserved: the handler refuses a key that two providers give.
class PuzzleTargetingParametersProvider final : public VantrelCloud::TargetingParameters::ITargetingParametersProvider {
public:
    PuzzleTargetingParametersProvider(std::shared_ptr<MainLevels::IMainProgression> mainProgression,
                                      std::shared_ptr<IInAppPurchaseSettings> userSettings,
                                      std::shared_ptr<IInterstitialPresenterDataProvider> interstitialPresenterDataProvider,
                                      std::shared_ptr<Analytics::IPersistableAttributionCache> persistableAttributionCache);

    // "levelId", "isPayingUser", "totalInterstitialsShown", then, when the cache holds a record,
    // "adGroup", "campaign", "creative" and "clickLabel" (empty texts for unknown fields).
    JSON::HashtablePtr GetAdditionalTargetingParameters() override;
    bool IsPayingUser();

private:
    std::shared_ptr<MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<IInAppPurchaseSettings> userSettings;
    std::shared_ptr<IInterstitialPresenterDataProvider> interstitialPresenterDataProvider;
    std::shared_ptr<Analytics::IPersistableAttributionCache> persistableAttributionCache;
};

}  // namespace VantrelModules::PuzzleGame::LiveOps
