// The fan-out of external events and the mobile-analytics bridge over the maker's Android plug-in.
#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "platform/android/JavaObject.h"
#include "platform/android/MobileAnalyticsPlugin.h"
#include "platform/android/PluginManager.h"
#include "services/analytics/external/ExternalAnalytics.h"
#include "services/analytics/external/MobileAnalytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace VantrelModules::Analytics;
using platform::android::MobileAnalyticsPlugin;
using ::testing::ElementsAre;
using ::testing::Pair;

// Notes each event it gets as "<tag>:<name>"; throws when told to.
class NotingListener final : public IExternalAnalyticsListener {
public:
    // The log is borrowed, not owned, and must outlive the listener. Several listeners can write
    // to the same one, which is how a test sees the order of calls across them.
    NotingListener(std::vector<std::string>* log, std::string tag, bool throws = false) : log(log), tag(std::move(tag)), throws(throws) {}
    void Track(const std::string& eventName, const ExternalValue& value) override {
        log->push_back(tag + ":" + eventName);
        values.push_back(value);
        // Thrown only after the event has been noted, so a failing listener still appears in the
        // log.
        if (throws) throw std::runtime_error("listener broke");
    }
    std::vector<std::string>* log;
    std::string tag;
    bool throws;
    std::vector<ExternalValue> values;
};

// Fills the network name too, so the full set of parameters can be checked. A test that needs a
// field to be absent resets it on its own copy.
AdRevenueDTO SampleRevenue() {
    AdRevenueDTO revenue;
    revenue.AdPlatform = "Mediation";
    revenue.CurrencyCode = "USD";
    revenue.Revenue = 0.0125;
    revenue.AdUnitId = "unit-1";
    revenue.AdUnitName = "Rewarded";
    revenue.ImpressionId = "auction-7";
    revenue.NetworkName = "NetworkA";
    revenue.AdPlacementName = "continue";
    revenue.AdType = "REWARDED";
    return revenue;
}

TEST(ExternalAnalyticsFanOut, EachListenerOnceInRegistrationOrderWithTheValueUnchanged) {
    std::vector<std::string> log;
    auto first = std::make_shared<NotingListener>(&log, "a");
    auto second = std::make_shared<NotingListener>(&log, "b");
    ExternalAnalytics external;
    external.RegisterListener(first);
    external.RegisterListener(second);
    external.RegisterListener(first);  // the same object again: still once

    external.Track("mission_started");
    external.Track("coins_used", 25);
    external.Track("user_registered", std::string("facebook"));

    // The a and b entries alternate, so each event reaches both listeners before the next one is
    // sent. Had the second registration of first counted, there would be nine entries instead of
    // six.
    EXPECT_THAT(log, ElementsAre("a:mission_started", "b:mission_started", "a:coins_used", "b:coins_used", "a:user_registered",
                                 "b:user_registered"));
    ASSERT_EQ(first->values.size(), 3u);
    // An event tracked without a value arrives as monostate, so a listener can tell it from a zero
    // or an empty text.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(first->values[0]));
    EXPECT_EQ(std::get<int>(first->values[1]), 25);
    EXPECT_EQ(std::get<std::string>(first->values[2]), "facebook");
}

