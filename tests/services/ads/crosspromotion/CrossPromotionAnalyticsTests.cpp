// The cross-promotion events as analytics records them: their names, the twelve parameters filled
// from an ad for the screen's orientation, and the two error reports.
#include <gtest/gtest.h>

#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/ScreenOrientationGetter.h"
#include "services/ads/crosspromotion/CrossPromotionAnalytics.h"
#include "core/reflection/Registry.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"

namespace {

namespace CP = VantrelModules::CrossPromotion;
namespace Data = VantrelModules::CrossPromotion::Cloud::Data;
namespace CPA = VantrelModules::CrossPromotion::Analytics;
using engine::ScreenOrientation;

// The test turns the screen by assigning the public field. The fixture hands this one object to
// both the selector and the data factory, so a single assignment changes the answer for the two of
// them together.
class FixedOrientation final : public VantrelModules::RuntimeTools::Orientation::IScreenOrientationGetter {
public:
    ScreenOrientation GetOrientation() override { return orientation; }
    // Stays Portrait whatever the field holds. On a portrait screen both getters therefore answer
    // Portrait, and the landscape image expected in the rewarded test cannot come from this value.
    ScreenOrientation GetOppositeOrientation() override { return ScreenOrientation::Portrait; }
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};

// The parse result is dereferenced at once, so the text passed in must be a JSON object.
Data::CrossPromotionAdMetaData EventAd(const std::string& json) {
    return Data::CrossPromotionAdMetaData::FromJson(*VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(json));
}

// GoogleTest builds a new fixture for each test, so every test starts on a portrait screen with
// its own recorder and nothing logged by the test before.
class CrossPromotionEventsTest : public ::testing::Test {
public:
    std::shared_ptr<FixedOrientation> orientation = std::make_shared<FixedOrientation>();
    // Members are initialised in declaration order, and this line reads orientation while the next
    // reads both orientation and selector. Moving either one up would pass on a null pointer.
    std::shared_ptr<CP::General::Ads::AdCreativeSelector> selector = std::make_shared<CP::General::Ads::AdCreativeSelector>(orientation);
    std::shared_ptr<CPA::CrossPromotionAnalyticsDataFactory> data = std::make_shared<CPA::CrossPromotionAnalyticsDataFactory>(orientation, selector);
    VantrelModules::Analytics::RecordingAnalytics analytics;

    // Builds a factory for the ad type, logs the one event that matches the given word and returns
    // the newest record. The word must be one of the four below: any other logs nothing, and
    // back() would then give an earlier record or have none to give. The result refers into the
    // recorder's own list, so the tests finish reading one before they log the next.
    const VantrelModules::Analytics::RecordingAnalytics::Record& Log(CP::AdType type, const Data::CrossPromotionAdMetaData& ad,
                                                                      const char* which = "impression") {
        CPA::CrossPromotionAnalyticsEventFactory events(type, data, selector);
        // As a std::string the comparisons below look at the text; two char pointers would be
        // compared by address.
        const std::string kind = which;
        if (kind == "impression") analytics.LogEvent(events.CreateImpressionEvent(ad, "Popup"));
        if (kind == "click") analytics.LogEvent(events.CreateClickEvent(ad, "Popup"));
        // This placement differs from the "Popup" of the other three, so the Location check shows
        // that the argument is carried through.
        if (kind == "completed") analytics.LogEvent(events.CreateCompletedEvent(ad, "OutOfMoves"));
        if (kind == "closed") analytics.LogEvent(events.CreateClosedEvent(ad, "Popup"));
        return analytics.events.back();
    }
};

TEST_F(CrossPromotionEventsTest, AnInterstitialWithoutVideoNamesItsImageAndLeavesTheVideoOut) {
    const auto ad = EventAd(R"({"requestId":"r1","campaignId":"c1","packageName":"com.example.game",
        "assetImage":{"portrait":{"id":"ip","name":"p.png","resolution":{"width":1080,"height":1920}},
                      "landscape":{"id":"il","name":"l.png"}}})");
    const auto& event = Log(CP::AdType::Interstitial, ad);
    EXPECT_EQ(event.EventName, "crossPromotionImpression");
    EXPECT_EQ(event.Param("RequestId"), "r1");
    EXPECT_EQ(event.Param("CampaignId"), "c1");
    // The game is the last dotted part of the package name: "com.example.game" gives "game", while
    // "nodots" in the next test stays whole.
    EXPECT_EQ(event.Param("CrossPromotionGame"), "game");
    EXPECT_EQ(event.Param("CrossPromotionType"), "Interstitial");
    EXPECT_EQ(event.Param("Location"), "Popup");
    EXPECT_EQ(event.Param("ImageId"), "ip");
    EXPECT_EQ(event.Param("ImageName"), "p.png");
    // Width comes first, then "x", then height, from the 1080 and 1920 of the portrait image.
    EXPECT_EQ(event.Param("ImageResolution"), "1080x1920");
    // Expects the parameter to have no value at all; an empty string would not pass.
    EXPECT_EQ(event.Param("VideoId"), std::nullopt);
    EXPECT_EQ(event.Param("VideoName"), std::nullopt);
    EXPECT_EQ(event.Param("VideoResolution"), std::nullopt);
    EXPECT_EQ(event.Param("Orientation"), "Portrait");

