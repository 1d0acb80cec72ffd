// When cross promotion fetches, keeps, drops and replaces its one current ad per kind (the
// retriever, restored from its signed record; the updater, the policy callers trigger), and the
// general data those decisions depend on: requested once per run, kept, and asked for the limits,
// the maker's installed games and the hub games whose icons are on the device.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Fiber.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "services/ads/crosspromotion/CrossPromotionAd.h"
#include "services/ads/crosspromotion/CrossPromotionData.h"

namespace engine {
class Texture2D;
}
namespace VantrelModules::UrlCaching {
class IUrlCacher;
}
namespace VantrelModules::CrossPromotion::Cloud {
class ICrossPromotionAdCloud;
class ICrossPromotionGeneralDataCloud;
class IRequestStateHandler;
}

namespace VantrelModules::CrossPromotion::Hub {

// Port: filled by game/ads/crosspromotion/hub/HubGames.h (HubGame); stand-in: tests/services/ads/crosspromotion/AdRetrievalTests.cpp.
class IHubGame {
public:
    virtual ~IHubGame() = default;
    virtual std::string GetGameTitle() = 0;
    virtual void SendToStoreOrLaunchGame() = 0;
    virtual std::shared_ptr<engine::Texture2D> GetIconTexture() = 0;
};

// Port: filled by game/ads/crosspromotion/hub/HubGames.h (HubGameFactory); NoHubGames makes none; stand-in: as above.
class IHubGameFactory {
public:
    virtual ~IHubGameFactory() = default;
    // `iconPath`: the local file of the game's cached icon.
    virtual std::shared_ptr<IHubGame> Create(const Cloud::Data::HubGameData& hubGameData, const std::string& iconPath) = 0;
};

// Makes no hub games, so the hub stays empty.
class NoHubGames final : public IHubGameFactory {
public:
    std::shared_ptr<IHubGame> Create(const Cloud::Data::HubGameData&, const std::string&) override { return nullptr; }
};

}  // namespace VantrelModules::CrossPromotion::Hub

namespace VantrelModules::CrossPromotion::General::Ads {

// Port: filled by the game's progress over the main progression when cross promotion is composed;
// stand-in: tests/services/ads/crosspromotion/AdRetrievalTests.cpp.
class IUserProgressProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CrossPromotion.General.Ads.IUserProgressProvider";
    virtual ~IUserProgressProvider() = default;
    // Sent as "userProgress": the human number of the farthest unlocked level.
    virtual int GetUserProgress() = 0;
};

}  // namespace VantrelModules::CrossPromotion::General::Ads

namespace VantrelModules::CrossPromotion::Cloud::DataRetrievers {

class IGeneralDataRetriever {
public:
    virtual ~IGeneralDataRetriever() = default;
    virtual const Data::CrossPromotionGeneralData& GetGeneralData() = 0;
    // Hub games in list order whose icon is on the device; the others wait for a later run.
    virtual std::vector<std::shared_ptr<Hub::IHubGame>> GetAllCachedHubGames() = 0;
    // The package names of "availableApps" in list order that are installed here.
    virtual std::vector<std::string> GetAllInstalledGames() = 0;
    virtual int GetMaxAdsPerSession(AdType type) = 0;
};

// The construction starts the run's one request; the stored copy serves until it succeeds, and
// whenever it fails.
class GeneralDataRetriever final : public IGeneralDataRetriever {
public:
    using Storage = VantrelPrefs::ILocalStorageObject<Data::CrossPromotionGeneralData>;

    // Throws std::invalid_argument for a missing service. Requests and downloads run on fibers of
    // `bucket` (the engine's update by default), which end with the retriever.
    GeneralDataRetriever(std::shared_ptr<ICrossPromotionGeneralDataCloud> crossPromotionGeneralDataCloud, std::shared_ptr<Storage> localStorage,
                         std::shared_ptr<UrlCaching::IUrlCacher> textureCacher, std::shared_ptr<Hub::IHubGameFactory> hubGameFactory,
                         std::shared_ptr<General::PromotedGameUtility::IPromotedGameLauncher> promotedGameLauncher,
                         Fibers::FiberBucket bucket = Fibers::FiberBucket::Update);
    GeneralDataRetriever(const GeneralDataRetriever&) = delete;
    GeneralDataRetriever& operator=(const GeneralDataRetriever&) = delete;

    const Data::CrossPromotionGeneralData& GetGeneralData() override;
    std::vector<std::shared_ptr<Hub::IHubGame>> GetAllCachedHubGames() override;
    std::vector<std::string> GetAllInstalledGames() override;
    int GetMaxAdsPerSession(AdType type) override;

    // Starts the request when none runs.
    void RequestData();
    bool IsRequesting() const { return !requestFiber.IsTerminated(); }
    bool IsCachingIcons() const { return !cachingFiber.IsTerminated(); }

private:
    Fibers::Coroutine RequestCoroutine();
    void SaveGeneralData(const Data::CrossPromotionGeneralData& data);
    void CacheAllUncachedHubIcons();

