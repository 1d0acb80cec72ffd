// View analytics: the shown and closed events of views, their parameters, open seconds without background time, and the closing button.
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "services/analytics/events/RecordingAnalytics.h"
#include "ui/toolkit/views/analytics/IAppFocusChangeEvents.h"
#include "ui/toolkit/views/analytics/ViewAnalytics.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gmock/gmock.h>

namespace toolkit_test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using VantrelModules::Analytics::RecordingAnalytics;
using namespace VantrelModules::OmbrelUi::Analytics;

// Every test runs on a hand-moved clock and a recorder in place of a real analytics sink, so the
// seconds and the order of events can be predicted exactly.
class ViewAnalyticsTest : public ViewsTest {
protected:
    ViewAnalyticsTest() {
        engine.SetDeviceClock(clock);
        // The last activated button is static and outlives a test. Without this reset, a button
        // fired by an earlier test could be reported as the one that closed a view here.
        OmbrelUI::UIButton::SetLastActivatedButton(nullptr);
        focus = EngineAppFocusChangeEvents::Create();
        auto factory = std::make_shared<ViewReporterFactory>(focus, std::make_shared<Time>(), analytics);
        // The repository must be attached before a test shows a view, otherwise that view's shown
        // event would be missed.
        repository = std::make_unique<ViewReporterRepository>(*manager, factory);
        repository->SetEventHandlers();
        UseViews({{"ViewA", "{}"}, {"ViewB", R"({"disableViewAnalytics": true})"}});
    }
    void SetFocus(bool focused) {
        engine.SetApplicationFocus(focused);
        engine.Step(0.0f);  // delivered at the next frame's queue step
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events) names.push_back(e.EventName);
        return names;
    }
    // Needs at least one recorded event, because back() on an empty vector is undefined.
    const RecordingAnalytics::Record& Last() const { return analytics->events.back(); }

    // The default initialisers run before the constructor body, which already hands the clock and
    // the recorder to the engine and the factory.
    std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<EngineAppFocusChangeEvents> focus;
    // Declared last and so destroyed first, while the focus source, the recorder and the base
    // fixture's manager still exist.
    std::unique_ptr<ViewReporterRepository> repository;
};

TEST_F(ViewAnalyticsTest, ShowingAndClosingAViewReportsBothEventsWithItsParameters) {
    auto a = manager->ShowView<ViewA>(OmbrelUI::ViewParameters{3, std::string("text")});
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(Last().EventName, "viewShown");
    EXPECT_EQ(Last().Category, "OmbrelUI");
    EXPECT_THAT(Last().Params, ElementsAre(Pair("ViewName", "ViewA"), Pair("ViewParams", "3,text")));
    EXPECT_EQ(Last().OverrideEventTimestamp, -1);
    EXPECT_FALSE(Last().OverrideSessionId);

    a->View()->Close(std::any());
    EXPECT_THAT(EventNames(), ElementsAre("viewShown", "viewClosed"));
    // The clock has not moved and no button has fired, which gives "0" seconds and the fallback
    // name "Close". The pairs must be listed in key order.
    EXPECT_THAT(Last().Params, ElementsAre(Pair("SecondsOpen", "0"), Pair("ViewButton", "Close"), Pair("ViewName", "ViewA"),
                                           Pair("ViewParams", "3,text")));
    Frames(2);
    EXPECT_EQ(repository->ReporterCount(), 0u);
}

TEST_F(ViewAnalyticsTest, AViewWithoutParametersSendsEmptyViewParams) {
    manager->ShowView<ViewA>();
    EXPECT_EQ(Last().Params.at("ViewParams"), "");
}

// Halves round to the even neighbour.
class SecondsOpenTest : public ViewAnalyticsTest, public ::testing::WithParamInterface<std::pair<double, std::string>> {};

