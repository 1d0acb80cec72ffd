// The attribution SDK wrapper and the mobile-analytics bridge as the boot composes them: the real
// bootstrapper over their builder and composer, with stand-ins for what the external-analytics,
// measurement-partner, analytics and device modules offer; then each tracked event reaches each
// service in its own form, and the developer-console commands act on what the build made.
#include "StoreFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BootstrapException.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/Constants.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "platform/AttributionSdk.h"
#include "platform/android/MobileAnalyticsPlugin.h"
#include "runtime/console/ConsoleCommand.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/analytics/external/AttributionSdkWrapper.h"
#include "services/analytics/external/ExternalAnalytics.h"
#include "services/analytics/external/FirebaseAnalyticsSystemComposer.h"
#include "services/analytics/external/RegisterAnalyticsExternalTypes.h"
#include "services/analytics/external/SingularCommandHandler.h"
#include "services/analytics/external/SingularSystemBuilder.h"
#include "services/device/info/RegisterDeviceInfoTypes.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"

namespace {

using namespace VantrelModules::Analytics;
using core::reflection::TypeOf;
using Call = platform::FakeAttributionSdk::Call;
using platform::android::MobileAnalyticsPlugin;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// Stands for the measurement-partner module's registry.
class PartnerList : public IMobileMeasurementPartnerRegistry {
public:
    // Appends in call order with no check for duplicates, so a partner registered twice would make
    // the list two long and fail the size check in the build test.
    void Register(std::shared_ptr<IMobileMeasurementPartner> partner) override { partners.push_back(std::move(partner)); }
    const std::vector<std::shared_ptr<IMobileMeasurementPartner>>& GetMeasurementPartners() const override { return partners; }
    std::vector<std::shared_ptr<IMobileMeasurementPartner>> partners;
};

// The build's attribution settings for one test, put back afterwards.
class AttributionConstants {
public:
    // The initialiser list runs before the body, so the four globals are copied into saved before
    // the assignments below overwrite them. The copy order is key, secret, click template,
    // impression template, and the destructor relies on the same indices.
    AttributionConstants()
        : saved{Constants::ATTRIBUTION_API_KEY, Constants::ATTRIBUTION_API_SECRET, Constants::ATTRIBUTION_CLICK_URL_TEMPLATE,
                Constants::ATTRIBUTION_IMPRESSION_URL_TEMPLATE} {
        Constants::ATTRIBUTION_API_KEY = "testkey_0123456789abcdef0123456789abcdef_01234567";
        Constants::ATTRIBUTION_API_SECRET = "fedcba9876543210fedcba9876543210";
        // The template already holds a question mark, so the tracking parameters that follow are
        // joined with an ampersand. The two placeholders take the halves of a tracker token:
        // app/link gives the path /app/link.
        Constants::ATTRIBUTION_CLICK_URL_TEMPLATE = "https://click.example/{APP_ID}/{LINK_ID}?_smtype=3";
        Constants::ATTRIBUTION_IMPRESSION_URL_TEMPLATE = "https://impression.example/{APP_ID}/{LINK_ID}?_smtype=3";
    }
    // Runs also when a fatal assertion ends a test early, so the changed globals do not leak into
    // the next test of the same process.
    ~AttributionConstants() {
        Constants::ATTRIBUTION_API_KEY = saved[0];
        Constants::ATTRIBUTION_API_SECRET = saved[1];
        Constants::ATTRIBUTION_CLICK_URL_TEMPLATE = saved[2];
        Constants::ATTRIBUTION_IMPRESSION_URL_TEMPLATE = saved[3];
    }

private:
    std::string saved[4];
};

class AttributionComposition : public analytics_external_test::StoreFixture {
protected:
    // The body runs once all members below are constructed, so scope and systemInfo can be used
    // here. The types must be registered before Boot looks up the composer and the builder.
    AttributionComposition() {
        auto& r = scope.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
        VantrelModules::SystemInfoHelperModule::RegisterDeviceInfoTypes(r);
        RegisterAnalyticsEventsTypes(r);
        RegisterAnalyticsExternalTypes(r);
        // This id comes back in two expectations: as the analytics_user_id property sent to the
        // SDK and as the andi parameter of a tracking link.
        systemInfo->deviceId = "device-42";
    }

