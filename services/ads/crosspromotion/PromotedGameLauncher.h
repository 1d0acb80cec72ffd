// Everything that touches another of the maker's games on the device: whether it is installed,
// starting it, and sending the player to its store page after the measurement partners have been
// told through their click-tracking links (impressions likewise, with nothing to open afterwards).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "services/ads/AdGroupContext.h"
#include "services/ads/crosspromotion/CrossPromotionData.h"

namespace VantrelModules::AppStoreLauncher {
class IStoreLauncher;
}
namespace VantrelModules::Analytics {
class IAnalytics;
class IMobileMeasurementPartnerRegistry;
class AdvertisingInfo;
}
namespace VantrelModules::VantrelRequest {
class IWebRequestFactory;
}

namespace VantrelModules::CrossPromotion::General::PromotedGameUtility {

using Cloud::Data::IPromotedGameUtilityAdditionalData;
using Cloud::Data::IPromotedGameUtilityData;
using Cloud::Data::IPromotedGameUtilityPrimaryData;
using VantrelModules::Ads::Analytics::AdGroupContext;

class IPromotedGameUtility {
public:
    virtual ~IPromotedGameUtility() = default;
    virtual bool IsGameInstalled(const IPromotedGameUtilityPrimaryData& data) = 0;
    virtual void LaunchGame(const IPromotedGameUtilityPrimaryData& data) = 0;
    // `additionalData` null: no campaign (a hub game). The data must outlive nothing: what the
    // tracking needs is read at once.
    virtual void SendToStore(const IPromotedGameUtilityData& data, const AdGroupContext& adGroupContext,
                             const IPromotedGameUtilityAdditionalData* additionalData, std::function<void()> onComplete) = 0;
    virtual void LogCrossPromotionImpression(const IPromotedGameUtilityData& data, const AdGroupContext& adGroupContext,
                                             const IPromotedGameUtilityAdditionalData* additionalData) = 0;
};

// The tracking and the store page; the platform says what installed and launching mean.
class PromotedGameUtilityBase : public IPromotedGameUtility {
public:
    static constexpr const char* UNKNOWN_PARTNER_ERROR = "CrossPromotionMeasurementPartnerNotFound";

    void SendToStore(const IPromotedGameUtilityData& data, const AdGroupContext& adGroupContext,
                     const IPromotedGameUtilityAdditionalData* additionalData, std::function<void()> onComplete) override;
    void LogCrossPromotionImpression(const IPromotedGameUtilityData& data, const AdGroupContext& adGroupContext,
                                     const IPromotedGameUtilityAdditionalData* additionalData) override;

protected:
    // Throws std::invalid_argument for a missing service.
    PromotedGameUtilityBase(std::string currentGameId, std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher,
                            std::shared_ptr<::VantrelModules::Analytics::IMobileMeasurementPartnerRegistry> measurementPartnerRegistry,
                            std::shared_ptr<VantrelRequest::IWebRequestFactory> webRequestFactory,
                            std::shared_ptr<::VantrelModules::Analytics::IAnalytics> analytics);
    virtual std::string GetGameId(const IPromotedGameUtilityPrimaryData& data) = 0;

private:
    enum class Tracking { Click, Impression };
    // Each registered partner's link for the game, in registration order; a partner the data has no
    // token for is skipped with a client error, so one unknown partner never stops the others.
    std::vector<std::string> TrackingUrls(Tracking kind, const IPromotedGameUtilityData& data, const AdGroupContext& adGroupContext,
                                          const IPromotedGameUtilityAdditionalData* additionalData);
    static Fibers::Coroutine MakeRequestOf(std::shared_ptr<VantrelRequest::IWebRequestFactory> factory, std::vector<std::string> urls,
                                           std::function<void()> onComplete);

