/*
 * Turns a received ad record into something a screen can show, and holds the per-session limit on
 * how often that may happen. The ad works out its media URLs from the record, and the same choice
 * drives the download, the cache check and the loading of textures or the video path, so the media
 * should be ensured and found cached before they are fetched for display. Reports go out as
 * analytics events built from the record. The factory hands every ad the same shared services,
 * while the session and the event factory come with each call.
 */
#include "services/ads/crosspromotion/CrossPromotionAd.h"

#include <filesystem>
#include <stdexcept>

#include "core/game/GameSessionManager.h"
#include "core/logging/Log.h"
#include "engine/rendering/Material.h"
#include "runtime/util/assets/TextureLoader.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/ads/crosspromotion/AdRetrieval.h"
#include "services/ads/crosspromotion/LimitedUrlCacher.h"
#include "services/ads/crosspromotion/PromotedGameLauncher.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::CrossPromotion::General::Ads {

namespace {
const VantrelLogging::NamedLogCategory kAdCategory{"CrossPromotion"};
}  // namespace

// The handler captures a raw this, so its subscription is kept as a member of the session rather
// than dropped after construction.
AdSession::AdSession(AdType type, std::shared_ptr<Cloud::DataRetrievers::IGeneralDataRetriever> generalDataRetriever,
                     game::IGameSessionManager& gameSessionManager)
    : type(type), generalDataRetriever(std::move(generalDataRetriever)) {
    // The parameter of the same name has already been moved from, so the check must go through
    // this->.
    if (!this->generalDataRetriever) throw std::invalid_argument("AdSession needs the general data");
    newSession = gameSessionManager.NewSessionStarted().Subscribe([this] { numberOfTimesShown = 0; });
}

// The limit is asked for on each call, so a changed configuration applies within a running
// session. With a limit of 3, counts 0, 1 and 2 pass and 3 is refused.
bool AdSession::CanShowInThisSession() { return numberOfTimesShown < generalDataRetriever->GetMaxAdsPerSession(type); }

