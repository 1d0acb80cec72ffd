// The toolkit composed as start-up composes it: one view manager offered under both interfaces, with the view analytics attached.
#include "tests/ui/toolkit/views/ToolkitCompositionTest.h"

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BootstrapException.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/storage/AssetJson.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/RegisterUIToolkitTypes.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/views/OmbrelUISystemBuilder.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/analytics/IAppFocusChangeEvents.h"
#include "ui/toolkit/views/analytics/ViewAnalyticsEvents.h"

#include <gmock/gmock.h>

namespace toolkit_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using core::reflection::TypeOf;
using VantrelModules::Analytics::RecordingAnalytics;
using VantrelModules::OmbrelUi::OmbrelUiInitializationData;
using VantrelModules::OmbrelUi::OmbrelUISystemBuilder;
using VantrelModules::OmbrelUi::Analytics::EngineAppFocusChangeEvents;

// Each composition test first offers build results to the bootstrapper, then calls Boot, which
// composes the toolkit from them. What comes out is read from the returned table or from
// UIViewManager::Instance.
class SystemBuilderTest : public ToolkitCompositionTest {
protected:
    // Offers what the builder is composed from in the passing test and has to run before Boot. The
    // values come back out in the checks: the function turns "Play" into "[Play]", and 0.75
    // becomes the manager's BackQuadAlpha.
    void OfferAll() {
        objects.automaticBootstrapper->AddBuildResult(analytics);
        objects.automaticBootstrapper->AddBuildResult(EngineAppFocusChangeEvents::Create());
        objects.automaticBootstrapper->AddBuildResult(std::make_shared<OmbrelUiInitializationData>(
            [](const std::string& text) { return "[" + text + "]"; }, true, 10, 0.75f));
    }
    // Registers only the type of the builder; the bootstrapper creates it and fills its needs from
    // the offered results. A need that can't be met makes Boot throw a BootstrapException.
    std::shared_ptr<VantrelModules::Bootstrapping::BuildResultTable> Boot() {
        const std::vector<const core::reflection::TypeInfo*> composers{TypeOf<OmbrelUISystemBuilder>()};
        objects.composerRepository->AddComposerTypes(composers);
        return objects.automaticBootstrapper->Boot();
    }

    // The test shares this object with the composed toolkit, so it can read the recorded events
    // after the views have reported them.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(SystemBuilderTest, TheComposedManagerShowsAndClosesViewsAndReportsBoth) {
    OfferAll();
    auto results = Boot();
    auto viewManager = results->Find(TypeOf<OmbrelUI::IUIViewManager>())->As<std::shared_ptr<OmbrelUI::IUIViewManager>>();
    auto presenter = results->Find(TypeOf<OmbrelUI::IViewPresenter>())->As<std::shared_ptr<OmbrelUI::IViewPresenter>>();
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    ASSERT_TRUE(manager);
    // Both table entries must be the one manager. The casts are there because pointers to two base
    // classes of the same object can have different values.
    EXPECT_EQ(viewManager.get(), static_cast<OmbrelUI::IUIViewManager*>(manager));
    EXPECT_EQ(presenter.get(), static_cast<OmbrelUI::IViewPresenter*>(manager));
    EXPECT_EQ(manager->BackQuadAlpha, 0.75f);
    EXPECT_EQ(OmbrelUI::UIViewManager::Localize("Play"), "[Play]");
    EXPECT_TRUE(OmbrelUI::OmbrelUIDebugData::DebugData().has_value());
    engine.Step();

    // Parameters of different types are reported as one text joined by a comma: the string map and
    // the number 2 become "map,2".
    auto shown = viewManager->ShowView<ViewA>(OmbrelUI::ViewParameters{std::string("map"), 2});
    ASSERT_TRUE(shown);
    engine.Step();
    // Closed with an empty result, the view is reported with "Close" as its button.
    shown->View()->Close(std::any());
    engine.StepFrames(2);
    EXPECT_TRUE(shown->IsClosed());
    // Must be an ASSERT: with fewer than two events the indexing below would read past the end of
    // the vector.
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].EventName, "viewShown");
    EXPECT_EQ(analytics->events[0].Params.at("ViewParams"), "map,2");
    EXPECT_EQ(analytics->events[1].EventName, "viewClosed");
    EXPECT_EQ(analytics->events[1].Params.at("ViewName"), "ViewA");
    EXPECT_EQ(analytics->events[1].Params.at("ViewButton"), "Close");
}

TEST_F(SystemBuilderTest, WithoutAnalyticsTheToolkitIsNotComposed) {
    // Offers everything but the analytics, so the failure can be put down to that one missing
    // need.
    objects.automaticBootstrapper->AddBuildResult(EngineAppFocusChangeEvents::Create());
    objects.automaticBootstrapper->AddBuildResult(
        std::make_shared<OmbrelUiInitializationData>(nullptr, false, 10, 0.75f));
    try {
        Boot();
        // FAIL returns from the test rather than throwing, so the handler below sees only what
        // Boot throws.
        FAIL() << "expected the composition to fail";
    } catch (const VantrelModules::Bootstrapping::BootstrapException& e) {
        EXPECT_THAT(e.what(), HasSubstr("IAnalytics"));
    }
    // A failed composition must not leave a manager behind as the global instance.
    EXPECT_EQ(OmbrelUI::UIViewManager::Instance(), nullptr);
}

TEST_F(SystemBuilderTest, TheBuilderNamesItsSystemAndTheViewEventsCarryTheirAttributes) {
    // Null dependencies will do here, since the builder is only asked for its system type and
    // composes nothing.
    EXPECT_EQ(OmbrelUISystemBuilder(nullptr, nullptr, nullptr).GetSystemType()->fullName, "VantrelModules.OmbrelUi.OmbrelUISystem");
    using VantrelModules::Analytics::VantrelAnalytics;
    using VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute;
    // Both event types go through the same checks, and the name is added to the first one so that
    // a failure tells which type lacks its attribute.
    for (auto [type, name] : {std::pair{TypeOf<VantrelModules::OmbrelUi::Analytics::ViewShownEvent>(), "viewShown"},
                              std::pair{TypeOf<VantrelModules::OmbrelUi::Analytics::ViewClosedEvent>(), "viewClosed"}}) {
        ASSERT_TRUE(type->GetAttribute<VantrelAnalytics::EventAttribute>()) << name;
        EXPECT_EQ(type->GetAttribute<VantrelAnalytics::EventAttribute>()->EventName, name);
        EXPECT_EQ(type->GetAttribute<EventCategoryAttribute>()->Category, "OmbrelUI");
        EXPECT_EQ(type->baseType, TypeOf<VantrelModules::Analytics::BasicEvent>());
    }
}

TEST_F(SystemBuilderTest, TheEngineFocusChangesReachTheStandIn) {
    // Needs no Boot: the focus source is created on its own and follows the engine directly.
    auto focus = EngineAppFocusChangeEvents::Create();
    std::vector<std::string> seen;
    const engine::Subscription lost = focus->ApplicationLostFocus().Subscribe([&] { seen.push_back("lost"); });
    const engine::Subscription gained = focus->ApplicationGainedFocus().Subscribe([&] { seen.push_back("gained"); });
    // Each change gets its own frame, and the list then shows that both arrived once and in order.
    engine.SetApplicationFocus(false);
    engine.Step();
    engine.SetApplicationFocus(true);
    engine.Step();
    EXPECT_THAT(seen, ElementsAre("lost", "gained"));
}

}  // namespace
}  // namespace toolkit_test
