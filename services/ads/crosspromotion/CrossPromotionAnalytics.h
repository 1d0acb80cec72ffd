// The cross-promotion analytics events: impression, click, completed and closed with the same twelve
// descriptive parameters, the video player's error and the frozen-video report; the factories that
// fill them from an ad, and the choice of an asset's creative for the screen's orientation.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/Screen.h"
#include "services/ads/AdGroupContext.h"
#include "services/ads/crosspromotion/CrossPromotionData.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/ClientErrorEvent.h"

namespace core::reflection {
// Declared by name only, because this header just takes references to it; code that calls its
// methods needs the full definition.
class Registry;
}
namespace VantrelModules::RuntimeTools::Orientation {
// A shared_ptr can be declared for an incomplete type, so this header does not need the getter's
// definition.
class IScreenOrientationGetter;
}

namespace VantrelModules::CrossPromotion {

// Within the factories the kind only supplies the text of the CrossPromotionType parameter; it
// does not affect which creative is chosen.
enum class AdType { Interstitial = 0, Rewarded = 1 };
// "Interstitial" or "Rewarded".
std::string_view AdTypeName(AdType type);
// The platform's name of an orientation ("Portrait", "LandscapeLeft", ...).
std::string_view OrientationName(engine::ScreenOrientation orientation);

namespace General::Ads {

// Both factories below take a selector. Giving them selectors that follow the same rule keeps the
// video id in a freeze report in line with the one in the other events.
class IAdCreativeSelector {
public:
    virtual ~IAdCreativeSelector() = default;
    // Landscape screens take the landscape creative, every other orientation the portrait one; the
    // other when that is absent; null when the asset has neither.
    virtual const Cloud::Data::CrossPromotionAdCreative* GetCreativeForOrientation(const Cloud::Data::ICrossPromotionAdAssetMetaData& asset) = 0;
};

// Keeps no state besides the getter, so every choice depends only on the asset and the current
// orientation.
class AdCreativeSelector final : public IAdCreativeSelector {
public:
    // Throws std::invalid_argument when the getter is null.
    explicit AdCreativeSelector(std::shared_ptr<RuntimeTools::Orientation::IScreenOrientationGetter> screenOrientationGetter);
    const Cloud::Data::CrossPromotionAdCreative* GetCreativeForOrientation(const Cloud::Data::ICrossPromotionAdAssetMetaData& asset) override;

private:
    std::shared_ptr<RuntimeTools::Orientation::IScreenOrientationGetter> screenOrientationGetter;
};

}  // namespace General::Ads

namespace Analytics {

namespace VA = VantrelModules::Analytics;
using VantrelModules::Ads::Analytics::AdGroupContext;
// Used by both Category() and the category attribute set in Describe, so the event and its
// registered description agree.
inline constexpr std::string_view kCrossPromotionEventCategory = "CrossPromotion";

// Carries the values from the data factory to the event constructors. Each field is optional so
// that a missing value can be told apart from an empty string.
struct CrossPromotionAnalyticsData {
    std::optional<std::string> RequestId, CampaignId, CrossPromotionGame, CrossPromotionType, Location, ImageId, ImageName,
        ImageResolution, VideoId, VideoName, VideoResolution, Orientation;
};

// Holds the shared parameters and lists them; the concrete events add only their names and event
// attribute. It is described to the registry as abstract.
class CrossPromotionBasicEvent : public VA::BasicEvent {
public:
    // Each derived event declares its own QualifiedName, which hides this one; without it the
    // derived class would silently inherit the base's name.
    static constexpr std::string_view QualifiedName = "VantrelModules.CrossPromotion.Analytics.CrossPromotionBasicEvent";
    static void Describe(core::reflection::Registry& registry);
    std::string_view Category() const override { return kCrossPromotionEventCategory; }
    std::vector<VA::EventParam> Params() const override;

