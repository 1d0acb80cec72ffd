// The alert, crash-reporter and analytics stand-ins answer and record as tests steer them.
#include "platform/AnalyticsSink.h"
#include "platform/CrashReporter.h"
#include "platform/NativeAlert.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(NativeAlertStandIn, PressAndCancelRaiseEventsOnce) {
    FakeNativeAlert alert;
    std::vector<std::pair<int, int>> clicks;
    std::vector<int> cancels;
    // The callbacks write to the two lists by reference, so the lists are declared first and
    // outlive both subscriptions.
    const engine::Subscription onClicked =
        alert.clicked().Subscribe([&](int id, int button) { clicks.emplace_back(id, button); });
    const engine::Subscription onCancelled = alert.cancelled().Subscribe([&](int id) { cancels.push_back(id); });

    int one = alert.Show("Error", "The game crashed and will now close", "OK");
    EXPECT_TRUE(alert.IsShowing());
    EXPECT_FALSE(alert.Press(1));  // a one-button alert has no negative button
    EXPECT_TRUE(alert.Press(0));
    EXPECT_FALSE(alert.Press(0));  // already answered
    int two = alert.Show("Quit?", "Sure?", "Yes", std::string("No"));
    EXPECT_TRUE(alert.Press(1));
    // The last argument makes this alert refuse Cancel, which then returns false and raises
    // nothing. It is still unanswered when the next Show takes its place.
    int three = alert.Show("Wait", "Busy", "OK", std::nullopt, false);
    EXPECT_FALSE(alert.Cancel());
    alert.Show("Again", "Back pressed", "OK");
    EXPECT_TRUE(alert.Cancel());

    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{one, 0}, {two, 1}}));
    // Ids go up by one with each Show, so the fourth alert, whose id was not kept, has three + 1.
    EXPECT_EQ(cancels, (std::vector<int>{three + 1}));
    ASSERT_EQ(alert.shown().size(), 4u);
    EXPECT_EQ(alert.shown()[0].message, "The game crashed and will now close");
}

TEST(CrashReporterStandIn, RecordsCallsAndReplacesSessionProperties) {
    FakeCrashReporter reporter;
    reporter.SetLastRunCrashed(true);
    // The flag was already set to true, yet the answer stays false until Start has run.
    EXPECT_FALSE(reporter.DidCrashOnLastRun());  // unknown before start
    reporter.Start("key");
    EXPECT_TRUE(reporter.DidCrashOnLastRun());
    reporter.SetUserId("u1");
    reporter.SetSessionProperties({{"a", "1"}, {"b", "2"}});
    reporter.SetSessionProperties({{"c", "3"}});
    reporter.BootCompleted();
    // The second call replaces the whole map: a and b are gone, not merged with c.
    EXPECT_EQ(reporter.sessionProperties(), (std::map<std::string, std::string>{{"c", "3"}}));
    // Only calls that tell the reporter something are listed; the two DidCrashOnLastRun queries
    // and SetLastRunCrashed leave no entry.
    EXPECT_EQ(reporter.calls(),
              (std::vector<std::string>{"Start", "SetUserId", "SetSessionProperties", "SetSessionProperties", "BootCompleted"}));
    EXPECT_TRUE(reporter.bootCompleted());
}

TEST(AnalyticsStandIn, RecordsEventsInOrder) {
    RecordingAnalyticsSink sink;
    sink.Track("level_start", {{"level", "3"}});
    sink.Track("purchase", {}, 1.99);
    ASSERT_EQ(sink.events().size(), 2u);
    EXPECT_EQ(sink.events()[0].parameters.at("level"), "3");
    EXPECT_FALSE(sink.events()[0].value);
    EXPECT_EQ(sink.events()[1].value, 1.99);
    EXPECT_EQ(sink.Count("purchase"), 1u);
}

// Fires conversion values at the handler it was given.
class NotingConversionHandler final : public IConversionValueUpdatedHandler {
public:
    void OnConversionValueUpdated(int value) override { values.push_back(value); }
    std::vector<int> values;
};

TEST(AttributionSdkStandIn, GlobalPropertiesReplaceOnlyWhenAskedAndConversionValuesReachTheHandler) {
    FakeAttributionSdk sdk;
    EXPECT_FALSE(sdk.FireConversionValue(1));  // no handler yet
    EXPECT_TRUE(sdk.SetGlobalProperty("analytics_user_id", "a", false));
    // With false as the last argument an existing value wins: the call returns false and "a"
    // stays. With true, below, "c" takes its place.
    EXPECT_FALSE(sdk.SetGlobalProperty("analytics_user_id", "b", false));
    EXPECT_EQ(sdk.globalProperties().at("analytics_user_id"), "a");
    EXPECT_TRUE(sdk.SetGlobalProperty("analytics_user_id", "c", true));
    EXPECT_EQ(sdk.globalProperties().at("analytics_user_id"), "c");

    // The test keeps its own pointer to the handler so that it can read the values afterwards.
    auto handler = std::make_shared<NotingConversionHandler>();
    sdk.SetConversionValueUpdatedHandler(handler);
    EXPECT_TRUE(sdk.FireConversionValue(12));
    EXPECT_TRUE(sdk.FireConversionValue(63));
    EXPECT_EQ(handler->values, (std::vector<int>{12, 63}));

    sdk.Event("coins_used", "value", 25);
    sdk.Event("ratio", "value", 0.25);
    sdk.Event("user_registered", "value", std::string("facebook"));
    EXPECT_EQ(sdk.calls().back(), (FakeAttributionSdk::Call{"Event", {"user_registered", "value", "facebook"}}));
    // Arguments are recorded as text whatever their type, so 0.25 becomes "0.25". Counting from
    // the end keeps the check independent of what the earlier calls recorded.
    EXPECT_EQ(sdk.calls()[sdk.calls().size() - 2], (FakeAttributionSdk::Call{"Event", {"ratio", "value", "0.25"}}));
}

}  // namespace
}  // namespace platform
