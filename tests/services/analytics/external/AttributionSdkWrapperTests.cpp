// The attribution SDK wrapper: its start, what it forwards, the conversion-value event and the
// tracking links it builds as the game's measurement partner.
#include "StoreFixture.h"

#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/Registry.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/analytics/external/AttributionSdkWrapper.h"
#include "services/analytics/external/ExternalAnalytics.h"
#include "services/analytics/external/MobileAnalytics.h"
#include "platform/android/MobileAnalyticsPlugin.h"
#include "services/analytics/external/RegisterAnalyticsExternalTypes.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace VantrelModules::Analytics;
using Call = platform::FakeAttributionSdk::Call;
using ::testing::ElementsAre;

constexpr const char* kClick = "https://click.example/{APP_ID}/{LINK_ID}?_smtype=3";
constexpr const char* kImpression = "https://impression.example/{APP_ID}/{LINK_ID}?_smtype=3";

// Builds a new copy on each call, so tests can compare with it freely. The capital in Measure
// matters: the partner name must come out in lower case, while the conversion event must keep the
// name as given.
AttributionSettings TestSettings() {
    AttributionSettings settings;
    settings.apiKey = "testkey_0123456789abcdef0123456789abcdef_01234567";
    settings.apiSecret = "fedcba9876543210fedcba9876543210";
    settings.clickUrlTemplate = kClick;
    settings.impressionUrlTemplate = kImpression;
    settings.providerName = "Measure";
    return settings;
}

class AttributionWrapperTest : public analytics_external_test::StoreFixture {
protected:
    AttributionWrapperTest() {
        // Must be set before Build, which sends the device id to the SDK as part of the start.
        systemInfo->deviceId = "device-42";
        systemInfo->packageName = "com.example.bubbles";
        // The three numbers are joined with dots and appear as ve=13.0.1 in the links.
        systemInfo->osVersion = {13, 0, 1};
        // The builder is a temporary that ends with this statement, so the event listener, the
        // partner and the conversion handler it set up have to live on without it.
        AttributionSystemBuilder(external, analytics, systemInfo, partners.mobileMeasurementPartnerRegistry, sdk, TestSettings()).Build();
    }
    // Uses at, which throws on an empty registry, so a missing partner fails the test instead of
    // reading past the end.
    std::shared_ptr<IMobileMeasurementPartner> Partner() { return partners.mobileMeasurementPartnerRegistry->GetMeasurementPartners().at(0); }

    std::shared_ptr<ExternalAnalytics> external = std::make_shared<ExternalAnalytics>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<analytics_test::FakeSystemInfo> systemInfo = std::make_shared<analytics_test::FakeSystemInfo>();
    std::shared_ptr<platform::FakeAttributionSdk> sdk = std::make_shared<platform::FakeAttributionSdk>();
    // The constructor body reads the registry from here, which works because members are built
    // before the body runs.
    MobileMeasurementPartnerSystem partners = *MobileMeasurementPartnerSystemBuilder().BuildSystem();
};

TEST_F(AttributionWrapperTest, StartsTheSdkInOrderWithTheDeviceIdAsTheAnalyticsUser) {
    // The match is exact, so an added, missing or moved call fails. Initialize has to stay last,
    // after the handler and the user property.
    EXPECT_THAT(sdk->calls(), ElementsAre(Call{"SetConversionValueUpdatedHandler", {"handler"}}, Call{"CreateSdkObject", {"noInitializeOnCreate"}},
                                          Call{"SetGlobalProperty", {"analytics_user_id", "device-42", "true"}}, Call{"Initialize", {}}));
    ASSERT_TRUE(sdk->settings());
    EXPECT_EQ(sdk->settings()->apiKey, TestSettings().apiKey);
    EXPECT_EQ(sdk->settings()->apiSecret, TestSettings().apiSecret);
    // Belongs with the explicit Initialize call: creating the object does not start the SDK, which
    // leaves room to set the global property in between.
    EXPECT_FALSE(sdk->settings()->initializeOnCreate);
    EXPECT_TRUE(sdk->initialized());
    // The key and secret stay out of the log.
    EXPECT_FALSE(engine.console().Contains(TestSettings().apiKey));
    EXPECT_FALSE(engine.console().Contains(TestSettings().apiSecret));
}