    // The parameters start out default-constructed and are filled in the constructor's body, where
    // a missing value is skipped even for a required one.
    VA::VantrelAnalytics::RequiredParam<std::string> RequestId;
    VA::VantrelAnalytics::RequiredParam<std::string> CampaignId;
    VA::VantrelAnalytics::RequiredParam<std::string> CrossPromotionGame;
    VA::VantrelAnalytics::RequiredParam<std::string> CrossPromotionType;
    VA::VantrelAnalytics::RequiredParam<std::string> Location;
    VA::VantrelAnalytics::RequiredParam<std::string> ImageId;
    VA::VantrelAnalytics::RequiredParam<std::string> ImageName;
    VA::VantrelAnalytics::RequiredParam<std::string> ImageResolution;
    // The three video parameters are optional because an ad may have no video, in which case
    // CreateData leaves them empty.
    VA::VantrelAnalytics::OptionalParam<std::string> VideoId;
    VA::VantrelAnalytics::OptionalParam<std::string> VideoName;
    VA::VantrelAnalytics::OptionalParam<std::string> VideoResolution;
    VA::VantrelAnalytics::RequiredParam<std::string> Orientation;

protected:
    // Protected, so the record can only be turned into an event through a derived class.
    explicit CrossPromotionBasicEvent(const CrossPromotionAnalyticsData& data);
};

// Defines a complete event class. #ClassName turns the class name into text that joins the literal
// before it, so CrossPromotionClickEvent gets
// "VantrelModules.CrossPromotion.Analytics.CrossPromotionClickEvent". Describe is only declared
// here: each new use also needs its definition in the .cpp and a call in
// DescribeCrossPromotionEventTypes.
#define BUBBLES_CROSS_PROMOTION_EVENT(ClassName, EventName)                                                      \
    class ClassName final : public CrossPromotionBasicEvent {                                                     \
    public:                                                                                                       \
        static constexpr std::string_view QualifiedName = "VantrelModules.CrossPromotion.Analytics." #ClassName; \
        static constexpr VA::VantrelAnalytics::EventAttribute kEvent{EventName, true};                            \
        static void Describe(core::reflection::Registry& registry);                                              \
        explicit ClassName(const CrossPromotionAnalyticsData& data) : CrossPromotionBasicEvent(data) {}          \
        VA::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }                        \
    }

// The macro ends at the closing brace, so the semicolon after each use is what completes the class
// definition.
BUBBLES_CROSS_PROMOTION_EVENT(CrossPromotionImpressionEvent, "crossPromotionImpression");
BUBBLES_CROSS_PROMOTION_EVENT(CrossPromotionClickEvent, "crossPromotionClick");
BUBBLES_CROSS_PROMOTION_EVENT(CrossPromotionCompletedEvent, "crossPromotionCompleted");
BUBBLES_CROSS_PROMOTION_EVENT(CrossPromotionClosedEvent, "crossPromotionClosed");
#undef BUBBLES_CROSS_PROMOTION_EVENT

// Not a BasicEvent: the common parameters are not added to it.
class RewardedVideoPlayerErrorEvent final : public VA::AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CrossPromotion.Analytics.RewardedVideoPlayerErrorEvent";
    // Returned by Attribute() and also registered in Describe, so both give the same event name.
    static constexpr VA::VantrelAnalytics::EventAttribute kEvent{"rewardedVideoPlayerErrorEvent", true};
    static void Describe(core::reflection::Registry& registry);
    // Takes the text by value and moves it in, so a caller passing a temporary avoids a copy.
    // Being explicit, it keeps a plain string from turning into an event unnoticed.
    explicit RewardedVideoPlayerErrorEvent(std::string error) : Error(std::move(error)) {}
    VA::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCrossPromotionEventCategory; }
    std::vector<VA::EventParam> Params() const override;
    VA::VantrelAnalytics::RequiredParam<std::string> Error;
};

// The event factory knows its data source only through this interface, so another implementation
// can be passed to it.
class ICrossPromotionAnalyticsDataFactory {
public:
    virtual ~ICrossPromotionAnalyticsDataFactory() = default;
    virtual CrossPromotionAnalyticsData CreateData(AdType type, const Cloud::Data::CrossPromotionAdMetaData& data,
                                                   const AdGroupContext& adGroupContext) = 0;
};

