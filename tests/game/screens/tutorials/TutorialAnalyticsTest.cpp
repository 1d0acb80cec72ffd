/*
 * Runs the tutorial analytics against a recording analytics object and reads back the events it
 * received. A handler for whole tutorials and a handler for steps share one reporter, so their
 * events land in a single list in the order of the calls. Other tests build one event directly to
 * look at its parameters, or register the event types in a local registry and read their names and
 * descriptions from the attributes there.
 */
#include "game/screens/tutorials/TutorialAnalytics.h"

#include "core/reflection/Registry.h"
#include "core/reflection/Value.h"
#include "game/screens/tutorials/RegisterScreenTutorialsTypes.h"
#include "services/analytics/events/RecordingAnalytics.h"

#include <gtest/gtest.h>

namespace {

using namespace VantrelModules::ViewTutorials;
using Record = VantrelModules::Analytics::RecordingAnalytics::Record;
using Params = std::map<std::string, std::string>;

class TutorialAnalyticsTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so a test may change these values, as
    // the one that clears the condition id does, without touching the others.
    TutorialAnalyticsTest() {
        definition.name = "MapIntro";
        definition.stepsFolderGuid = "folder-1";
        definition.tutorialConditionId = "Saga/FirstLevelDone";
        step.stepName = "TapPlay";
        step.viewName = "MapView";
    }

    // Declared before the reporter, whose initializer takes it: members are initialized in
    // declaration order. The fixture keeps its own pointer so that a test can read the events
    // afterwards.
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<TutorialAnalyticsReporter> reporter = std::make_shared<TutorialAnalyticsReporter>(analytics);
    TutorialDefinition definition;
    TutorialStep step;
};

TEST_F(TutorialAnalyticsTest, ARunLogsStartedEachStepsStartAndEndThenEnded) {
    TutorialDefinitionAnalytics definitions(reporter);
    TutorialStepAnalytics steps(reporter);
    definitions.OnStarted(definition);
    steps.OnStarted(step);
    steps.OnEnded(step);
    definitions.OnEnded(definition);

    // The started and the ended event carry the same three parameters, so one map is expected for
    // both.
    const Params tutorial{{"TutorialName", "MapIntro"}, {"FolderId", "folder-1"}, {"ConditionId", "Saga/FirstLevelDone"}};
    const std::vector<std::pair<std::string, Params>> expected{
        {"tutorialStarted", tutorial},
        {"tutorialStep", {{"TutorialStepName", "TapPlay"}, {"ViewName", "MapView"}, {"StepAction", "Started"}}},
        {"tutorialStep", {{"TutorialStepName", "TapPlay"}, {"ViewName", "MapView"}, {"StepAction", "Ended"}}},
        {"tutorialEnded", tutorial},
    };
    // Stops the test on a wrong count, because the loop would otherwise index past the end of a
    // shorter event list.
    ASSERT_EQ(analytics->events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Record& record = analytics->events[i];
        EXPECT_EQ(record.EventName, expected[i].first);
        EXPECT_EQ(record.Params, expected[i].second) << record.EventName;
        EXPECT_EQ(record.OverrideEventTimestamp, -1);
        EXPECT_FALSE(record.OverrideSessionId.has_value());
    }
}

TEST_F(TutorialAnalyticsTest, ATutorialWithoutConditionSendsTheRequiredParametersAndAnEmptyCondition) {
    // An empty id does not drop the parameter: the event still lists three, and ConditionId alone
    // is marked as not required.
    definition.tutorialConditionId.clear();
    TutorialStartedEvent event(definition);
    std::vector<VantrelModules::Analytics::EventParam> params = event.Params();
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0].MemberName, "TutorialName");
    EXPECT_TRUE(params[0].Required);
    EXPECT_EQ(params[1].MemberName, "FolderId");
    EXPECT_TRUE(params[1].Required);
    EXPECT_EQ(params[2].MemberName, "ConditionId");
    EXPECT_FALSE(params[2].Required);
}

TEST(TutorialStepEventTest, StepActionsReadStartedEndedOrUnknown) {
    EXPECT_EQ(TutorialStepEvent::StepActionText(TutorialStepAction::StepStarted), "Started");
    EXPECT_EQ(TutorialStepEvent::StepActionText(TutorialStepAction::StepEnded), "Ended");
    // 7 is neither of the two actions above, so this reaches the fallback text.
    EXPECT_EQ(TutorialStepEvent::StepActionText(static_cast<TutorialStepAction>(7)), "Unknown");
}

TEST(TutorialStepEventTest, EventsCarryTheirNamesAndDescriptionsInTheTypeRegistry) {
    // The types have to be registered before the table below is built, since its entries call Find
    // at once.
    core::reflection::Registry types;
    RegisterScreenTutorialsTypes(types);
    using Description = VantrelModules::VantrelAnalyticsModule::EventDescriptionAttribute;
    using EventAttribute = VantrelModules::Analytics::VantrelAnalytics::EventAttribute;
    // Find's result is kept as a pointer and checked in the loop, so an unregistered event fails
    // with its name printed.
    struct Case {
        const core::reflection::TypeInfo* type;
        std::string_view name, description;
    };
    // The texts are compared in full, so a change of wording in a registered description must be
    // made here too.
    const Case cases[] = {
        {types.Find(typeid(TutorialStartedEvent)), "tutorialStarted", "The event is send after a new tutorial has been scheduled to start"},
        {types.Find(typeid(TutorialEndedEvent)), "tutorialEnded", "The event is send after a tutorial has finished showing all the steps"},
        {types.Find(typeid(TutorialStepEvent)), "tutorialStep",
         "Event sent on every action of the tutorial step when is being shown on to the player"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.type, nullptr) << c.name;
        ASSERT_NE(c.type->GetAttribute<EventAttribute>(), nullptr);
        EXPECT_EQ(c.type->GetAttribute<EventAttribute>()->EventName, c.name);
        ASSERT_NE(c.type->GetAttribute<Description>(), nullptr);
        EXPECT_EQ(c.type->GetAttribute<Description>()->Description, c.description);
    }
    // These descriptions come from the events' static parameter lists by position, not from the
    // registry, so reordering a list breaks the checks.
    EXPECT_EQ(TutorialEndedEvent::kParams[0].Description, "Name of the tutorial that has ended");
    EXPECT_EQ(TutorialStepEvent::kParams[2].Description, "Sends the action the tutorial step is doing");
}

}  // namespace