// Both halves are exact in a double, so they are true ties: 10.5 goes down to 10 and 11.5 goes up
// to 12. Rounding halves upwards would give 11 for the first.
TEST_P(SecondsOpenTest, OpenSecondsAreRoundedHalvesToEven) {
    auto a = manager->ShowView<ViewA>();
    clock->AdvanceSeconds(GetParam().first);
    a->View()->Close(std::any());
    EXPECT_EQ(Last().Params.at("SecondsOpen"), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Seconds, SecondsOpenTest,
                         ::testing::Values(std::pair{10.5, std::string("10")}, std::pair{11.5, std::string("12")},
                                           std::pair{11.4, std::string("11")}));

TEST_F(ViewAnalyticsTest, TimeInTheBackgroundIsNotCounted) {
    auto a = manager->ShowView<ViewA>();
    clock->AdvanceSeconds(5);
    SetFocus(false);
    // These 20 seconds lie between the loss and the gain and are taken off: 28 seconds pass in
    // all, and 5 + 3 = 8 are reported.
    clock->AdvanceSeconds(20);
    SetFocus(true);
    clock->AdvanceSeconds(3);
    a->View()->Close(std::any());
    EXPECT_EQ(Last().Params.at("SecondsOpen"), "8");
}

// A gain without a loss used to subtract the time since the clock's start, giving negative seconds.
TEST_F(ViewAnalyticsTest, AFocusGainWithoutALossSubtractsNothing) {
    clock->AdvanceSeconds(100);
    auto a = manager->ShowView<ViewA>();
    clock->AdvanceSeconds(5);
    // The clock stands at 105 here. Subtracting all of that from the 5 open seconds would give
    // -100.
    SetFocus(true);
    a->View()->Close(std::any());
    EXPECT_EQ(Last().Params.at("SecondsOpen"), "5");
}

TEST_F(ViewAnalyticsTest, TheClosingButtonIsTheLastButtonThatFiredWhileItsObjectExists) {
    auto* go = engine.CreateGameObject("Ok");
    auto* button = go->AddComponent<OmbrelUI::UIButton>();
    button->SetReceiver(OmbrelUI::MethodReference(engine.CreateGameObject("Receiver"), "OnOk"));
    // Fired before the view is shown, so the remembered button need not belong to the view. The
    // report carries the receiver method "OnOk", not the object name "Ok".
    button->FireEvent();

    auto a = manager->ShowView<ViewA>();
    a->View()->Close(std::any());
    EXPECT_EQ(Last().Params.at("ViewButton"), "OnOk");
    Frames(2);

    engine::Object::Destroy(go);
    // The step lets the destruction finish. After it the remembered button no longer counts, and
    // the second close falls back to "Close".
    engine.Step();
    auto again = manager->ShowView<ViewA>();
    again->View()->Close(std::any());
    EXPECT_EQ(Last().Params.at("ViewButton"), "Close");
}

TEST_F(ViewAnalyticsTest, AViewWithAnalyticsDisabledSendsNothing) {
    auto b = manager->ShowView<ViewB>();
    b->View()->Close(std::any());
    Frames(2);
    EXPECT_TRUE(analytics->events.empty());
}

// Each disappearance closes the older reporter of a view first.
TEST_F(ViewAnalyticsTest, AViewShownTwiceBeforeItsCloseHasTwoReporters) {
    auto a = manager->ShowView<ViewA>();
    auto* view = a->View();
    OmbrelUI::UIViewLayer* layer = LayerOf(view);
    clock->AdvanceSeconds(4);
    // Announces the same view again without a close between, so a second reporter starts at second
    // 4 beside the one from second 0.
    manager->InvokeViewWillAppear(view);
    clock->AdvanceSeconds(2);
    layer->InvokeViewWillDisappear();
    // At second 6 the older reporter has been open for 6 seconds and the newer one for 6 - 4 = 2.
    EXPECT_EQ(Last().Params.at("SecondsOpen"), "6");
    layer->InvokeViewWillDisappear();
    EXPECT_EQ(Last().Params.at("SecondsOpen"), "2");
    layer->InvokeViewWillDisappear();
    // Two shown and two closed events make four. The third disappearance finds no open reporter
    // and adds nothing.
    EXPECT_EQ(analytics->events.size(), 4u);
}

}  // namespace
}  // namespace toolkit_test