    // Both listed, the composer first, as the boot may meet them; `offerOthers` false leaves out
    // what the external-analytics and measurement-partner modules offer.
    std::shared_ptr<VantrelModules::Bootstrapping::BuildResultTable> Boot(bool offerOthers = true) {
        // Kept in a member rather than a local, because the build test asks the bootstrapper for
        // its order after Boot has returned.
        objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
        const std::vector<const core::reflection::TypeInfo*> composers{TypeOf<FirebaseAnalyticsSystemComposer>(),
                                                                       TypeOf<SingularSystemBuilder>()};
        objects.composerRepository->AddComposerTypes(composers);
        auto& boot = *objects.automaticBootstrapper;
        boot.AddBuildResult(std::shared_ptr<IAnalytics>(analytics));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo>(systemInfo));
        // Analytics and system info are offered in both cases. With false, the external analytics
        // and the partner registry are thus the unmet needs, which are the two interface names the
        // failure test looks for.
        if (offerOthers) {
            boot.AddBuildResult(std::shared_ptr<IExternalAnalytics>(external));
            boot.AddBuildResult(std::shared_ptr<IMobileMeasurementPartnerRegistry>(partners));
        }
        return boot.Boot();
    }
    // Asks for the current SDK on each call, so the fixture keeps no pointer of its own that could
    // go stale.
    std::shared_ptr<platform::FakeAttributionSdk> Sdk() { return platform::AttributionSdk::Current(); }

    // Members are built in this order and destroyed in reverse. The constants are therefore set
    // before the registry scope and the bootstrapper objects exist, and put back only after those
    // are gone.
    AttributionConstants constants;
    core::reflection::ScopedRegistry scope;
    VantrelModules::Bootstrapping::BootstrapperObjects objects;
    std::shared_ptr<ExternalAnalytics> external = std::make_shared<ExternalAnalytics>();
    std::shared_ptr<PartnerList> partners = std::make_shared<PartnerList>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<analytics_test::FakeSystemInfo> systemInfo = std::make_shared<analytics_test::FakeSystemInfo>();
};

TEST_F(AttributionComposition, TheBuildStartsTheRunsSdkAndRegistersTheGamesMeasurementPartner) {
    ASSERT_NE(Boot(), nullptr);

    EXPECT_THAT(objects.automaticBootstrapper->GetOrderAfterBuild(),
                ElementsAre(TypeOf<FirebaseAnalyticsSystemComposer>(), TypeOf<SingularSystemBuilder>()));
    // ElementsAre checks order and count. The conversion handler is set before the SDK object is
    // created, and the user property is set before Initialize, so both are in place when the SDK
    // starts.
    EXPECT_THAT(Sdk()->calls(), ElementsAre(Call{"SetConversionValueUpdatedHandler", {"handler"}}, Call{"CreateSdkObject", {"noInitializeOnCreate"}},
                                            Call{"SetGlobalProperty", {"analytics_user_id", "device-42", "true"}}, Call{"Initialize", {}}));
    // Fatal, because the next lines read through the returned settings.
    ASSERT_TRUE(Sdk()->settings());
    EXPECT_EQ(Sdk()->settings()->apiKey, Constants::ATTRIBUTION_API_KEY) << "the key of the build constants";
    EXPECT_EQ(Sdk()->settings()->apiSecret, Constants::ATTRIBUTION_API_SECRET);
    // Neither value may appear anywhere in the console, so a change that logs the settings during
    // the start would fail here.
    EXPECT_FALSE(engine.console().Contains(Constants::ATTRIBUTION_API_KEY));
    EXPECT_FALSE(engine.console().Contains(Constants::ATTRIBUTION_API_SECRET));

    ASSERT_EQ(partners->partners.size(), 1u);
    const auto& partner = partners->partners[0];
    EXPECT_EQ(partner->Name(), "attribution");
    // FBW goes to pcn, the group map_side to pscn and the device id to andi. No campaign is given,
    // so pcid, pcrn and cl are left out altogether rather than sent empty.
    EXPECT_EQ(partner->GetClickTrackingUrl("FBW", std::string("app/link"), AdvertisingInfo("map_side")),
              "https://click.example/app/link?_smtype=3&pcn=FBW&pscn=map_side&p=Android&ve=13.0.1&aifa=ad-id"
              "&pssid=com.example.bubbles&andi=device-42");

    // The SDK's conversion-value callback reaches the analytics module through the composed handler.
    ASSERT_TRUE(Sdk()->FireConversionValue(12));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].EventName, "sKAdNetworkConversionValueUpdated");
    // The callback's integer 12 is read back as the text 12.
    EXPECT_EQ(analytics->events[0].Param("ConversionValue"), "12");
    // None of the four build constants set by this fixture names a provider, so the event carries
    // the default one.
    EXPECT_EQ(analytics->events[0].Param("Provider"), AttributionSettings::DefaultProviderName);
}

