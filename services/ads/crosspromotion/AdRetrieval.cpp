/*
 * Keeps general cross-promotion data and one current ad available from local records, and
 * refreshes both from the ad server. The general-data retriever requests at construction; a
 * success overwrites memory and record and then starts the icon downloads, while readers get the
 * stored copy in the meantime. The ad retriever rebuilds its ad from the record, at construction
 * and after a successful request, through one shared loading step. The updater holds no ad: it
 * reads the retriever's current one and the last success time, and decides whether to request.
 * Requests run as coroutines on fibers, and a request made while one runs is dropped.
 */
#include "services/ads/crosspromotion/AdRetrieval.h"

#include <stdexcept>

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/FiberHelper.h"
#include "core/logging/Log.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/ads/crosspromotion/AdServerCloud.h"
#include "services/ads/crosspromotion/PromotedGameLauncher.h"
#include "services/content/urlcache/UrlCaching.h"

namespace VantrelModules::CrossPromotion {
namespace {
const VantrelLogging::NamedLogCategory kRetrievalCategory{"CrossPromotion"};
}  // namespace
}  // namespace VantrelModules::CrossPromotion

namespace {
// The download pass and the hub listing both read the address here, so they ask the icon cache
// with the same key.
std::string IconUrl(const VantrelModules::CrossPromotion::Cloud::Data::HubGameData& game) { return game.Table->getString("iconUrl"); }
}  // namespace

namespace VantrelModules::CrossPromotion::Cloud::DataRetrievers {

GeneralDataRetriever::GeneralDataRetriever(std::shared_ptr<ICrossPromotionGeneralDataCloud> crossPromotionGeneralDataCloud,
                                           std::shared_ptr<Storage> localStorage, std::shared_ptr<UrlCaching::IUrlCacher> textureCacher,
                                           std::shared_ptr<Hub::IHubGameFactory> hubGameFactory,
                                           std::shared_ptr<General::PromotedGameUtility::IPromotedGameLauncher> promotedGameLauncher,
                                           Fibers::FiberBucket bucket)
    : crossPromotionGeneralDataCloud(std::move(crossPromotionGeneralDataCloud)),
      localStorage(std::move(localStorage)),
      textureCacher(std::move(textureCacher)),
      hubGameFactory(std::move(hubGameFactory)),
      promotedGameLauncher(std::move(promotedGameLauncher)),
      requestFiber(bucket),
      cachingFiber(bucket) {
    // The parameters share the members' names and have been moved from, so `this->` is needed to
    // test the stored pointers rather than the emptied arguments.
    if (!this->crossPromotionGeneralDataCloud || !this->localStorage || !this->textureCacher || !this->hubGameFactory || !this->promotedGameLauncher)
        throw std::invalid_argument("GeneralDataRetriever needs its cloud, record, icon cache, hub game factory and launcher");
    // Comes last because the coroutine uses the services checked above.
    RequestData();
}

void GeneralDataRetriever::RequestData() {
    // A call during a request is ignored, not queued, so requestFiber is not restarted halfway
    // through.
    if (IsRequesting()) return;
    requestFiber.Start(RequestCoroutine());
}

Fibers::Coroutine GeneralDataRetriever::RequestCoroutine() {
    // The fiber that runs this belongs to the retriever and ends with it.
    GeneralDataRetriever* self = this;
    // The cloud takes this handle by value and sets it there, so the copies share one slot and the
    // value can be read here afterwards.
    Fibers::EnumeratorResult<std::shared_ptr<Data::CrossPromotionGeneralData>> result;
    Fibers::Coroutine request = self->crossPromotionGeneralDataCloud->GetCrossPromotionGeneralData(result);
    // The result may be read only after this yield, because the cloud sets it as its last step.
    co_yield std::move(request);
    if (!result.value()) {
        VantrelLogging::Log::Debug(kRetrievalCategory, [] { return std::string("GeneralDataRetriever: no general data; the stored copy stays in use"); });
        co_return;
    }
    // Saving must come before the icon pass, which takes its game list from the record and not
    // from this result.
    self->SaveGeneralData(*result.value());
    self->CacheAllUncachedHubIcons();
}

// Memory and record change together: GetGeneralData answers from memory while the hub methods load
// the record, and both have to describe the same data.
void GeneralDataRetriever::SaveGeneralData(const Data::CrossPromotionGeneralData& data) {
    cachedStorage = data;
    localStorage->Save(data);
}

// Collects a download for a hub game only when it has an address that is not cached yet. With
// three games, one without an address and one already cached, a single download is started.
void GeneralDataRetriever::CacheAllUncachedHubIcons() {
    const Data::CrossPromotionGeneralData stored = localStorage->Load();
    std::vector<Fibers::Coroutine> downloads;
    for (const auto& game : stored.HubGames) {
        const std::string url = IconUrl(game);
        if (url.empty() || textureCacher->IsCached(url)) continue;
        // A failed icon is skipped; a later run tries it again.
        downloads.push_back(textureCacher->Cache(url, Fibers::EnumeratorResult<bool>()));
    }
    if (downloads.empty()) return;
    // The whole batch goes to one fiber as one coroutine, so IsCachingIcons answers for all the
    // downloads together.
    cachingFiber.Start(Fibers::FiberHelper::RunSerial(std::move(downloads)));
}

// The record is read on the first call only, unless a save has filled the memory copy before. The
// reference points into that copy and a later save assigns over it, so callers should copy what
// they need to keep across a request.
const Data::CrossPromotionGeneralData& GeneralDataRetriever::GetGeneralData() {
    if (!cachedStorage) cachedStorage = localStorage->Load();
    return *cachedStorage;
}

std::vector<std::shared_ptr<Hub::IHubGame>> GeneralDataRetriever::GetAllCachedHubGames() {
    std::vector<std::shared_ptr<Hub::IHubGame>> games;
    for (const auto& game : localStorage->Load().HubGames) {
        const std::string url = IconUrl(game);
        // A game is left out until its icon is cached, because the factory is given the path of
        // the local file.
        if (url.empty() || !textureCacher->IsCached(url)) continue;
        // The factory may return null, as NoHubGames does; such games are dropped, so the list
        // holds no null entries.
        if (auto hubGame = hubGameFactory->Create(game, textureCacher->GetCachePath(url))) games.push_back(std::move(hubGame));
    }
    return games;
}

// The result goes to the ad server with an ad request. An app without a package name is skipped
// before the launcher is asked, so the dereference below has a value.
std::vector<std::string> GeneralDataRetriever::GetAllInstalledGames() {
    std::vector<std::string> installed;
    for (const auto& app : GetGeneralData().AvailableApps) {
        if (app.PackageName && promotedGameLauncher->IsGameInstalled(app)) installed.push_back(*app.PackageName);
    }
    return installed;
}

int GeneralDataRetriever::GetMaxAdsPerSession(AdType type) {
    const auto& configuration = GetGeneralData().CrossPromotionClientConfiguration;
    // Any type other than Interstitial gets the rewarded limit, so a new ad type would need its
    // own branch here.
    return type == AdType::Interstitial ? configuration.MaxInterstitialAdsPerSession : configuration.MaxRewardedAdsPerSession;
}

}  // namespace VantrelModules::CrossPromotion::Cloud::DataRetrievers