TEST_F(AttributionWrapperTest, ForwardsEventsPurchasesAndAdRevenue) {
    sdk->ClearCalls();
    AdRevenueDTO revenue;
    revenue.AdPlatform = "Mediation";
    revenue.CurrencyCode = "USD";
    revenue.Revenue = 0.5;
    revenue.AdUnitId = "unit";
    revenue.AdUnitName = "Rewarded";
    revenue.ImpressionId = "auction";
    revenue.AdPlacementName = "continue";
    revenue.AdType = "REWARDED";

    external->Track("coins_used", 25);
    external->Track("mission_started");
    external->Track("user_registered", std::string("facebook"));
    external->Track("in_app_purchase", InAppPurchaseDTO{"coins_100", "100 coins", "EUR", 1.99, "t-1", "receipt", "signature"});
    external->Track("ad_revenue", revenue);
    // Wrong values and no name send nothing.
    external->Track("in_app_purchase", 5);
    external->Track("ad_revenue", std::string("x"));
    external->Track("", 3);

    // Eight events were tracked and five calls are expected. The purchase and ad-revenue names
    // need their own record type; with any other value they are dropped and not sent as a plain
    // Event. Numbers arrive as text, such as 1.99 and 0.5.
    EXPECT_THAT(sdk->calls(),
                ElementsAre(Call{"Event", {"coins_used", "value", "25"}}, Call{"Event", {"mission_started"}},
                            Call{"Event", {"user_registered", "value", "facebook"}},
                            Call{"InAppPurchase", {"coins_100", "100 coins", "EUR", "1.99", "t-1", "receipt", "signature"}},
                            Call{"AdRevenue", {"Mediation", "USD", "0.5", "unit", "Rewarded", "auction", "<none>", "continue", "REWARDED"}}));
}

TEST_F(AttributionWrapperTest, APurchaseReachesTheAttributionSdkAndNotTheMobileAnalyticsService) {
    // Adds the mobile-analytics listener to the same external analytics the wrapper already
    // listens on, so the one Track call below is offered to both.
    MobileAnalyticsSystemComposer mobileAnalytics(*external);
    sdk->ClearCalls();
    external->Track("in_app_purchase", InAppPurchaseDTO{"coins_100", "100 coins", "EUR", 1.99, "t-1", "receipt", "signature"});
    ASSERT_EQ(sdk->calls().size(), 1u);
    EXPECT_EQ(sdk->calls()[0].method, "InAppPurchase");
    EXPECT_TRUE(platform::android::MobileAnalyticsPlugin::Current().events().empty());
}

TEST_F(AttributionWrapperTest, AConversionValueIsLoggedWithTheProviderName) {
    ASSERT_TRUE(sdk->FireConversionValue(12));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].EventName, "sKAdNetworkConversionValueUpdated");
    EXPECT_EQ(analytics->events[0].Param("ConversionValue"), "12");
    // The event keeps the capital of the configured name, unlike the partner name, which is
    // measure.
    EXPECT_EQ(analytics->events[0].Param("Provider"), "Measure");
}

TEST_F(AttributionWrapperTest, IsTheRegisteredPartnerUnderItsLowerCaseName) {
    ASSERT_EQ(partners.mobileMeasurementPartnerRegistry->GetMeasurementPartners().size(), 1u);
    EXPECT_EQ(Partner()->Name(), "measure");
}

TEST_F(AttributionWrapperTest, AClickLinkWithAGroupContextAndNoCampaign) {
    const auto url = Partner()->GetClickTrackingUrl("FBW", std::string("app/link"), AdvertisingInfo("map_side"));
    // Seven parameters follow the template's own _smtype: pcn, pscn, p, ve, aifa, pssid and andi.
    // The comparison is of the whole string, so their order counts too.
    EXPECT_EQ(url, "https://click.example/app/link?_smtype=3&pcn=FBW&pscn=map_side&p=Android&ve=13.0.1&aifa=ad-id"
                   "&pssid=com.example.bubbles&andi=device-42");
}

