// A received ad as the screens use it: the creative that fits the screen, its media in the limited
// caches, its age against the configured maximum, the per-session showing count of its kind, and
// its reports (impression, click, completed video, close); plus the factory that makes one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "runtime/util/time/DateTime.h"
#include "services/ads/AdGroupContext.h"
#include "services/ads/crosspromotion/CrossPromotionAnalytics.h"
#include "services/ads/crosspromotion/CrossPromotionData.h"

namespace engine {
class Texture2D;
}
namespace game {
class IGameSessionManager;
}
namespace VantrelModules::RuntimeTools {
class ITextureLoader;
class IVantrelDateTime;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::CrossPromotion::General::LimitedUrlCaching {
class ILimitedUrlCacherRetriever;
}
namespace VantrelModules::CrossPromotion::General::PromotedGameUtility {
class IPromotedGameLauncher;
}
namespace VantrelModules::CrossPromotion::Cloud::DataRetrievers {
class IGeneralDataRetriever;
}

namespace VantrelModules::CrossPromotion::General::Ads {

using VantrelModules::Ads::Analytics::AdGroupContext;

// Showings of one ad kind in the current game session.
class IAdSession {
public:
    virtual ~IAdSession() = default;
    virtual void IncrementNumberOfTimesShown() = 0;
    virtual bool CanShowInThisSession() = 0;
};

// The count starts again at 0 with every new game session (and every run).
class AdSession final : public IAdSession {
public:
    // Throws std::invalid_argument for a missing service. The session manager outlives the session.
    AdSession(AdType type, std::shared_ptr<Cloud::DataRetrievers::IGeneralDataRetriever> generalDataRetriever,
              game::IGameSessionManager& gameSessionManager);
    void IncrementNumberOfTimesShown() override { ++numberOfTimesShown; }
    // Fewer showings than the kind's limit; a limit of 0 or less admits none.
    bool CanShowInThisSession() override;
    int NumberOfTimesShown() const { return numberOfTimesShown; }

private:
    AdType type;
    std::shared_ptr<Cloud::DataRetrievers::IGeneralDataRetriever> generalDataRetriever;
    int numberOfTimesShown = 0;
    engine::Subscription newSession;
};

class ICrossPromotionAd {
public:
    virtual ~ICrossPromotionAd() = default;
    // Local path of the selected video creative; empty when the ad has none.
    virtual std::string GetVideoPath() = 0;
    // New textures from the cached files: 1 x 1 when a file does not decode or is gone.
    virtual std::shared_ptr<engine::Texture2D> GetImage() = 0;
    virtual std::shared_ptr<engine::Texture2D> GetButtonImage() = 0;
    // Null when the ad has no video.
    virtual const Cloud::Data::CrossPromotionVideoAdCreative* GetVideoCreative() = 0;
    virtual void EnsureIsCached() = 0;
    virtual bool IsCached() = 0;
    virtual void ReportAsShown(const AdGroupContext& adGroupContext) = 0;
    virtual void ReportAsClicked(const AdGroupContext& adGroupContext) = 0;
    virtual void ReportAsCompletedWatching(const AdGroupContext& adGroupContext) = 0;
    virtual void ReportAsClosed(const AdGroupContext& adGroupContext) = 0;
    virtual bool CanShowInThisSession() = 0;
    virtual bool HasExpired() = 0;
    virtual void OpenEmbeddedStoreIfPossible(const AdGroupContext& adGroupContext, std::function<void()> onComplete) = 0;
    virtual void SendToStoreOrLaunchGame(const AdGroupContext& adGroupContext, std::function<void()> onComplete) = 0;
    virtual const Cloud::Data::CrossPromotionAdMetaData& Data() const = 0;
};

// The services every ad of either kind shares.
struct CrossPromotionAdServices {
    std::shared_ptr<LimitedUrlCaching::ILimitedUrlCacherRetriever> adCacherRetriever;
    std::shared_ptr<IAdCreativeSelector> adCreativeSelector;
    std::shared_ptr<PromotedGameUtility::IPromotedGameLauncher> promotedGameLauncher;
    std::shared_ptr<RuntimeTools::ITextureLoader> textureLoader;
    std::shared_ptr<Cloud::DataRetrievers::IGeneralDataRetriever> generalDataRetriever;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTimeGetter;
    std::shared_ptr<::VantrelModules::Analytics::IAnalytics> analytics;
};

namespace AdModels {

class CrossPromotionAd final : public ICrossPromotionAd {
public:
    // Throws std::invalid_argument for a missing service.
    CrossPromotionAd(std::shared_ptr<const Cloud::Data::CrossPromotionAdMetaData> data, runtime::util::DateTime requestTime,
                     CrossPromotionAdServices services, std::shared_ptr<IAdSession> session,
                     std::shared_ptr<CrossPromotion::Analytics::ICrossPromotionAnalyticsEventFactory> analyticsEventFactory);

