/*
 * Turns a cross-promotion ad into analytics events. The event factory asks the data factory for a
 * flat record of optional strings, and the base event's constructor moves the values that are
 * present into its parameters. The creative selector decides which image or video the record
 * names, from the screen's orientation at that moment. One list of members per event family serves
 * both the values an event reports and its description in the reflection registry, so the two keep
 * the same names. The constructors refuse null collaborators, so the methods use them without
 * checking.
 */
#include "services/ads/crosspromotion/CrossPromotionAnalytics.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "engine/console/StackTrace.h"
#include "runtime/prefs/ScreenOrientationGetter.h"
#include "services/analytics/events/EventClass.h"

namespace VantrelModules::CrossPromotion {

// Anything other than Rewarded reads as "Interstitial". The view points at a string literal, so it
// stays valid for the whole run.
std::string_view AdTypeName(AdType type) { return type == AdType::Rewarded ? "Rewarded" : "Interstitial"; }

// The switch has no default label, so compilers that check enum switches can point out a new
// enumerator. Unknown and values outside the enumeration end at the return below it.
std::string_view OrientationName(engine::ScreenOrientation orientation) {
    switch (orientation) {
        case engine::ScreenOrientation::Portrait: return "Portrait";
        case engine::ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case engine::ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case engine::ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case engine::ScreenOrientation::AutoRotation: return "AutoRotation";
        case engine::ScreenOrientation::Unknown: break;
    }
    return "Unknown";
}

namespace General::Ads {

AdCreativeSelector::AdCreativeSelector(std::shared_ptr<RuntimeTools::Orientation::IScreenOrientationGetter> screenOrientationGetter)
    : screenOrientationGetter(std::move(screenOrientationGetter)) {
    // The member is tested through this-> because the parameter of the same name has just been
    // moved from and is null by now.
    if (!this->screenOrientationGetter) throw std::invalid_argument("AdCreativeSelector needs the screen orientation");
}

// The orientation is asked for on each call, so the same asset can give another creative after the
// device is turned. The pointer is the one the asset's getter returned; nothing is copied here.
const Cloud::Data::CrossPromotionAdCreative* AdCreativeSelector::GetCreativeForOrientation(const Cloud::Data::ICrossPromotionAdAssetMetaData& asset) {
    const auto orientation = screenOrientationGetter->GetOrientation();
    const bool landscape = orientation == engine::ScreenOrientation::LandscapeLeft || orientation == engine::ScreenOrientation::LandscapeRight;
    const auto* first = landscape ? asset.GetLandscape() : asset.GetPortrait();
    // With LandscapeLeft and an asset that has only a portrait creative, first is null and the
    // portrait creative is returned instead.
    return first ? first : (landscape ? asset.GetPortrait() : asset.GetLandscape());
}

}  // namespace General::Ads

namespace Analytics {

namespace {

using VA::EventParamField;
using B = CrossPromotionBasicEvent;

// Pairs each reported name with its member. A new parameter needs an entry here, a field in
// CrossPromotionAnalyticsData and in the event, and an Assign line in the event's constructor;
// without the entry it is neither listed nor described.
auto BasicMembers() {
    return std::make_tuple(EventParamField("RequestId", &B::RequestId), EventParamField("CampaignId", &B::CampaignId),
                           EventParamField("CrossPromotionGame", &B::CrossPromotionGame),
                           EventParamField("CrossPromotionType", &B::CrossPromotionType), EventParamField("Location", &B::Location),
                           EventParamField("ImageId", &B::ImageId), EventParamField("ImageName", &B::ImageName),
                           EventParamField("ImageResolution", &B::ImageResolution), EventParamField("VideoId", &B::VideoId),
                           EventParamField("VideoName", &B::VideoName), EventParamField("VideoResolution", &B::VideoResolution),
                           EventParamField("Orientation", &B::Orientation));
}
auto ErrorMembers() { return std::make_tuple(EventParamField("Error", &RewardedVideoPlayerErrorEvent::Error)); }

// A template because RequiredParam and OptionalParam are different types. An empty value leaves
// the parameter as it was default-constructed, while an empty string counts as a value and is
// assigned.
template <class P>
void Assign(P& param, const std::optional<std::string>& value) {
    if (value) param = *value;
}

// Registers one concrete event with its base, event attribute and category. The parameter tuple is
// empty because the twelve shared ones are described once, on CrossPromotionBasicEvent.
template <class E>
void DescribeEvent(core::reflection::Registry& registry) {
    auto builder = registry.Class<E>().template Base<CrossPromotionBasicEvent>().Attribute(E::kEvent).Attribute(
        VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kCrossPromotionEventCategory});
    VA::DescribeEventParams(builder, std::tuple<>());
}

// Width comes first: 1080 by 1920 gives "1080x1920".
std::optional<std::string> ResolutionText(const Cloud::Data::CrossPromotionAdCreative* creative) {
    if (!creative) return std::nullopt;
    return std::to_string(creative->AssetResolution.Width) + "x" + std::to_string(creative->AssetResolution.Height);
}

}  // namespace

// Each field is copied by name, so one forgotten here would stay unset without any error.
CrossPromotionBasicEvent::CrossPromotionBasicEvent(const CrossPromotionAnalyticsData& data) {
    Assign(RequestId, data.RequestId);
    Assign(CampaignId, data.CampaignId);
    Assign(CrossPromotionGame, data.CrossPromotionGame);
    Assign(CrossPromotionType, data.CrossPromotionType);
    Assign(Location, data.Location);
    Assign(ImageId, data.ImageId);
    Assign(ImageName, data.ImageName);
    Assign(ImageResolution, data.ImageResolution);
    Assign(VideoId, data.VideoId);
    Assign(VideoName, data.VideoName);
    Assign(VideoResolution, data.VideoResolution);
    Assign(Orientation, data.Orientation);
}

// The four concrete events inherit this, so they list the same parameters in the order of
// BasicMembers.
std::vector<VA::EventParam> CrossPromotionBasicEvent::Params() const { return VA::ListParams(*this, BasicMembers()); }
std::vector<VA::EventParam> RewardedVideoPlayerErrorEvent::Params() const { return VA::ListParams(*this, ErrorMembers()); }

void CrossPromotionBasicEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<CrossPromotionBasicEvent>().Base<VA::BasicEvent>().Abstract();
    VA::DescribeEventParams(builder, BasicMembers());
}
void CrossPromotionImpressionEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<CrossPromotionImpressionEvent>(registry); }
void CrossPromotionClickEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<CrossPromotionClickEvent>(registry); }
void CrossPromotionCompletedEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<CrossPromotionCompletedEvent>(registry); }
void CrossPromotionClosedEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<CrossPromotionClosedEvent>(registry); }
// Written out instead of going through DescribeEvent, since this event does not derive from
// CrossPromotionBasicEvent and has a parameter of its own to describe.
void RewardedVideoPlayerErrorEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<RewardedVideoPlayerErrorEvent>().Attribute(kEvent).Attribute(
        VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kCrossPromotionEventCategory});
    VA::DescribeEventParams(builder, ErrorMembers());
}