namespace AdModels {

CrossPromotionAd::CrossPromotionAd(std::shared_ptr<const Cloud::Data::CrossPromotionAdMetaData> data, runtime::util::DateTime requestTime,
                                   CrossPromotionAdServices services, std::shared_ptr<IAdSession> session,
                                   std::shared_ptr<CrossPromotion::Analytics::ICrossPromotionAnalyticsEventFactory> analyticsEventFactory)
    : data(std::move(data)),
      requestTime(requestTime),
      services(std::move(services)),
      session(std::move(session)),
      analyticsEventFactory(std::move(analyticsEventFactory)) {
    // Refers to the member because the parameter of the same name is empty after the move.
    // Checking everything here lets the other methods dereference without null tests.
    const auto& s = this->services;
    if (!this->data || !this->session || !this->analyticsEventFactory || !s.adCacherRetriever || !s.adCreativeSelector ||
        !s.promotedGameLauncher || !s.textureLoader || !s.generalDataRetriever || !s.dateTimeGetter || !s.analytics)
        throw std::invalid_argument("CrossPromotionAd needs its ad, session, event factory and shared services");
}

// Asks the selector afresh on every call, so the URL can differ between two calls if the
// selector's choice changes in between.
std::optional<std::string> CrossPromotionAd::SelectedUrl(const Cloud::Data::ICrossPromotionAdAssetMetaData* asset) {
    if (!asset) return std::nullopt;
    const auto* creative = services.adCreativeSelector->GetCreativeForOrientation(*asset);
    // An asset with neither creative, or one without an address, counts as absent.
    if (!creative || !creative->Url || creative->Url->empty()) return std::nullopt;
    return creative->Url;
}

// The button image has one fixed URL and skips the creative selector. Equal URLs are not merged.
std::vector<std::string> CrossPromotionAd::GetAssetUrls() {
    std::vector<std::string> urls;
    if (auto image = SelectedUrl(data->AssetImage ? &*data->AssetImage : nullptr)) urls.push_back(*image);
    if (auto video = SelectedUrl(data->AssetVideo ? &*data->AssetVideo : nullptr)) urls.push_back(*video);
    if (data->ButtonImageUrl && !data->ButtonImageUrl->empty()) urls.push_back(*data->ButtonImageUrl);
    return urls;
}

// One missing file makes the whole ad uncached. An ad with no URLs passes the loop untouched and
// counts as cached.
bool CrossPromotionAd::IsCached() {
    for (const auto& url : GetAssetUrls()) {
        if (!services.adCacherRetriever->GetLimitedUrlCacher(url)->IsCached(url)) return false;
    }
    return true;
}

void CrossPromotionAd::EnsureIsCached() {
    for (const auto& url : GetAssetUrls()) services.adCacherRetriever->GetLimitedUrlCacher(url)->EnsureAssetIsCached(url);
}

// Never returns null on a missing URL or a filesystem error; both end at the blank texture below.
// Other exceptions from the loader reach the caller.
std::shared_ptr<engine::Texture2D> CrossPromotionAd::LoadCached(const std::optional<std::string>& url) {
    if (url) {
        const std::string path = services.adCacherRetriever->GetLimitedUrlCacher(*url)->GetCachePath(*url);
        try {
            return services.textureLoader->LoadTexture(path, false);
        } catch (const std::filesystem::filesystem_error& error) {
            // The file went between the cache check and the show (evicted, or removed by the
            // system): the screen gets the blank texture rather than the game stopping.
            VantrelLogging::Log::Warning(kAdCategory, [&] { return std::string("CrossPromotionAd: cannot read ") + path + ": " + error.what(); });
        }
    }
    return std::make_shared<engine::Texture2D>(1, 1);
}

std::shared_ptr<engine::Texture2D> CrossPromotionAd::GetImage() {
    return LoadCached(SelectedUrl(data->AssetImage ? &*data->AssetImage : nullptr));
}

std::shared_ptr<engine::Texture2D> CrossPromotionAd::GetButtonImage() {
    // An empty address is turned into nullopt so that the cacher is never asked about an empty
    // URL.
    return LoadCached(data->ButtonImageUrl && !data->ButtonImageUrl->empty() ? data->ButtonImageUrl : std::nullopt);
}

// Does not look at the creative's URL, so it can return a creative while GetVideoPath returns an
// empty string. The pointer is not owned by the caller.
const Cloud::Data::CrossPromotionVideoAdCreative* CrossPromotionAd::GetVideoCreative() {
    if (!data->AssetVideo) return nullptr;
    // Both creatives of a video asset are video creatives.
    return static_cast<const Cloud::Data::CrossPromotionVideoAdCreative*>(services.adCreativeSelector->GetCreativeForOrientation(*data->AssetVideo));
}

// Gives the path without checking that the file is there; IsCached answers that.
std::string CrossPromotionAd::GetVideoPath() {
    const auto url = SelectedUrl(data->AssetVideo ? &*data->AssetVideo : nullptr);
    return url ? services.adCacherRetriever->GetLimitedUrlCacher(*url)->GetCachePath(*url) : std::string();
}

void CrossPromotionAd::ReportAsShown(const AdGroupContext& adGroupContext) {
    services.analytics->LogEvent(analyticsEventFactory->CreateImpressionEvent(*data, adGroupContext), ::VantrelModules::Analytics::IAnalytics::kNoTimestampOverride);
    services.promotedGameLauncher->LogCrossPromotionImpression(*data, adGroupContext, data.get());
}

void CrossPromotionAd::ReportAsClicked(const AdGroupContext& adGroupContext) {
    services.analytics->LogEvent(analyticsEventFactory->CreateClickEvent(*data, adGroupContext), ::VantrelModules::Analytics::IAnalytics::kNoTimestampOverride);
}

// Within this class only a completed showing raises the session count; impressions, clicks and
// closes leave it alone.
void CrossPromotionAd::ReportAsCompletedWatching(const AdGroupContext& adGroupContext) {
    services.analytics->LogEvent(analyticsEventFactory->CreateCompletedEvent(*data, adGroupContext), ::VantrelModules::Analytics::IAnalytics::kNoTimestampOverride);
    session->IncrementNumberOfTimesShown();
}

void CrossPromotionAd::ReportAsClosed(const AdGroupContext& adGroupContext) {
    services.analytics->LogEvent(analyticsEventFactory->CreateClosedEvent(*data, adGroupContext), ::VantrelModules::Analytics::IAnalytics::kNoTimestampOverride);
}

// The age is in seconds and must exceed the maximum: with MaxAdAge 3600, an ad 3600 seconds old is
// still valid and one of 3601 has expired. The maximum is read on each call, so new general data
// can change the answer for an existing ad.
bool CrossPromotionAd::HasExpired() {
    const int maxAdAge = services.generalDataRetriever->GetGeneralData().CrossPromotionClientConfiguration.MaxAdAge;
    return (services.dateTimeGetter->UtcNow() - requestTime).TotalSeconds() > maxAdAge;
}

// Opens nothing and completes before returning, so callers must be ready for the callback to run
// inside this call. The test matters because calling an empty std::function throws.
void CrossPromotionAd::OpenEmbeddedStoreIfPossible(const AdGroupContext&, std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

void CrossPromotionAd::SendToStoreOrLaunchGame(const AdGroupContext& adGroupContext, std::function<void()> onComplete) {
    // The ad is both the game's data and the campaign's; the launcher reads what it needs at once.
    services.promotedGameLauncher->SendToStoreOrLaunchGame(*data, adGroupContext, data.get(), std::move(onComplete));
}

}  // namespace AdModels

// Each ad gets its own copy of the services struct, whose shared pointers keep the services alive
// as long as the ad. A null record, session or event factory makes the constructor throw through
// this call.
std::shared_ptr<ICrossPromotionAd> CrossPromotionAdFactory::Create(
    std::shared_ptr<const Cloud::Data::CrossPromotionAdMetaData> metaData, runtime::util::DateTime requestTime, std::shared_ptr<IAdSession> session,
    std::shared_ptr<CrossPromotion::Analytics::ICrossPromotionAnalyticsEventFactory> analyticsEventFactory) {
    return std::make_shared<AdModels::CrossPromotionAd>(std::move(metaData), requestTime, services, std::move(session),
                                                        std::move(analyticsEventFactory));
}

}  // namespace VantrelModules::CrossPromotion::General::Ads
