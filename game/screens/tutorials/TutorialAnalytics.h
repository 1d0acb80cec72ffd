// The analytics of view tutorials: "tutorialStarted", "tutorialEnded" and "tutorialStep", the
// reporter that logs them and the definition and step handlers that call it.
#pragma once

#include "game/screens/tutorials/TutorialRegistries.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace VantrelModules::ViewTutorials {

// Says which end of a step is reported. The value is sent as text, so a new enumerator also needs
// a case in TutorialStepEvent::StepActionText, or it goes out as "Unknown".
enum class TutorialStepAction { StepStarted = 0, StepEnded = 1 };

// Used both by the events' Category() and by the category attribute that DescribeEvent registers,
// so the logged and the documented category cannot differ.
inline constexpr std::string_view kTutorialEventCategory = "ViewTutorials";

// A parameter's name and the description the event documentation shows.
struct TutorialEventParamDescription {
    // Both views refer to text they do not own. The tables below fill them from string literals,
    // which last for the whole program.
    std::string_view Name;
    std::string_view Description;
};

// "tutorialStarted" and "tutorialEnded" share their parameters.
class TutorialDefinitionEvent : public Analytics::BasicEvent {
public:
    using VantrelAnalytics = Analytics::VantrelAnalytics;
    // Reads the definition's name, stepsFolderGuid and tutorialConditionId, the second of which
    // becomes FolderId.
    explicit TutorialDefinitionEvent(const TutorialDefinition& definition);

    VantrelAnalytics::RequiredParam<std::string> TutorialName;
    VantrelAnalytics::RequiredParam<std::string> FolderId;
    // Optional because a tutorial may have no condition: the can-run check accepts a definition
    // whose tutorialConditionId is empty.
    VantrelAnalytics::OptionalParam<std::string> ConditionId;

    std::string_view Category() const override { return kTutorialEventCategory; }
    std::vector<Analytics::EventParam> Params() const override;
};

// Adds the event's identity and documentation to the shared parameters; the constructor is
// inherited, so it is built straight from a definition. It is logged when
// TutorialDefinitionAnalytics is told that a definition started.
class TutorialStartedEvent : public TutorialDefinitionEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.TutorialStartedEvent";
    // Attribute() returns this constant and DescribeEvent registers the same one, so the logged
    // event and its registry entry agree.
    static constexpr VantrelAnalytics::EventAttribute kEvent{"tutorialStarted", true};
    static constexpr std::string_view kDescription = "The event is send after a new tutorial has been scheduled to start";
    // Documents the parameters that TutorialDefinitionEvent::Params() sends, under the same names.
    // A parameter added there needs an entry here and in TutorialEndedEvent, and the array size
    // raised in both: too many entries do not compile, while too few leave a blank one at the end.
    static constexpr std::array<TutorialEventParamDescription, 3> kParams{{
        {"TutorialName", "Name of the tutorial that has started"},
        {"FolderId", "The uuid of the folder where the tutorial exists, this is unique per tutorial"},
        {"ConditionId", "Name of the condition the tutorial is using. This is used to further identify the tutorial"},
    }};
    static void Describe(core::reflection::Registry& registry);
    using TutorialDefinitionEvent::TutorialDefinitionEvent;
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
};

// The counterpart of TutorialStartedEvent with the same parameters, so a start and its end can be
// matched by name and folder id.
class TutorialEndedEvent : public TutorialDefinitionEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.TutorialEndedEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"tutorialEnded", true};
    static constexpr std::string_view kDescription = "The event is send after a tutorial has finished showing all the steps";
    static constexpr std::array<TutorialEventParamDescription, 3> kParams{{
        {"TutorialName", "Name of the tutorial that has ended"},
        {"FolderId", "The uuid of the folder where the tutorial exists, this is unique per tutorial"},
        {"ConditionId", "Name of the condition the tutorial is using. This is used to further identify the tutorial"},
    }};
    static void Describe(core::reflection::Registry& registry);
    using TutorialDefinitionEvent::TutorialDefinitionEvent;
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
};