// Describes the shared base before the four events that name it as their base. A new event type
// has to be added here as well.
void DescribeCrossPromotionEventTypes(core::reflection::Registry& registry) {
    CrossPromotionBasicEvent::Describe(registry);
    CrossPromotionImpressionEvent::Describe(registry);
    CrossPromotionClickEvent::Describe(registry);
    CrossPromotionCompletedEvent::Describe(registry);
    CrossPromotionClosedEvent::Describe(registry);
    RewardedVideoPlayerErrorEvent::Describe(registry);
}

CrossPromotionAnalyticsDataFactory::CrossPromotionAnalyticsDataFactory(
    std::shared_ptr<RuntimeTools::Orientation::IScreenOrientationGetter> screenOrientationGetter,
    std::shared_ptr<General::Ads::IAdCreativeSelector> adCreativeSelector)
    : screenOrientationGetter(std::move(screenOrientationGetter)), adCreativeSelector(std::move(adCreativeSelector)) {
    if (!this->screenOrientationGetter || !this->adCreativeSelector)
        throw std::invalid_argument("CrossPromotionAnalyticsDataFactory needs the orientation and the creative selector");
}

// Values the ad does not have stay empty in the record, and the event built from it leaves those
// parameters unset.
CrossPromotionAnalyticsData CrossPromotionAnalyticsDataFactory::CreateData(AdType type, const Cloud::Data::CrossPromotionAdMetaData& data,
                                                                           const AdGroupContext& adGroupContext) {
    CrossPromotionAnalyticsData result;
    result.RequestId = data.RequestId;
    result.CampaignId = data.CampaignId;
    if (data.PackageName) {
        const auto dot = data.PackageName->rfind('.');
        // Keeps what follows the last dot: "com.example.puzzle" gives "puzzle", and a name without
        // a dot is kept whole.
        result.CrossPromotionGame = dot == std::string::npos ? *data.PackageName : data.PackageName->substr(dot + 1);
    }
    result.CrossPromotionType = std::string(AdTypeName(type));
    result.Location = adGroupContext.ToString();
    if (data.AssetImage) {
        // Two separate cases leave the image fields empty: the ad has no image asset, or the asset
        // has no creative at all. Otherwise the three fields come from one creative and so
        // describe the same image.
        if (const auto* image = adCreativeSelector->GetCreativeForOrientation(*data.AssetImage)) {
            result.ImageId = image->Id;
            result.ImageName = image->Name;
            result.ImageResolution = ResolutionText(image);
        }
    }
    if (data.AssetVideo) {
        if (const auto* video = adCreativeSelector->GetCreativeForOrientation(*data.AssetVideo)) {
            result.VideoId = video->Id;
            result.VideoName = video->Name;
            result.VideoResolution = ResolutionText(video);
        }
    }
    // Reports the screen, not the creative: a portrait creative used as the fallback on a
    // landscape screen still goes with "LandscapeLeft" or "LandscapeRight".
    result.Orientation = std::string(OrientationName(screenOrientationGetter->GetOrientation()));
    return result;
}

