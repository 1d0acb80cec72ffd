/*
 * Turns the start and end of tutorials and their steps into analytics events and logs them. An
 * event takes its values from the definition or step when it is constructed, and Params() lists
 * them under their published names. The Describe functions register the event classes through one
 * shared template, using the constants the classes declare.
 */
#include "game/screens/tutorials/TutorialAnalytics.h"

#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::ViewTutorials {

using Analytics::EventParam;

TutorialDefinitionEvent::TutorialDefinitionEvent(const TutorialDefinition& definition)
    : TutorialName(definition.name), FolderId(definition.stepsFolderGuid), ConditionId(definition.tutorialConditionId) {}

std::vector<EventParam> TutorialDefinitionEvent::Params() const {
    std::vector<EventParam> params;
    // These names repeat the keys in kParams of the started and ended events, and nothing at
    // compile time ties them together, so rename them in both places.
    Add(params, "TutorialName", TutorialName);
    Add(params, "FolderId", FolderId);
    Add(params, "ConditionId", ConditionId);
    return params;
}

std::string_view TutorialStepEvent::StepActionText(TutorialStepAction action) {
    switch (action) {
        case TutorialStepAction::StepStarted: return "Started";
        case TutorialStepAction::StepEnded: return "Ended";
    }
    // Reached when the enum holds a number outside its enumerators, for example a cast 2. With no
    // default case, compilers can warn about an enumerator that was added but not handled.
    return "Unknown";
}

TutorialStepEvent::TutorialStepEvent(const ITutorialStep& step, TutorialStepAction action)
    : TutorialStepName(step.StepName()), ViewName(step.ViewName()), StepAction(std::string(StepActionText(action))) {}

std::vector<EventParam> TutorialStepEvent::Params() const {
    std::vector<EventParam> params;
    Add(params, "TutorialStepName", TutorialStepName);
    Add(params, "ViewName", ViewName);
    Add(params, "StepAction", StepAction);
    return params;
}

namespace {
// E has to offer kEvent and kDescription. The builder's type depends on E, so the call to Base
// needs the template keyword to parse.
template <class E, class Base>
void DescribeEvent(core::reflection::Registry& registry) {
    registry.Class<E>()
        .template Base<Base>()
        .Attribute(E::kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kTutorialEventCategory})
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventDescriptionAttribute{E::kDescription});
}
}  // namespace

void TutorialStartedEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<TutorialStartedEvent, Analytics::BasicEvent>(registry); }
void TutorialEndedEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<TutorialEndedEvent, Analytics::BasicEvent>(registry); }
void TutorialStepEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<TutorialStepEvent, Analytics::BasicEvent>(registry); }

void TutorialAnalyticsReporter::ReportTutorialStarted(const TutorialDefinition& tutorialDefinition) {
    // The event is a temporary that is destroyed when this statement ends, so a reference to it
    // must not be kept beyond the call.
    analytics->LogEvent(TutorialStartedEvent(tutorialDefinition), Analytics::IAnalytics::kNoTimestampOverride, std::nullopt);
}

void TutorialAnalyticsReporter::ReportTutorialEnded(const TutorialDefinition& tutorialDefinition) {
    analytics->LogEvent(TutorialEndedEvent(tutorialDefinition), Analytics::IAnalytics::kNoTimestampOverride, std::nullopt);
}

void TutorialAnalyticsReporter::ReportTutorialStepAction(const ITutorialStep& tutorialStep, TutorialStepAction tutorialStepAction) {
    analytics->LogEvent(TutorialStepEvent(tutorialStep, tutorialStepAction), Analytics::IAnalytics::kNoTimestampOverride, std::nullopt);
}

}  // namespace VantrelModules::ViewTutorials