TEST_F(AttributionComposition, EachTrackedEventReachesEachServiceInItsOwnForm) {
    ASSERT_NE(Boot(), nullptr);
    // Drops the calls of the SDK start, so that the list compared below holds tracked events
    // alone.
    Sdk()->ClearCalls();
    AdRevenueDTO revenue;
    revenue.AdPlatform = "Mediation";
    revenue.CurrencyCode = "USD";
    revenue.Revenue = 0.25;
    revenue.AdUnitName = "Rewarded";
    revenue.AdType = "REWARDED";  // no network: the bridge sends no "ad_source"

    external->Track("coins_used", 25);
    external->Track("mission_started");
    external->Track("in_app_purchase", InAppPurchaseDTO{"coins_100", "100 coins", "EUR", 1.99, "t-1", "receipt", "signature"});
    external->Track("ad_revenue", revenue);

    // A plain value adds two arguments, so 25 is recorded as value and 25, and an event without a
    // value has its name alone. The two record types do not become an Event but go to
    // InAppPurchase and AdRevenue.
    EXPECT_THAT(Sdk()->calls(), ElementsAre(Call{"Event", {"coins_used", "value", "25"}}, Call{"Event", {"mission_started"}},
                                            Call{"InAppPurchase", {"coins_100", "100 coins", "EUR", "1.99", "t-1", "receipt", "signature"}},
                                            Call{"AdRevenue", {"Mediation", "USD", "0.25", "<none>", "Rewarded", "<none>", "<none>", "<none>", "REWARDED"}}));
    // Only the ad revenue goes to the mobile-analytics service, once, over the maker's plug-in.
    const auto& logged = MobileAnalyticsPlugin::Current().events();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].name, "ad_impression");
    using V = MobileAnalyticsPlugin::Value;
    // The comparison covers the type as well as the number: the revenue is a double here, while
    // the SDK's record above shows it as the text 0.25.
    EXPECT_THAT(logged[0].parameters, ElementsAre(Pair("ad_platform", V("Mediation")), Pair("ad_unit_name", V("Rewarded")),
                                                  Pair("ad_format", V("REWARDED")), Pair("value", V(0.25)), Pair("currency", V("USD"))));
}