namespace VantrelModules::CrossPromotion::General::Ads::AdModels {

CrossPromotionAdRetriever::CrossPromotionAdRetriever(
    std::shared_ptr<ICrossPromotionAdFactory> crossPromotionAdFactory, std::shared_ptr<IAdSession> session,
    std::shared_ptr<Cloud::ICrossPromotionAdCloud> cloud, std::shared_ptr<Storage> storage,
    std::shared_ptr<Cloud::DataRetrievers::IGeneralDataRetriever> generalDataRetriever,
    std::shared_ptr<CrossPromotion::Analytics::ICrossPromotionAnalyticsEventFactory> analyticsEventFactory,
    std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTimeGetter, std::shared_ptr<IUserProgressProvider> userProgressProvider,
    Fibers::FiberBucket bucket)
    : crossPromotionAdFactory(std::move(crossPromotionAdFactory)),
      session(std::move(session)),
      cloud(std::move(cloud)),
      storage(std::move(storage)),
      generalDataRetriever(std::move(generalDataRetriever)),
      analyticsEventFactory(std::move(analyticsEventFactory)),
      dateTimeGetter(std::move(dateTimeGetter)),
      userProgressProvider(std::move(userProgressProvider)),
      cloudFiber(bucket) {
    if (!this->crossPromotionAdFactory || !this->session || !this->cloud || !this->storage || !this->generalDataRetriever ||
        !this->analyticsEventFactory || !this->dateTimeGetter || !this->userProgressProvider)
        throw std::invalid_argument("CrossPromotionAdRetriever needs its factory, session, cloud, record, general data, events, clock and progress");
    // Only restores the stored ad; a request for a new one waits for RequestNewPromotion.
    LoadPromotionAd();
}

void CrossPromotionAdRetriever::LoadPromotionAd() {
    // Storage is read once; afterwards this copy is the source, and SetPromotion replaces it when
    // a new ad arrives.
    if (!cachedAdRetrieverData) cachedAdRetrieverData = storage->Load();
    if (!cachedAdRetrieverData->AdMetaData) return;
    // The stored receipt time is passed on rather than the present time, so an ad restored after a
    // restart does not count as newly received.
    crossPromotionAd = crossPromotionAdFactory->Create(cachedAdRetrieverData->AdMetaData, cachedAdRetrieverData->RequestTimestamp, session,
                                                       analyticsEventFactory);
    // Started at once because GetPresentablePromotion withholds the ad until it is cached.
    crossPromotionAd->EnsureIsCached();
}

// Withholding does not drop the ad: GetPromotion still returns an expired one, which is how the
// updater notices that it needs replacing.
std::shared_ptr<ICrossPromotionAd> CrossPromotionAdRetriever::GetPresentablePromotion() {
    if (!crossPromotionAd || !crossPromotionAd->IsCached() || crossPromotionAd->HasExpired() || !crossPromotionAd->CanShowInThisSession())
        return nullptr;
    return crossPromotionAd;
}

void CrossPromotionAdRetriever::RequestNewPromotion() {
    if (IsRequesting()) return;
    // Cleared after the guard and before the fiber starts, so no caller gets the old ad while its
    // replacement is being fetched.
    crossPromotionAd = nullptr;
    cloudFiber.Start(Refresh());
}

Fibers::Coroutine CrossPromotionAdRetriever::Refresh() {
    // The fiber that runs this belongs to the retriever and ends with it.
    CrossPromotionAdRetriever* self = this;
    std::vector<std::string> installed = self->generalDataRetriever->GetAllInstalledGames();
    const int progress = self->userProgressProvider->GetUserProgress();
    Fibers::EnumeratorResult<std::shared_ptr<Cloud::Data::CrossPromotionAdMetaData>> result;
    Fibers::Coroutine request = self->cloud->GetCrossPromotionAd(std::move(installed), progress, result);
    co_yield std::move(request);
    // No ad: the current one stays null and the record keeps the last ad received.
    if (result.value()) self->SetPromotion(result.value());
}

void CrossPromotionAdRetriever::SetPromotion(std::shared_ptr<Cloud::Data::CrossPromotionAdMetaData> ad) {
    Cloud::Data::CrossPromotionAdRetrieverData record = storage->Load();
    record.AdMetaData = std::move(ad);
    record.RequestTimestamp = dateTimeGetter->UtcNow();
    storage->Save(record);
    // Must be set before LoadPromotionAd, which prefers this copy to the storage and would
    // otherwise rebuild the previous ad.
    cachedAdRetrieverData = std::move(record);
    LoadPromotionAd();
}

CrossPromotionAdUpdater::CrossPromotionAdUpdater(std::shared_ptr<ICrossPromotionAdRetriever> crossPromotionAdRetriever,
                                                 std::shared_ptr<Cloud::DataRetrievers::IGeneralDataRetriever> generalDataRetriever,
                                                 std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime,
                                                 std::shared_ptr<Cloud::IRequestStateHandler> requestStateHandler)
    : crossPromotionAdRetriever(std::move(crossPromotionAdRetriever)),
      generalDataRetriever(std::move(generalDataRetriever)),
      vantrelDateTime(std::move(vantrelDateTime)),
      requestStateHandler(std::move(requestStateHandler)) {
    if (!this->crossPromotionAdRetriever || !this->generalDataRetriever || !this->vantrelDateTime || !this->requestStateHandler)
        throw std::invalid_argument("CrossPromotionAdUpdater needs its retriever, general data, clock and request state");
}

// While a request is pending the retriever has no ad, so repeated calls take the first branch; a
// further request they make is dropped by the retriever's own guard.
void CrossPromotionAdUpdater::UpdateCrossPromotionAd() {
    const auto ad = crossPromotionAdRetriever->GetPromotion();
    if (!ad) {
        const auto last = requestStateHandler->GetLastSuccessfulRequestTimestamp();
        const double since = (vantrelDateTime->UtcNow() - last).TotalSeconds();
        const int maxAdAge = generalDataRetriever->GetGeneralData().CrossPromotionClientConfiguration.MaxAdAge;
        VantrelLogging::Log::Debug(kRetrievalCategory, [&] {
            return "CrossPromotionAdUpdater: lastSuccessfulRequestTimestamp: " + last.ToString() +
                   ", timeSinceLastSuccessfulRequest: " + std::to_string(since) + ", maxAdAge: " + std::to_string(maxAdAge);
        });
        // Both values are in seconds and the limit is inclusive. With a maximum age of 3600, a
        // success 600 seconds ago means no request, and one exactly 3600 seconds ago means a
        // request. A failed request leaves the timestamp alone, so the next call may try again at
        // once.
        if (since >= maxAdAge) {
            crossPromotionAdRetriever->RequestNewPromotion();
        } else {
            VantrelLogging::Log::Debug(kRetrievalCategory, [&] {
                return "No cross promotion handled, timeSinceLastSuccessfulRequest.TotalSeconds " + std::to_string(since) + " < maxAdAge " +
                       std::to_string(maxAdAge);
            });
        }
        return;
    }
    // An expired ad is replaced without looking at the time of the last success.
    if (ad->HasExpired()) {
        crossPromotionAdRetriever->RequestNewPromotion();
        return;
    }
    ad->EnsureIsCached();
}

}  // namespace VantrelModules::CrossPromotion::General::Ads::AdModels