// One event serves both ends of a step, told apart by StepAction, whereas a definition has a
// separate event for each end. One step shown and finished therefore gives two "tutorialStep"
// events, first "Started" and then "Ended".
class TutorialStepEvent : public Analytics::BasicEvent {
public:
    using VantrelAnalytics = Analytics::VantrelAnalytics;
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.TutorialStepEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"tutorialStep", true};
    static constexpr std::string_view kDescription =
        "Event sent on every action of the tutorial step when is being shown on to the player";
    // The names have to match those in TutorialStepEvent::Params(), which are written out again
    // there.
    static constexpr std::array<TutorialEventParamDescription, 3> kParams{{
        {"TutorialStepName", "Name of the tutorial step that is being shown"},
        {"ViewName", "Name of the view where the step is being shown"},
        {"StepAction", "Sends the action the tutorial step is doing"},
    }};
    static void Describe(core::reflection::Registry& registry);
    // "Started", "Ended", or "Unknown" for a value outside the two.
    static std::string_view StepActionText(TutorialStepAction action);

    // Asks the step for its name and view name once, here, so the event does not refer to the step
    // afterwards.
    TutorialStepEvent(const ITutorialStep& step, TutorialStepAction action);

    VantrelAnalytics::RequiredParam<std::string> TutorialStepName;
    VantrelAnalytics::RequiredParam<std::string> ViewName;
    // Holds the text from StepActionText rather than the enum's number, so renumbering the enum
    // does not change what is logged.
    VantrelAnalytics::RequiredParam<std::string> StepAction;

    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kTutorialEventCategory; }
    std::vector<Analytics::EventParam> Params() const override;
};

// Stands between the handlers that hear of tutorial progress and the logging, so the handlers need
// to know neither the event classes nor the analytics service.
class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportTutorialStarted(const TutorialDefinition& tutorialDefinition) = 0;
    virtual void ReportTutorialEnded(const TutorialDefinition& tutorialDefinition) = 0;
    virtual void ReportTutorialStepAction(const ITutorialStep& tutorialStep, TutorialStepAction tutorialStepAction) = 0;
};

// Logs each event with no timestamp or session override.
class TutorialAnalyticsReporter : public IAnalyticsReporter {
public:
    // The analytics must not be null, since the report methods call it without a check.
    explicit TutorialAnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}
    void ReportTutorialStarted(const TutorialDefinition& tutorialDefinition) override;
    void ReportTutorialEnded(const TutorialDefinition& tutorialDefinition) override;
    void ReportTutorialStepAction(const ITutorialStep& tutorialStep, TutorialStepAction tutorialStepAction) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

// Passes the start and end of a whole tutorial on to the reporter, which must not be null. It
// keeps no state of its own, so it reports as often as it is called.
class TutorialDefinitionAnalytics : public ITutorialEventHandler<TutorialDefinition> {
public:
    explicit TutorialDefinitionAnalytics(std::shared_ptr<IAnalyticsReporter> reporter) : reporter(std::move(reporter)) {}
    void OnStarted(const TutorialDefinition& definition) override { reporter->ReportTutorialStarted(definition); }
    void OnEnded(const TutorialDefinition& definition) override { reporter->ReportTutorialEnded(definition); }

private:
    std::shared_ptr<IAnalyticsReporter> reporter;
};

// The same for single steps: both callbacks end in one reporter method and differ in the action
// they pass. It can share its reporter with TutorialDefinitionAnalytics.
class TutorialStepAnalytics : public ITutorialEventHandler<ITutorialStep> {
public:
    explicit TutorialStepAnalytics(std::shared_ptr<IAnalyticsReporter> reporter) : reporter(std::move(reporter)) {}
    void OnStarted(const ITutorialStep& step) override { reporter->ReportTutorialStepAction(step, TutorialStepAction::StepStarted); }
    void OnEnded(const ITutorialStep& step) override { reporter->ReportTutorialStepAction(step, TutorialStepAction::StepEnded); }

private:
    std::shared_ptr<IAnalyticsReporter> reporter;
};

}  // namespace VantrelModules::ViewTutorials