TEST_F(AttributionComposition, WithoutTheOtherModulesNeitherComposesAndTheBootNamesWhatEachWaitsFor) {
    try {
        // A boot that returns normally runs on into FAIL, which leaves the test at once, so the
        // checks after the catch block run only when the exception came.
        Boot(false);
        FAIL() << "composed without the external analytics";
    } catch (const VantrelModules::Bootstrapping::BootstrapException& error) {
        // The message has to name both absent interfaces and both types that need them. Each name
        // is searched for on its own, so the order and the wording around them are free to change.
        const std::string message = error.what();
        EXPECT_THAT(message, HasSubstr("VantrelModules.Analytics.IExternalAnalytics"));
        EXPECT_THAT(message, HasSubstr("VantrelModules.Analytics.IMobileMeasurementPartnerRegistry"));
        EXPECT_THAT(message, HasSubstr("VantrelModules.Analytics.SingularSystemBuilder"));
        EXPECT_THAT(message, HasSubstr("VantrelModules.Analytics.FirebaseAnalyticsSystemComposer"));
    }
    EXPECT_TRUE(Sdk()->calls().empty()) << "the SDK is not started by a builder that did not compose";
    // The constructor also refuses a null dependency when it is called directly, without the boot.
    EXPECT_THROW(FirebaseAnalyticsSystemComposer(nullptr), std::invalid_argument);
}

TEST_F(AttributionComposition, TheConsoleCommandsActOnTheComposedListenerHandlerAndSdk) {
    const auto* type = scope->TypeOf<SingularCommandHandler>();
    // Finds the method by name through reflection and invokes it with an empty target and no
    // arguments, so a command needs no instance. A failed ASSERT_NE leaves the lambda only, not
    // the whole test.
    auto run = [&](const char* name) {
        const auto* method = type->GetMethod(name);
        ASSERT_NE(method, nullptr) << name;
        method->Invoke(core::reflection::Value(), {});
    };
    // Before the build nothing is bound: each command warns and does nothing.
    run("TrackEventWithNoValue");
    run("SendConversionValueUpdatedEvent");
    // Two commands ran, so two warnings. The count covers the whole console, which means nothing
    // before them may have warned either.
    EXPECT_EQ(engine.console().count(engine::LogType::Warning), 2u);
    EXPECT_TRUE(analytics->events.empty());

    ASSERT_NE(Boot(), nullptr);
    Sdk()->ClearCalls();
    // GetIDFA reads this from the SDK; the console is checked for it further down.
    Sdk()->advertisingId = "idfa-7";
    const std::pair<const char*, const char*> declared[] = {
        {"GetIDFA", "Gets the IDFA"},
        {"TrackEventWithNoValue", "Track Event With No Value"},
        {"TrackEventWithStringValue", "Track Event With String Value"},
        {"TrackEventWithIntValue", "Track Event With Int Value"},
        {"SendConversionValueUpdatedEvent", "Send Conversion Value Updated Event"},
    };
    // The method name doubles as the command name, so one string serves for the lookup, the
    // comparison and the run. The commands run in table order, and the expected SDK calls depend
    // on that order.
    for (const auto& [name, description] : declared) {
        const auto* method = type->GetMethod(name);
        ASSERT_NE(method, nullptr) << name;
        ASSERT_EQ(method->attributes.size(), 1u) << name;
        const auto command = method->attributes.front().As<VantrelModules::RuntimeConsole::ConsoleCommand>();
        EXPECT_EQ(command.commandContext, "Attribution");
        EXPECT_EQ(command.commandName, name);
        EXPECT_EQ(command.commandDescription, description);
        run(name);
    }

    EXPECT_TRUE(engine.console().Contains("idfa=idfa-7"));
    // Five commands ran but three SDK calls are expected: GetIDFA writes to the console, and the
    // conversion-value command goes to the analytics module.
    EXPECT_THAT(Sdk()->calls(), ElementsAre(Call{"Event", {"test_event_no_value"}}, Call{"Event", {"test_event_with_string_value", "value", "string-value"}},
                                            Call{"Event", {"test_event_with_string_value", "value", "777"}}));
    // Exactly one event also confirms that the run of the same command before the build left
    // nothing behind to be sent later.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].Param("ConversionValue"), "10");
}

}  // namespace
