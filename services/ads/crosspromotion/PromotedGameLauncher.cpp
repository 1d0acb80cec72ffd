/*
 * Opens an installed game directly, or reports a click to the measurement partners and then opens
 * the store page. PromotedGameLauncher makes that choice and hands the work to a
 * PromotedGameUtilityBase, whose Android subclass answers the platform questions. For clicks and
 * impressions alike, TrackingUrls builds the links at once from the caller's data, and
 * MakeRequestOf then requests them one after another on a pooled fiber. Only the click path passes
 * a completion callback, and that callback is what opens the store.
 */
#include "services/ads/crosspromotion/PromotedGameLauncher.h"

#include <stdexcept>

#include "core/fibers/FiberCtrl.h"
#include "core/logging/Log.h"
#include "engine/console/StackTrace.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/analytics/external/MeasurementPartners.h"
#include "services/device/bridges/ActivityAndroid.h"
#include "services/device/store/StoreLauncher.h"
#include "services/web/request/queue/VantrelRequest.h"

namespace VantrelModules::CrossPromotion::General::PromotedGameUtility {

namespace {

using VantrelLogging::Log;
const VantrelLogging::NamedLogCategory kCategory{"CrossPromotion"};

::VantrelModules::Analytics::AdvertisingInfo MakeAdvertisingInfo(const AdGroupContext& adGroupContext, const IPromotedGameUtilityAdditionalData* additionalData) {
    // Without campaign data the info carries the ad group context alone; with it, a campaign text
    // that is absent is passed on as an empty string.
    if (!additionalData) return ::VantrelModules::Analytics::AdvertisingInfo(adGroupContext.ToString());
    return ::VantrelModules::Analytics::AdvertisingInfo(adGroupContext.ToString(),
                                      ::VantrelModules::Analytics::CampaignInfo(additionalData->GetCampaignId().value_or(""),
                                                              additionalData->GetRequestId().value_or(""),
                                                              additionalData->GetTrackerCreativeName().value_or("")));
}

}  // namespace

PromotedGameUtilityBase::PromotedGameUtilityBase(std::string currentGameId, std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher,
                                                 std::shared_ptr<::VantrelModules::Analytics::IMobileMeasurementPartnerRegistry> measurementPartnerRegistry,
                                                 std::shared_ptr<VantrelRequest::IWebRequestFactory> webRequestFactory,
                                                 std::shared_ptr<::VantrelModules::Analytics::IAnalytics> analytics)
    : currentGameId(std::move(currentGameId)),
      storeLauncher(std::move(storeLauncher)),
      measurementPartnerRegistry(std::move(measurementPartnerRegistry)),
      webRequestFactory(std::move(webRequestFactory)),
      analytics(std::move(analytics)) {
    // The methods below use these four services without testing them again, so a missing one has
    // to stop construction here.
    if (!this->storeLauncher || !this->measurementPartnerRegistry || !this->webRequestFactory || !this->analytics)
        throw std::invalid_argument("PromotedGameUtility needs the store launcher, the partners, web requests and analytics");
}

// Runs entirely before any request starts, which is why it can take the data by reference. The
// result can be shorter than the partner list: of three partners, if one has no token entry and
// another returns no link, a single URL comes back.
std::vector<std::string> PromotedGameUtilityBase::TrackingUrls(Tracking kind, const IPromotedGameUtilityData& data,
                                                               const AdGroupContext& adGroupContext,
                                                               const IPromotedGameUtilityAdditionalData* additionalData) {
    const ::VantrelModules::Analytics::AdvertisingInfo advertisingInfo = MakeAdvertisingInfo(adGroupContext, additionalData);
    std::vector<std::string> urls;
    for (const auto& partner : measurementPartnerRegistry->GetMeasurementPartners()) {
        if (!partner) continue;
        const std::string name = partner->Name();
        std::optional<std::string> token;
        // Only the not-found exception is handled here; any other leaves the method and no links
        // are requested. A token that is absent without an exception is still passed to the
        // partner, which decides whether it can build a link.
        try {
            token = data.GetMobileMeasurementPartnerTrackerToken(name);
        } catch (const Cloud::Data::MobileMeasurementPartnerNotFoundException&) {
            // std::current_exception() yields the caught exception only while this handler is
            // active, so the event has to be built inside it.
            analytics->LogEvent(::VantrelModules::Analytics::ClientErrorEvent(UNKNOWN_PARTNER_ERROR, engine::CaptureStackTrace(1), std::current_exception(), name));
            continue;
        }
        const auto url = kind == Tracking::Click ? partner->GetClickTrackingUrl(currentGameId, token, advertisingInfo)
                                                 : partner->GetImpressionTrackingUrl(currentGameId, token, advertisingInfo);
        if (url && !url->empty()) urls.push_back(*url);
    }
    return urls;
}

// Copies what the later steps need out of `data`: the links and the store id are worked out here,
// while the references are still valid, and the coroutine receives only values it owns.
void PromotedGameUtilityBase::SendToStore(const IPromotedGameUtilityData& data, const AdGroupContext& adGroupContext,
                                          const IPromotedGameUtilityAdditionalData* additionalData, std::function<void()> onComplete) {
    auto urls = TrackingUrls(Tracking::Click, data, adGroupContext, additionalData);
    const std::string gameId = GetGameId(data);
    auto launcher = storeLauncher;
    // The callback holds its own pointer to the store launcher and its own copy of the id instead
    // of `this`, so it still works if this utility is destroyed while the requests run. The
    // caller's onComplete runs before the store opens.
    Fibers::FiberCtrl::Pool().Run(MakeRequestOf(webRequestFactory, std::move(urls), [onComplete = std::move(onComplete), launcher, gameId] {
        if (onComplete) onComplete();
        launcher->OpenStoreForGameId(gameId);
    }));
}

void PromotedGameUtilityBase::LogCrossPromotionImpression(const IPromotedGameUtilityData& data, const AdGroupContext& adGroupContext,
                                                          const IPromotedGameUtilityAdditionalData* additionalData) {
    // The empty callback means that nothing follows the last request.
    Fibers::FiberCtrl::Pool().Run(MakeRequestOf(webRequestFactory, TrackingUrls(Tracking::Impression, data, adGroupContext, additionalData), {}));
}

// Being static and taking its arguments by value, the coroutine depends on neither the utility nor
// the caller's variables across its suspensions. With no URLs the loop is skipped and onComplete
// still runs, so a click without any tracking link goes on to the store.
Fibers::Coroutine PromotedGameUtilityBase::MakeRequestOf(std::shared_ptr<VantrelRequest::IWebRequestFactory> factory,
                                                         std::vector<std::string> urls, std::function<void()> onComplete) {
    for (const std::string& url : urls) {
        Log::Debug(kCategory, [&] { return "PromotedGameUtilityBase::Requesting: " + url; });
        std::shared_ptr<VantrelRequest::IWebRequest> request = factory->CreateRequest(url);
        Fibers::Coroutine wait = request->WaitForCompletion();
        co_yield std::move(wait);
        // A failed request is only logged: the loop goes on to the next link, and onComplete runs
        // after the last one whatever the results. The error is read before Dispose and kept in a
        // local string for the log line.
        const std::string error = request->Error();
        if (error.empty()) {
            Log::Debug(kCategory, [&] { return "PromotedGameUtilityBase::AttributionRequest - logged: " + url; });
        } else {
            Log::Debug(kCategory, [&] { return "PromotedGameUtilityBase::AttributionRequest - not logged. Error: " + error; });
        }
        request->Dispose();
    }
    if (onComplete) onComplete();
}

bool PromotedGameUtilityAndroid::IsGameInstalled(const IPromotedGameUtilityPrimaryData& data) {
    // Without a package name the answer is false and the platform is not asked, so
    // PromotedGameLauncher takes the store path for such a game.
    const auto package = data.GetPackageName();
    return package && DeviceUtils::ActivityAndroid::isPackageInstalled(*package);
}

void PromotedGameUtilityAndroid::LaunchGame(const IPromotedGameUtilityPrimaryData& data) {
    // Does nothing without a package name, and reports no result either way.
    if (const auto package = data.GetPackageName()) DeviceUtils::ActivityAndroid::launchOtherApp(*package);
}

// An absent package name becomes an empty id, which SendToStore passes on to the store launcher
// unchanged.
std::string PromotedGameUtilityAndroid::GetGameId(const IPromotedGameUtilityPrimaryData& data) { return data.GetPackageName().value_or(""); }

// Each call makes a new utility, but they all share the factory's services; only the game id
// differs.
std::shared_ptr<IPromotedGameUtility> PromotedGameUtilityFactory::Create(const std::string& currentGameId) const {
    return std::make_shared<PromotedGameUtilityAndroid>(currentGameId, storeLauncher, measurementPartnerRegistry, webRequestFactory, analytics);
}

PromotedGameLauncher::PromotedGameLauncher(std::shared_ptr<IPromotedGameUtility> promotedGameUtility)
    : promotedGameUtility(std::move(promotedGameUtility)) {
    if (!this->promotedGameUtility) throw std::invalid_argument("PromotedGameLauncher needs the platform's utility");
}

// Callers must be ready for onComplete at two different times: for an installed game it runs
// before this method returns, while on the store path it waits until the tracking requests have
// finished. It may be empty on both paths, since each tests it before the call.
void PromotedGameLauncher::SendToStoreOrLaunchGame(const IPromotedGameUtilityData& utilityData, const AdGroupContext& adGroupContext,
                                                   const IPromotedGameUtilityAdditionalData* additionalData, std::function<void()> onComplete) {
    if (promotedGameUtility->IsGameInstalled(utilityData)) {
        promotedGameUtility->LaunchGame(utilityData);
        if (onComplete) onComplete();
        return;
    }
    promotedGameUtility->SendToStore(utilityData, adGroupContext, additionalData, std::move(onComplete));
}

bool PromotedGameLauncher::IsGameInstalled(const IPromotedGameUtilityPrimaryData& utilityData) {
    return promotedGameUtility->IsGameInstalled(utilityData);
}

void PromotedGameLauncher::LogCrossPromotionImpression(const IPromotedGameUtilityData& utilityData, const AdGroupContext& adGroupContext,
                                                       const IPromotedGameUtilityAdditionalData* additionalData) {
    // Passed on whether or not the game is installed; unlike the click, an impression has no
    // installed check here.
    promotedGameUtility->LogCrossPromotionImpression(utilityData, adGroupContext, additionalData);
}

}  // namespace VantrelModules::CrossPromotion::General::PromotedGameUtility