TEST(ExternalAnalyticsFanOut, AFailingListenerIsLoggedAndTheNextStillGetsTheEvent) {
    // Made before the events are tracked, so that its console is there to take the warning.
    engine::Engine engine;
    std::vector<std::string> log;
    ExternalAnalytics external;
    // The failing listener is registered first on purpose of order: an exception that escaped the
    // loop would keep the event from the one after it.
    external.RegisterListener(std::make_shared<NotingListener>(&log, "broken", true));
    external.RegisterListener(std::make_shared<NotingListener>(&log, "next"));

    InAppPurchaseDTO purchase{"coins_100", "100 coins", "EUR", 1.99, "t-1", "receipt", "signature"};
    EXPECT_NO_THROW(external.Track("in_app_purchase", purchase));
    EXPECT_THAT(log, ElementsAre("broken:in_app_purchase", "next:in_app_purchase"));
    // One failure gives one warning, and the warning carries the text of the exception.
    EXPECT_EQ(engine.console().count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(engine.console().Contains("listener broke"));
}

class MobileAnalyticsTest : public ::testing::Test {
protected:
    MobileAnalyticsPlugin& plugin() { return MobileAnalyticsPlugin::Current(); }
    // Reduces the runtime's record to the names of the calls made on the bundle class, plus
    // logEvent on whichever class it was made. The order is kept, so a test can see that the
    // release comes after the logging.
    std::vector<std::string> BundleCalls() {
        std::vector<std::string> calls;
        for (const auto& call : platform::android::JavaRuntime::Current().calls())
            if (call.className == MobileAnalyticsPlugin::BundleClassName || call.method == "logEvent") calls.push_back(call.method);
        return calls;
    }
    engine::Engine engine;
};

TEST_F(MobileAnalyticsTest, AdRevenueBecomesAnAdImpressionAndEverythingElseIsIgnored) {
    ExternalAnalytics external;
    // Constructing the composer is all the wiring there is: from here on the bridge hears what
    // external tracks.
    MobileAnalyticsSystemComposer composer(external);
    InAppPurchaseDTO purchase{"coins_100", "100 coins", "EUR", 1.99, "t-1", "receipt", "signature"};
    external.Track("in_app_purchase", purchase);
    external.Track("mission_started");
    external.Track("ad_revenue");           // no record: nothing
    external.Track("ad_revenue", 3);        // a value of another type: nothing
    external.Track("ad_revenue", SampleRevenue());

    // Five events were tracked, and only the one holding an ad-revenue record gets through.
    ASSERT_EQ(plugin().events().size(), 1u);
    const auto& event = plugin().events()[0];
    EXPECT_EQ(event.name, "ad_impression");
    using V = MobileAnalyticsPlugin::Value;
    // NetworkName is sent as ad_source, AdType as ad_format and Revenue as value. The unit id, the
    // impression id and the placement are set in the sample but are not sent.
    EXPECT_THAT(event.parameters, ElementsAre(Pair("ad_platform", V("Mediation")), Pair("ad_source", V("NetworkA")),
                                              Pair("ad_unit_name", V("Rewarded")), Pair("ad_format", V("REWARDED")),
                                              Pair("value", V(0.0125)), Pair("currency", V("USD"))));
}

TEST_F(MobileAnalyticsTest, AnAbsentNetworkSendsNoAdSourceAndTheValueStaysADouble) {
    AdRevenueDTO revenue = SampleRevenue();
    // An absent network has to drop the key itself; an ad_source with an empty text would fail the
    // list of keys below.
    revenue.NetworkName.reset();
    revenue.Revenue = 2.0;
    ExternalAnalytics external;
    MobileAnalyticsSystemComposer composer(external);
    external.Track("ad_revenue", revenue);

    ASSERT_EQ(plugin().events().size(), 1u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : plugin().events()[0].parameters) keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("ad_platform", "ad_unit_name", "ad_format", "value", "currency"));
    // Without ad_source the value is at index 3 instead of 4. std::get throws if the whole number
    // 2.0 had been stored as anything but a double.
    EXPECT_EQ(std::get<double>(plugin().events()[0].parameters[3].second), 2.0);
}

TEST_F(MobileAnalyticsTest, OnlyTextsAndDoublesArePutAndOthersAreSkippedWithALine) {
    AndroidMobileAnalytics analytics;
    // One parameter for each kind of value tried: text, integer, flag, double and none. An
    // unhandled kind is skipped by itself and does not stop the event.
    analytics.LogEvent("custom", {{"name", std::string("x")}, {"count", 3}, {"flag", true}, {"ratio", 0.5}, {"missing", std::monostate{}}});

    ASSERT_EQ(plugin().events().size(), 1u);
    using V = MobileAnalyticsPlugin::Value;
    EXPECT_THAT(plugin().events()[0].parameters, ElementsAre(Pair("name", V("x")), Pair("ratio", V(0.5))));
    std::vector<std::string> lines;
    for (const auto& entry : engine.console().entries()) lines.push_back(entry.text);
    // Other console lines are allowed and the order is not checked; each of these five has to be
    // present.
    EXPECT_THAT(lines, ::testing::IsSupersetOf({std::string("Setting parameter name of type STRING to x"),
                                                std::string("Ignoring parameter count due to unhandled type"),
                                                std::string("Ignoring parameter flag due to unhandled type"),
                                                std::string("Setting parameter ratio of type DOUBLE to 0.5"),
                                                std::string("Ignoring parameter missing due to unhandled type")}));
    // Two puts for five parameters: the skipped ones never reach the bundle. The release comes
    // last, once logEvent has used the bundle.
    EXPECT_THAT(BundleCalls(), ElementsAre("<init>", "putString", "putDouble", "logEvent", "<release>"));
}

TEST_F(MobileAnalyticsTest, TheBundleIsReleasedWhenThePlugInFailsAndTheFailureReachesTheCaller) {
    AndroidMobileAnalytics analytics;
    plugin().FailLogEvent("plug-in down");
    // The exception is not swallowed at this level. In the fan-out it is ExternalAnalytics that
    // catches what a listener throws.
    EXPECT_THROW(analytics.LogEvent("ad_impression", {{"currency", std::string("USD")}}), platform::android::JavaException);
    // The release still follows the failed logEvent, so an error does not leave the Java object
    // held.
    EXPECT_THAT(BundleCalls(), ElementsAre("<init>", "putString", "logEvent", "<release>"));
    EXPECT_TRUE(plugin().events().empty());
}

TEST_F(MobileAnalyticsTest, WithoutThePlugInNothingIsSent) {
    platform::android::JavaRuntime::Current();  // the stand-ins in place first, so the removal holds
    platform::android::PluginManager::Current().Unregister(MobileAnalyticsPlugin::ClassName);
    AndroidMobileAnalytics analytics;
    // A plug-in that is not there counts as nothing to do, unlike one that fails, which throws as
    // in the test above.
    EXPECT_NO_THROW(analytics.LogEvent("ad_impression", {{"currency", std::string("USD")}}));
    // Not even the constructor call is on record: the bridge gives up before it makes a bundle, so
    // there is nothing to release.
    EXPECT_TRUE(BundleCalls().empty());
}

}  // namespace