    std::string GetVideoPath() override;
    std::shared_ptr<engine::Texture2D> GetImage() override;
    std::shared_ptr<engine::Texture2D> GetButtonImage() override;
    const Cloud::Data::CrossPromotionVideoAdCreative* GetVideoCreative() override;
    void EnsureIsCached() override;
    bool IsCached() override;
    void ReportAsShown(const AdGroupContext& adGroupContext) override;
    void ReportAsClicked(const AdGroupContext& adGroupContext) override;
    void ReportAsCompletedWatching(const AdGroupContext& adGroupContext) override;
    void ReportAsClosed(const AdGroupContext& adGroupContext) override;
    bool CanShowInThisSession() override { return session->CanShowInThisSession(); }
    bool HasExpired() override;
    void OpenEmbeddedStoreIfPossible(const AdGroupContext& adGroupContext, std::function<void()> onComplete) override;
    void SendToStoreOrLaunchGame(const AdGroupContext& adGroupContext, std::function<void()> onComplete) override;
    const Cloud::Data::CrossPromotionAdMetaData& Data() const override { return *data; }

    // The media URLs in download order: image, video, button image; an asset without a creative
    // that has a URL is left out.
    std::vector<std::string> GetAssetUrls();
    runtime::util::DateTime RequestTime() const { return requestTime; }

private:
    std::optional<std::string> SelectedUrl(const Cloud::Data::ICrossPromotionAdAssetMetaData* asset);
    std::shared_ptr<engine::Texture2D> LoadCached(const std::optional<std::string>& url);

    std::shared_ptr<const Cloud::Data::CrossPromotionAdMetaData> data;
    runtime::util::DateTime requestTime;
    CrossPromotionAdServices services;
    std::shared_ptr<IAdSession> session;
    std::shared_ptr<CrossPromotion::Analytics::ICrossPromotionAnalyticsEventFactory> analyticsEventFactory;
};

}  // namespace AdModels

class ICrossPromotionAdFactory {
public:
    virtual ~ICrossPromotionAdFactory() = default;
    virtual std::shared_ptr<ICrossPromotionAd> Create(std::shared_ptr<const Cloud::Data::CrossPromotionAdMetaData> metaData,
                                                      runtime::util::DateTime requestTime, std::shared_ptr<IAdSession> session,
                                                      std::shared_ptr<CrossPromotion::Analytics::ICrossPromotionAnalyticsEventFactory> analyticsEventFactory) = 0;
};

// One factory serves both ad kinds.
class CrossPromotionAdFactory final : public ICrossPromotionAdFactory {
public:
    explicit CrossPromotionAdFactory(CrossPromotionAdServices services) : services(std::move(services)) {}
    std::shared_ptr<ICrossPromotionAd> Create(std::shared_ptr<const Cloud::Data::CrossPromotionAdMetaData> metaData,
                                              runtime::util::DateTime requestTime, std::shared_ptr<IAdSession> session,
                                              std::shared_ptr<CrossPromotion::Analytics::ICrossPromotionAnalyticsEventFactory> analyticsEventFactory) override;

private:
    CrossPromotionAdServices services;
};

}  // namespace VantrelModules::CrossPromotion::General::Ads