    // The selector and data factory built with the fixture see this change through the shared
    // pointer, so nothing is rebuilt before the next event.
    orientation->orientation = ScreenOrientation::LandscapeRight;
    const auto& turned = Log(CP::AdType::Interstitial, ad, "click");
    EXPECT_EQ(turned.EventName, "crossPromotionClick");
    EXPECT_EQ(turned.Param("ImageId"), "il");
    EXPECT_EQ(turned.Param("ImageResolution"), "0x0") << "a creative without resolution";
    // The exact orientation is reported, not just "Landscape", although the creative chosen is
    // simply the landscape one.
    EXPECT_EQ(turned.Param("Orientation"), "LandscapeRight");
}

TEST_F(CrossPromotionEventsTest, ARewardedVideoNamesItsVideoAndEveryEventHasItsName) {
    const auto ad = EventAd(R"({"requestId":"r2","packageName":"nodots",
        "assetImage":{"landscape":{"id":"il"}},
        "assetVideo":{"portrait":{"id":"vp","name":"v.mp4","resolution":{"width":720,"height":1280}}}})");
    const auto& completed = Log(CP::AdType::Rewarded, ad, "completed");
    EXPECT_EQ(completed.EventName, "crossPromotionCompleted");
    EXPECT_EQ(completed.Param("CrossPromotionType"), "Rewarded");
    EXPECT_EQ(completed.Param("CrossPromotionGame"), "nodots");
    EXPECT_EQ(completed.Param("Location"), "OutOfMoves");
    EXPECT_EQ(completed.Param("ImageId"), "il") << "portrait screen, only a landscape image: the landscape one";
    // Image and video are picked separately: in this same event the image falls back to landscape
    // while the video has a portrait version and uses it.
    EXPECT_EQ(completed.Param("VideoId"), "vp");
    EXPECT_EQ(completed.Param("VideoResolution"), "720x1280");
    EXPECT_EQ(Log(CP::AdType::Rewarded, ad, "closed").EventName, "crossPromotionClosed");

    // Log has no branch for the freeze report, so the test builds its own factory over the same
    // data and selector.
    CPA::CrossPromotionAnalyticsEventFactory events(CP::AdType::Rewarded, data, selector);
    analytics.LogEvent(events.CreateCrossPromotionRewardedVideoFreezeEvent(ad, 42));
    EXPECT_EQ(analytics.events.back().EventName, "clientError");
    EXPECT_EQ(analytics.events.back().Param("errorName"), "CrossPromotionRewardedVideoFreeze");
    // The generic error event carries its details in numbered slots: the video's id first, then
    // the number 42 as text.
    EXPECT_EQ(analytics.events.back().Param("data0"), "vp");
    EXPECT_EQ(analytics.events.back().Param("data1"), "42");

    analytics.LogEvent(CPA::RewardedVideoPlayerErrorEvent("decoder failed"));
    EXPECT_EQ(analytics.events.back().EventName, "rewardedVideoPlayerErrorEvent");
    EXPECT_EQ(analytics.events.back().Param("Error"), "decoder failed");
}

TEST(CrossPromotionEventTypes, EveryEventRegistersAsAnEventWithItsNameAndParameters) {
    // Types are described into this scope's registry, and both calls come before the table below
    // asks for the types.
    core::reflection::ScopedRegistry scope;
    VantrelModules::Analytics::RegisterAnalyticsEventsTypes(scope.Get());
    CPA::DescribeCrossPromotionEventTypes(scope.Get());
    using core::reflection::TypeOf;
    struct Case {
        const core::reflection::TypeInfo* type;
        std::string name;
        std::string someParam;
    };
    const std::vector<Case> cases{
        {TypeOf<CPA::CrossPromotionImpressionEvent>(), "crossPromotionImpression", "Orientation"},
        {TypeOf<CPA::CrossPromotionClickEvent>(), "crossPromotionClick", "RequestId"},
        {TypeOf<CPA::CrossPromotionCompletedEvent>(), "crossPromotionCompleted", "VideoResolution"},
        {TypeOf<CPA::CrossPromotionClosedEvent>(), "crossPromotionClosed", "ImageResolution"},
        {TypeOf<CPA::RewardedVideoPlayerErrorEvent>(), "rewardedVideoPlayerErrorEvent", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null type ends the whole test here, before GenerateDefinition is handed it; the
        // remaining rows are then not tried.
        ASSERT_NE(c.type, nullptr);
        const auto definition = VantrelModules::Analytics::EventDefinitions::GenerateDefinition(c.type, nullptr);
        EXPECT_EQ(std::string(definition.EventAttribute.EventName), c.name);
        bool found = false;
        // The "or" keeps an earlier match when later parameters have other names.
        for (const auto& param : definition.EventParams) found = found || param.MemberName == c.someParam;
        EXPECT_TRUE(found) << c.someParam;
    }
}

}  // namespace