class CrossPromotionAnalyticsDataFactory final : public ICrossPromotionAnalyticsDataFactory {
public:
    // Throws std::invalid_argument when either argument is null.
    CrossPromotionAnalyticsDataFactory(std::shared_ptr<RuntimeTools::Orientation::IScreenOrientationGetter> screenOrientationGetter,
                                       std::shared_ptr<General::Ads::IAdCreativeSelector> adCreativeSelector);
    CrossPromotionAnalyticsData CreateData(AdType type, const Cloud::Data::CrossPromotionAdMetaData& data,
                                           const AdGroupContext& adGroupContext) override;

private:
    // Read directly for the Orientation parameter, apart from whatever the selector reads for its
    // own choice.
    std::shared_ptr<RuntimeTools::Orientation::IScreenOrientationGetter> screenOrientationGetter;
    std::shared_ptr<General::Ads::IAdCreativeSelector> adCreativeSelector;
};

// Each method returns a new event by value. The implementation below only builds it; sending it is
// left to the caller.
class ICrossPromotionAnalyticsEventFactory {
public:
    virtual ~ICrossPromotionAnalyticsEventFactory() = default;
    virtual CrossPromotionImpressionEvent CreateImpressionEvent(const Cloud::Data::CrossPromotionAdMetaData& data, const AdGroupContext& context) = 0;
    virtual CrossPromotionClickEvent CreateClickEvent(const Cloud::Data::CrossPromotionAdMetaData& data, const AdGroupContext& context) = 0;
    virtual CrossPromotionCompletedEvent CreateCompletedEvent(const Cloud::Data::CrossPromotionAdMetaData& data, const AdGroupContext& context) = 0;
    virtual CrossPromotionClosedEvent CreateClosedEvent(const Cloud::Data::CrossPromotionAdMetaData& data, const AdGroupContext& context) = 0;
    // "CrossPromotionRewardedVideoFreeze": the selected video creative's id, then the frame.
    virtual VA::ClientErrorEvent CreateCrossPromotionRewardedVideoFreezeEvent(const Cloud::Data::CrossPromotionAdMetaData& data, int videoFrame) = 0;
};

// One per ad kind.
class CrossPromotionAnalyticsEventFactory final : public ICrossPromotionAnalyticsEventFactory {
public:
    static constexpr const char* FREEZE_ERROR = "CrossPromotionRewardedVideoFreeze";
    // Throws std::invalid_argument when either pointer is null.
    CrossPromotionAnalyticsEventFactory(AdType type, std::shared_ptr<ICrossPromotionAnalyticsDataFactory> dataFactory,
                                        std::shared_ptr<General::Ads::IAdCreativeSelector> adCreativeSelector);
    CrossPromotionImpressionEvent CreateImpressionEvent(const Cloud::Data::CrossPromotionAdMetaData& data, const AdGroupContext& context) override;
    CrossPromotionClickEvent CreateClickEvent(const Cloud::Data::CrossPromotionAdMetaData& data, const AdGroupContext& context) override;
    CrossPromotionCompletedEvent CreateCompletedEvent(const Cloud::Data::CrossPromotionAdMetaData& data, const AdGroupContext& context) override;
    CrossPromotionClosedEvent CreateClosedEvent(const Cloud::Data::CrossPromotionAdMetaData& data, const AdGroupContext& context) override;
    VA::ClientErrorEvent CreateCrossPromotionRewardedVideoFreezeEvent(const Cloud::Data::CrossPromotionAdMetaData& data, int videoFrame) override;

private:
    // Fixed at construction and passed on with every impression, click, completed and closed
    // event, so each instance must be used for ads of its own kind. The freeze report does not
    // read it.
    AdType type;
    std::shared_ptr<ICrossPromotionAnalyticsDataFactory> dataFactory;
    // Used only for the freeze report; the other events get their creatives through dataFactory.
    std::shared_ptr<General::Ads::IAdCreativeSelector> adCreativeSelector;
};

// Covers the event types declared in this header, the abstract base included. The freeze report's
// ClientErrorEvent is declared elsewhere and is not described here.
void DescribeCrossPromotionEventTypes(core::reflection::Registry& registry);

}  // namespace Analytics

}  // namespace VantrelModules::CrossPromotion