TEST_F(AttributionWrapperTest, AnImpressionLinkWithACampaignCarriesAllTenParametersInOrder) {
    // The campaign adds three parameters to the seven of the link above: c-1 becomes pcid, r-2
    // becomes cl and banner becomes pcrn. They are placed among the others and not appended at the
    // end.
    const auto url = Partner()->GetImpressionTrackingUrl("FBW", std::string("app/link"),
                                                         AdvertisingInfo("map_side", CampaignInfo("c-1", "r-2", "banner")));
    EXPECT_EQ(url, "https://impression.example/app/link?_smtype=3&pcn=FBW&pcid=c-1&pscn=map_side&pcrn=banner&p=Android&ve=13.0.1"
                   "&aifa=ad-id&cl=r-2&pssid=com.example.bubbles&andi=device-42");
}

TEST_F(AttributionWrapperTest, ValuesArePercentEncodedSoTheyCannotRewriteTheQuery) {
    const auto url = Partner()->GetClickTrackingUrl("FBW", std::string("app/link"),
                                                    AdvertisingInfo("side panel", CampaignInfo("c-1", "r-2", "a&b=c#d")));
    ASSERT_TRUE(url);
    // The ampersand becomes %26, the equals sign %3D and the hash %23. Left raw, the ampersand
    // would start a new parameter and the hash would turn the rest of the link into a fragment.
    EXPECT_NE(url->find("&pcrn=a%26b%3Dc%23d&"), std::string::npos) << *url;
    // A space is written as %20 and not as a plus sign.
    EXPECT_NE(url->find("&pscn=side%20panel&"), std::string::npos) << *url;
    EXPECT_EQ(url->find('#'), std::string::npos);
    // Letters, digits and the four marks - . _ ~ pass through unchanged. Encoding works byte by
    // byte: the accented letter is two bytes in UTF-8 and so gives %C3%A9.
    EXPECT_EQ(MeasurementUrlBuilder::PercentEncode("AZaz09-._~/?é"), "AZaz09-._~%2F%3F%C3%A9");
}

TEST_F(AttributionWrapperTest, NoLinkWithoutAUsableTrackerToken) {
    // A token needs two non-empty halves around a slash. The five cases are no token, an empty
    // one, one without a slash, one without the second half and one without the first.
    const std::optional<std::string> tokens[] = {std::nullopt, std::string(""), std::string("applink"), std::string("app/"),
                                                 std::string("/link")};
    // The text after each check names the token that failed, as all five share the same two lines.
    for (const auto& token : tokens) {
        EXPECT_FALSE(Partner()->GetClickTrackingUrl("FBW", token, AdvertisingInfo("g"))) << token.value_or("<none>");
        EXPECT_FALSE(Partner()->GetImpressionTrackingUrl("FBW", token, AdvertisingInfo("g"))) << token.value_or("<none>");
    }
    // The caller gets an empty optional, and the console says which game has no usable token.
    EXPECT_TRUE(engine.console().Contains("not configured for game FBW"));
}

TEST(AttributionEventsTest, TheConversionValueEventHasItsNameAndRequiredColumns) {
    core::reflection::ScopedRegistry scope;
    scope->UseAssembly("com.vantrel.analytics");
    RegisterAnalyticsEventsTypes(scope.Get());
    RegisterAnalyticsExternalTypes(scope.Get());
    // The same scanner serves both steps: computing the database and building the definitions from
    // it.
    auto scanner = VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create();
    EventDefinitions definitions(AnalyticsDatabase::Compute(*scanner), *scanner);
    const auto& definition = definitions.GetEventDefinition(typeid(SKAdNetworkConversionValueUpdatedEvent));
    EXPECT_EQ(definition.EventAttribute.EventName, "sKAdNetworkConversionValueUpdated");
    EXPECT_TRUE(definition.EventAttribute.ValidationRequired);
    // The definition may hold further parameters, so only these two are picked out by member name.
    // The mark shows the flag: a required Provider reads Provider!, an optional one would read
    // Provider? and fail the match.
    std::vector<std::string> own;
    for (const auto& param : definition.EventParams)
        if (param.MemberName == "ConversionValue" || param.MemberName == "Provider") own.push_back(param.MemberName + (param.Required ? "!" : "?"));
    EXPECT_THAT(own, ElementsAre("ConversionValue!", "Provider!"));
}

}  // namespace