    std::shared_ptr<ICrossPromotionGeneralDataCloud> crossPromotionGeneralDataCloud;
    std::shared_ptr<Storage> localStorage;
    std::shared_ptr<UrlCaching::IUrlCacher> textureCacher;
    std::shared_ptr<Hub::IHubGameFactory> hubGameFactory;
    std::shared_ptr<General::PromotedGameUtility::IPromotedGameLauncher> promotedGameLauncher;
    std::optional<Data::CrossPromotionGeneralData> cachedStorage;
    Fibers::Fiber requestFiber;
    Fibers::Fiber cachingFiber;
};

}  // namespace VantrelModules::CrossPromotion::Cloud::DataRetrievers

namespace VantrelModules::CrossPromotion::General::Ads::AdModels {

class ICrossPromotionAdRetriever {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CrossPromotion.General.Ads.AdModels.ICrossPromotionAdRetriever";
    virtual ~ICrossPromotionAdRetriever() = default;
    // The current ad or null.
    virtual std::shared_ptr<ICrossPromotionAd> GetPromotion() = 0;
    // The current ad when its media are cached, it has not expired and the session allows it.
    virtual std::shared_ptr<ICrossPromotionAd> GetPresentablePromotion() = 0;
    virtual bool IsRequesting() = 0;
    // Drops the current ad and fetches a new one; nothing while a request runs.
    virtual void RequestNewPromotion() = 0;
};

// The current ad of one kind; the last one received is kept in its signed record, so a restart
// makes it current again until it expires or is replaced.
class CrossPromotionAdRetriever final : public ICrossPromotionAdRetriever {
public:
    using Storage = VantrelPrefs::ILocalStorageObject<Cloud::Data::CrossPromotionAdRetrieverData>;

    // Throws std::invalid_argument for a missing service. Restores the stored ad at once and starts
    // its downloads; requests run on a fiber of `bucket` that ends with the retriever.
    CrossPromotionAdRetriever(std::shared_ptr<ICrossPromotionAdFactory> crossPromotionAdFactory, std::shared_ptr<IAdSession> session,
                              std::shared_ptr<Cloud::ICrossPromotionAdCloud> cloud, std::shared_ptr<Storage> storage,
                              std::shared_ptr<Cloud::DataRetrievers::IGeneralDataRetriever> generalDataRetriever,
                              std::shared_ptr<CrossPromotion::Analytics::ICrossPromotionAnalyticsEventFactory> analyticsEventFactory,
                              std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTimeGetter,
                              std::shared_ptr<IUserProgressProvider> userProgressProvider,
                              Fibers::FiberBucket bucket = Fibers::FiberBucket::Update);
    CrossPromotionAdRetriever(const CrossPromotionAdRetriever&) = delete;
    CrossPromotionAdRetriever& operator=(const CrossPromotionAdRetriever&) = delete;

    std::shared_ptr<ICrossPromotionAd> GetPromotion() override { return crossPromotionAd; }
    std::shared_ptr<ICrossPromotionAd> GetPresentablePromotion() override;
    bool IsRequesting() override { return !cloudFiber.IsTerminated(); }
    void RequestNewPromotion() override;

private:
    Fibers::Coroutine Refresh();
    void SetPromotion(std::shared_ptr<Cloud::Data::CrossPromotionAdMetaData> ad);
    void LoadPromotionAd();

    std::shared_ptr<ICrossPromotionAdFactory> crossPromotionAdFactory;
    std::shared_ptr<IAdSession> session;
    std::shared_ptr<Cloud::ICrossPromotionAdCloud> cloud;
    std::shared_ptr<Storage> storage;
    std::shared_ptr<Cloud::DataRetrievers::IGeneralDataRetriever> generalDataRetriever;
    std::shared_ptr<CrossPromotion::Analytics::ICrossPromotionAnalyticsEventFactory> analyticsEventFactory;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTimeGetter;
    std::shared_ptr<IUserProgressProvider> userProgressProvider;
    std::shared_ptr<ICrossPromotionAd> crossPromotionAd;
    std::optional<Cloud::Data::CrossPromotionAdRetrieverData> cachedAdRetrieverData;
    Fibers::Fiber cloudFiber;
};

class ICrossPromotionAdUpdater {
public:
    virtual ~ICrossPromotionAdUpdater() = default;
    virtual void UpdateCrossPromotionAd() = 0;
};

// No ad: request once the last success is at least the maximum age old. An expired ad: request.
// Otherwise make sure the ad's media are downloading.
class CrossPromotionAdUpdater final : public ICrossPromotionAdUpdater {
public:
    // Throws std::invalid_argument for a missing service. `requestStateHandler`: the one this
    // kind's ad cloud records its successes in.
    CrossPromotionAdUpdater(std::shared_ptr<ICrossPromotionAdRetriever> crossPromotionAdRetriever,
                            std::shared_ptr<Cloud::DataRetrievers::IGeneralDataRetriever> generalDataRetriever,
                            std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime,
                            std::shared_ptr<Cloud::IRequestStateHandler> requestStateHandler);
    void UpdateCrossPromotionAd() override;

private:
    std::shared_ptr<ICrossPromotionAdRetriever> crossPromotionAdRetriever;
    std::shared_ptr<Cloud::DataRetrievers::IGeneralDataRetriever> generalDataRetriever;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime;
    std::shared_ptr<Cloud::IRequestStateHandler> requestStateHandler;
};

}  // namespace VantrelModules::CrossPromotion::General::Ads::AdModels