CrossPromotionAnalyticsEventFactory::CrossPromotionAnalyticsEventFactory(AdType type,
                                                                         std::shared_ptr<ICrossPromotionAnalyticsDataFactory> dataFactory,
                                                                         std::shared_ptr<General::Ads::IAdCreativeSelector> adCreativeSelector)
    : type(type), dataFactory(std::move(dataFactory)), adCreativeSelector(std::move(adCreativeSelector)) {
    if (!this->dataFactory || !this->adCreativeSelector) throw std::invalid_argument("CrossPromotionAnalyticsEventFactory needs its factories");
}

// The record is built anew on every call, so an impression and a later click on the same ad can
// carry different orientations and creatives.
CrossPromotionImpressionEvent CrossPromotionAnalyticsEventFactory::CreateImpressionEvent(const Cloud::Data::CrossPromotionAdMetaData& data,
                                                                                         const AdGroupContext& context) {
    return CrossPromotionImpressionEvent(dataFactory->CreateData(type, data, context));
}
CrossPromotionClickEvent CrossPromotionAnalyticsEventFactory::CreateClickEvent(const Cloud::Data::CrossPromotionAdMetaData& data,
                                                                               const AdGroupContext& context) {
    return CrossPromotionClickEvent(dataFactory->CreateData(type, data, context));
}
// Nothing here remembers earlier events; whether an impression came first is up to the caller.
CrossPromotionCompletedEvent CrossPromotionAnalyticsEventFactory::CreateCompletedEvent(const Cloud::Data::CrossPromotionAdMetaData& data,
                                                                                       const AdGroupContext& context) {
    return CrossPromotionCompletedEvent(dataFactory->CreateData(type, data, context));
}
CrossPromotionClosedEvent CrossPromotionAnalyticsEventFactory::CreateClosedEvent(const Cloud::Data::CrossPromotionAdMetaData& data,
                                                                                 const AdGroupContext& context) {
    return CrossPromotionClosedEvent(dataFactory->CreateData(type, data, context));
}

// Goes past the data factory and asks the selector directly, since only the video's id is needed.
// Without a video asset or creative the id stays empty and the report is still made. The frame is
// sent as text, so 120 becomes "120".
VA::ClientErrorEvent CrossPromotionAnalyticsEventFactory::CreateCrossPromotionRewardedVideoFreezeEvent(
    const Cloud::Data::CrossPromotionAdMetaData& data, int videoFrame) {
    std::optional<std::string> videoId;
    if (data.AssetVideo) {
        if (const auto* video = adCreativeSelector->GetCreativeForOrientation(*data.AssetVideo)) videoId = video->Id;
    }
    return VA::ClientErrorEvent(FREEZE_ERROR, engine::CaptureStackTrace(1), std::nullopt, videoId, std::to_string(videoFrame));
}

}  // namespace Analytics

}  // namespace VantrelModules::CrossPromotion