    std::string currentGameId;
    std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher;
    std::shared_ptr<::VantrelModules::Analytics::IMobileMeasurementPartnerRegistry> measurementPartnerRegistry;
    std::shared_ptr<VantrelRequest::IWebRequestFactory> webRequestFactory;
    std::shared_ptr<::VantrelModules::Analytics::IAnalytics> analytics;
};

// Through the activity plug-in; off Android nothing is installed and launching does nothing.
class PromotedGameUtilityAndroid final : public PromotedGameUtilityBase {
public:
    PromotedGameUtilityAndroid(std::string currentGameId, std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher,
                               std::shared_ptr<::VantrelModules::Analytics::IMobileMeasurementPartnerRegistry> measurementPartnerRegistry,
                               std::shared_ptr<VantrelRequest::IWebRequestFactory> webRequestFactory,
                               std::shared_ptr<::VantrelModules::Analytics::IAnalytics> analytics)
        : PromotedGameUtilityBase(std::move(currentGameId), std::move(storeLauncher), std::move(measurementPartnerRegistry),
                                  std::move(webRequestFactory), std::move(analytics)) {}
    bool IsGameInstalled(const IPromotedGameUtilityPrimaryData& data) override;
    void LaunchGame(const IPromotedGameUtilityPrimaryData& data) override;

protected:
    // The package name is the store id.
    std::string GetGameId(const IPromotedGameUtilityPrimaryData& data) override;
};

class PromotedGameUtilityFactory {
public:
    PromotedGameUtilityFactory(std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher,
                               std::shared_ptr<::VantrelModules::Analytics::IMobileMeasurementPartnerRegistry> measurementPartnerRegistry,
                               std::shared_ptr<VantrelRequest::IWebRequestFactory> webRequestFactory,
                               std::shared_ptr<::VantrelModules::Analytics::IAnalytics> analytics)
        : storeLauncher(std::move(storeLauncher)),
          measurementPartnerRegistry(std::move(measurementPartnerRegistry)),
          webRequestFactory(std::move(webRequestFactory)),
          analytics(std::move(analytics)) {}
    // Always the Android utility. `currentGameId`: this game's short code ("CROSS_PROMOTION_GAME_ID").
    std::shared_ptr<IPromotedGameUtility> Create(const std::string& currentGameId) const;

private:
    std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher;
    std::shared_ptr<::VantrelModules::Analytics::IMobileMeasurementPartnerRegistry> measurementPartnerRegistry;
    std::shared_ptr<VantrelRequest::IWebRequestFactory> webRequestFactory;
    std::shared_ptr<::VantrelModules::Analytics::IAnalytics> analytics;
};

class IPromotedGameLauncher {
public:
    virtual ~IPromotedGameLauncher() = default;
    virtual void SendToStoreOrLaunchGame(const IPromotedGameUtilityData& utilityData, const AdGroupContext& adGroupContext,
                                         const IPromotedGameUtilityAdditionalData* additionalData, std::function<void()> onComplete) = 0;
    virtual bool IsGameInstalled(const IPromotedGameUtilityPrimaryData& utilityData) = 0;
    virtual void LogCrossPromotionImpression(const IPromotedGameUtilityData& utilityData, const AdGroupContext& adGroupContext,
                                             const IPromotedGameUtilityAdditionalData* additionalData) = 0;
};

class PromotedGameLauncher final : public IPromotedGameLauncher {
public:
    explicit PromotedGameLauncher(std::shared_ptr<IPromotedGameUtility> promotedGameUtility);
    // Installed: launched and `onComplete` at once, no tracking; otherwise the store path.
    void SendToStoreOrLaunchGame(const IPromotedGameUtilityData& utilityData, const AdGroupContext& adGroupContext,
                                 const IPromotedGameUtilityAdditionalData* additionalData, std::function<void()> onComplete) override;
    bool IsGameInstalled(const IPromotedGameUtilityPrimaryData& utilityData) override;
    void LogCrossPromotionImpression(const IPromotedGameUtilityData& utilityData, const AdGroupContext& adGroupContext,
                                     const IPromotedGameUtilityAdditionalData* additionalData) override;

private:
    std::shared_ptr<IPromotedGameUtility> promotedGameUtility;
};

}  // namespace VantrelModules::CrossPromotion::General::PromotedGameUtility
