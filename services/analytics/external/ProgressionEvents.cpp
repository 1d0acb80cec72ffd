/*
 * Turns the client's level and chapter completions into named external events. The logger
 * subscribes to both, checks the configured switch and hands the number to each registered kind:
 * one sends a fixed name with the number as value, one puts listed numbers into the name, and one
 * does the same during the first day after the install. The configuration getter is asked again at
 * each completion, not once at build time. One builder makes the client's event source and another
 * the logger that listens to it. Separately, an observer logs an analytics event when the install
 * id is set.
 */
#include "services/analytics/external/ProgressionEvents.h"

#include "core/reflection/ClassBuilder.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/config/identity/InstallTime.h"
#include "runtime/json/JsonAttributes.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/IAnalytics.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::Analytics {

namespace {

// An empty list matches nothing, so a section without lists sends no numbered events.
bool Contains(const std::vector<int>& values, int value) { return std::find(values.begin(), values.end(), value) != values.end(); }

// {0} replaced by the number.
std::string Numbered(std::string_view pattern, int number) {
    // For example "level_completed_{0}" with 12 gives "level_completed_12". Only the first mark is
    // replaced, and a pattern without one comes back unchanged.
    std::string name(pattern);
    const std::size_t at = name.find("{0}");
    if (at != std::string::npos) name.replace(at, 3, std::to_string(number));
    return name;
}

// A getter that has no section reads as a new section: off, tracking nothing.
ExternalAnalyticsProgressionEventsConfig Read(const std::shared_ptr<ProgressionEventsConfigGetter>& getter) {
    // A null getter is answered like a missing section, so callers need no check of their own. The
    // result is a copy, independent of what the getter later holds.
    if (!getter) return {};
    const std::shared_ptr<ExternalAnalyticsProgressionEventsConfig> section = getter->Get();
    return section ? *section : ExternalAnalyticsProgressionEventsConfig{};
}

auto InstallIdSetMembers() { return std::make_tuple(EventParamField("StoredInstallId", &InstallIdSetEvent::StoredInstallId)); }

}  // namespace

void ExternalAnalyticsProgressionEventsConfig::Describe(core::reflection::Registry& registry) {
    registry.Class<TrackedValues>()
        .Constructor<>()
        .Property("Values", &TrackedValues::Values, JsonSerializable("Values"))
        .Property("InFirst24Hours", &TrackedValues::InFirst24Hours, JsonSerializable("InFirst24Hours"));
    // The JSON keys of the two lists differ from the property names: TrackedLevels is read from
    // "CompletedLevels" and TrackedChapters from "CompletedChapters". With
    // {"Enabled":true,"CompletedLevels":{"Values":[5,10],"InFirst24Hours":[3]}} levels 5 and 10
    // get numbered events at any time, and level 3 only on the first day.
    Vantrel::RegisterConfigSection<ExternalAnalyticsProgressionEventsConfig>(registry, std::string(SectionName))
        .Property("Enabled", &ExternalAnalyticsProgressionEventsConfig::Enabled, JsonSerializable("Enabled"))
        .Property("TrackedLevels", &ExternalAnalyticsProgressionEventsConfig::TrackedLevels, JsonSerializable("CompletedLevels"))
        .Property("TrackedChapters", &ExternalAnalyticsProgressionEventsConfig::TrackedChapters, JsonSerializable("CompletedChapters"));
}

ProgressionEventsGeneric::ProgressionEventsGeneric(std::shared_ptr<IExternalAnalytics> externalAnalytics)
    : externalAnalytics_(std::move(externalAnalytics)) {
    // Tests the member, because the parameter is empty once it has been moved from.
    if (!externalAnalytics_) throw std::invalid_argument("ProgressionEventsGeneric needs the external analytics");
}
// No list is consulted: while the logger is enabled, every level goes out under this one name with
// its number as the value.
void ProgressionEventsGeneric::TrackLevelCompleted(int level) { externalAnalytics_->Track("level_completed", level); }
void ProgressionEventsGeneric::TrackChapterCompleted(int chapter) { externalAnalytics_->Track("chapter_completed", chapter); }

ProgressionEventsParameterized::ProgressionEventsParameterized(std::shared_ptr<IExternalAnalytics> externalAnalytics,
                                                               std::shared_ptr<ProgressionEventsConfigGetter> config)
    : externalAnalytics_(std::move(externalAnalytics)), config_(std::move(config)) {
    // Only the fan-out is required. A null config reads as empty lists, and this kind then sends
    // nothing.
    if (!externalAnalytics_) throw std::invalid_argument("ProgressionEventsParameterized needs the external analytics");
}
void ProgressionEventsParameterized::TrackLevelCompleted(int level) {
    // With Values {5, 10}, level 5 sends "level_completed_5" and level 6 sends nothing. The number
    // is in the name only; the value keeps its default. The section returned by Read is a
    // temporary that lives until the condition has been evaluated, long enough for Contains to
    // search its list by reference.
    if (Contains(Read(config_).TrackedLevels.Values, level)) externalAnalytics_->Track(Numbered("level_completed_{0}", level));
}
void ProgressionEventsParameterized::TrackChapterCompleted(int chapter) {
    if (Contains(Read(config_).TrackedChapters.Values, chapter)) externalAnalytics_->Track(Numbered("chapter_completed_{0}", chapter));
}

ProgressionEventsTimeBased::ProgressionEventsTimeBased(std::shared_ptr<IExternalAnalytics> externalAnalytics,
                                                       std::shared_ptr<InstallTimeTracking::IInstallTime> installTime,
                                                       std::shared_ptr<ProgressionEventsConfigGetter> config)
    : externalAnalytics_(std::move(externalAnalytics)), installTime_(std::move(installTime)), config_(std::move(config)) {
    // The install time is used at each completion without a further check, so it is refused here
    // when null; the config may be null.
    if (!externalAnalytics_ || !installTime_) throw std::invalid_argument("ProgressionEventsTimeBased needs the external analytics and the install time");
}
// Asked anew at each completion, so the window closes during a running session too. At exactly
// SECONDS_24H it is already closed.
bool ProgressionEventsTimeBased::InFirstDay() const { return installTime_->GetSecondsSinceFirstInstall() < SECONDS_24H; }
void ProgressionEventsTimeBased::TrackLevelCompleted(int level) {
    // The time is tested first, so the configuration is not read once the window has closed. With
    // InFirst24Hours {3}, level 3 finished an hour after the install sends
    // "level_completed_24h_3"; finished two days after, it sends nothing from this kind.
    if (InFirstDay() && Contains(Read(config_).TrackedLevels.InFirst24Hours, level))
        externalAnalytics_->Track(Numbered("level_completed_24h_{0}", level));
}
void ProgressionEventsTimeBased::TrackChapterCompleted(int chapter) {
    // The window counts from the install, not from the start of the chapter.
    if (InFirstDay() && Contains(Read(config_).TrackedChapters.InFirst24Hours, chapter))
        externalAnalytics_->Track(Numbered("chapter_completed_24h_{0}", chapter));
}

// Both handlers capture this, so the logger must stay at one address while its subscriptions live.
// BuildSystem makes it in place with make_shared for that reason to hold. The client events are
// used only to subscribe and are not kept.
ExternalAnalyticsProgressionEventsLogger::ExternalAnalyticsProgressionEventsLogger(IClientProgressionEvents& clientEvents,
                                                                                   std::shared_ptr<ProgressionEventsConfigGetter> config)
    : config_(std::move(config)) {
    // No kind is registered yet at this point. The handler looks at kinds_ when it runs, so kinds
    // added later are served, while a completion raised before that reaches none.
    levelCompleted_ = clientEvents.LevelCompleted().Subscribe([this](int level) {
        if (!Enabled()) return;
        // A copy: a kind registered during the call waits for the next completion.
        for (const auto& kind : std::vector(kinds_)) kind->TrackLevelCompleted(level);
    });
    chapterCompleted_ = clientEvents.ChapterCompleted().Subscribe([this](int chapter) {
        // The switch covers all kinds, the generic one included. A completion that arrives while
        // it is off is dropped, not held for later.
        if (!Enabled()) return;
        // The copied vector lives for the whole loop and its shared pointers keep each kind alive
        // through its call.
        for (const auto& kind : std::vector(kinds_)) kind->TrackChapterCompleted(chapter);
    });
}

bool ExternalAnalyticsProgressionEventsLogger::Enabled() const { return Read(config_).Enabled; }

void ExternalAnalyticsProgressionEventsLogger::RegisterProgressionEvent(std::shared_ptr<IProgressionEvents> progressionEvents) {
    // Refused at registration because the handlers call each kind without a null check.
    if (!progressionEvents) throw std::invalid_argument("RegisterProgressionEvent needs a progression event kind");
    // Compares pointers: the same object is kept once, but two objects of one class both stay and
    // would both send. The order of registration is the order of the calls.
    if (std::find(kinds_.begin(), kinds_.end(), progressionEvents) == kinds_.end()) kinds_.push_back(std::move(progressionEvents));
}

// Only stores its arguments. Nulls are caught when the system is built, by BuildSystem or by the
// constructors of the kinds.
ExternalAnalyticsProgressionEventsSystemBuilder::ExternalAnalyticsProgressionEventsSystemBuilder(
    std::shared_ptr<IClientProgressionEvents> clientEvents, std::shared_ptr<IExternalAnalytics> externalAnalytics,
    std::shared_ptr<InstallTimeTracking::IInstallTime> installTime, std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration)
    : clientEvents_(std::move(clientEvents)),
      externalAnalytics_(std::move(externalAnalytics)),
      installTime_(std::move(installTime)),
      configuration_(std::move(configuration)) {}

std::shared_ptr<ExternalAnalyticsProgressionEventsSystem> ExternalAnalyticsProgressionEventsSystemBuilder::BuildSystem() {
    if (!configuration_) throw std::invalid_argument("The progression events need the configuration");
    // Passes on the getter rather than a section read now, which lets the logger and the kinds
    // read it at each completion.
    return BuildSystem(configuration_->GetConfiguration<ExternalAnalyticsProgressionEventsConfig>());
}

std::shared_ptr<ExternalAnalyticsProgressionEventsSystem> ExternalAnalyticsProgressionEventsSystemBuilder::BuildSystem(
    std::shared_ptr<ProgressionEventsConfigGetter> config) {
    // Checked here because the next line dereferences it. A null fan-out or install time is
    // refused further down, by the kinds' constructors.
    if (!clientEvents_) throw std::invalid_argument("The progression events need the client progression events");
    auto logger = std::make_shared<ExternalAnalyticsProgressionEventsLogger>(*clientEvents_, config);
    // The order here is the order of sending. If level 5 is in both lists and is finished on the
    // first day, the events are "level_completed" with the value 5, "level_completed_5" and
    // "level_completed_24h_5".
    logger->RegisterProgressionEvent(std::make_shared<ProgressionEventsGeneric>(externalAnalytics_));
    logger->RegisterProgressionEvent(std::make_shared<ProgressionEventsParameterized>(externalAnalytics_, config));
    logger->RegisterProgressionEvent(std::make_shared<ProgressionEventsTimeBased>(externalAnalytics_, installTime_, config));
    auto system = std::make_shared<ExternalAnalyticsProgressionEventsSystem>();
    // This pointer keeps the logger, and with it both subscriptions, alive after the builder
    // returns.
    system->logger = std::move(logger);
    return system;
}

void ExternalAnalyticsProgressionEventsSystemBuilder::Describe(core::reflection::Registry& registry) {
    // Registers no field, unlike the client system below: the logger works through its
    // subscriptions and is not offered to other builders.
    registry.Class<ExternalAnalyticsProgressionEventsSystem>().Implements<Foundation::ISystem>();
    Foundation::RegisterSystemBuilder<ExternalAnalyticsProgressionEventsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IClientProgressionEvents>, std::shared_ptr<IExternalAnalytics>,
                     std::shared_ptr<InstallTimeTracking::IInstallTime>, std::shared_ptr<Configuration::IConfigurationGetterFactory>>();
}

std::shared_ptr<ExternalAnalyticsProgressionEventsClientSystem> ExternalAnalyticsProgressionEventsClientSystemBuilder::BuildSystem() {
    // One object stands behind both fields: completions reported through logger must be raised on
    // the same object that progressionEvents lets others subscribe to.
    auto events = std::make_shared<ClientProgressionEvents>();
    auto system = std::make_shared<ExternalAnalyticsProgressionEventsClientSystem>();
    system->progressionEvents = events;
    system->logger = events;
    return system;
}

void ExternalAnalyticsProgressionEventsClientSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<IClientProgressionEvents>();
    registry.Interface<IClientProgressionEventsLogger>();
    registry.Class<ExternalAnalyticsProgressionEventsClientSystem>()
        .Implements<Foundation::ISystem>()
        .Field("progressionEvents", &ExternalAnalyticsProgressionEventsClientSystem::progressionEvents)
        .Field("logger", &ExternalAnalyticsProgressionEventsClientSystem::logger);
    Foundation::RegisterSystemBuilder<ExternalAnalyticsProgressionEventsClientSystemBuilder>(registry).Constructor<>();
}

InstallIdSetEvent::InstallIdSetEvent(std::optional<std::string> storedInstallId) {
    // Without an id the parameter keeps its default state instead of being set to an empty text.
    if (storedInstallId) StoredInstallId = std::move(*storedInstallId);
}

// Uses the same member list as Describe, so a parameter added there shows up in both.
std::vector<EventParam> InstallIdSetEvent::Params() const { return ListParams(*this, InstallIdSetMembers()); }

void InstallIdSetEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<InstallIdSetEvent>()
                       .Base<AnalyticsEvent>()
                       .Attribute(kEvent)
                       .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kCategory});
    DescribeEventParams(builder, InstallIdSetMembers());
}

InstallIdObserver::InstallIdObserver(std::shared_ptr<InstallIdentification::IInstallId> installId, std::shared_ptr<IAnalytics> analytics)
    : installId_(std::move(installId)), analytics_(std::move(analytics)) {
    // Both are checked now because the handler uses them later without a check.
    if (!installId_ || !analytics_) throw std::invalid_argument("InstallIdObserver needs the install id and the analytics");
    // The signal carries no value, so the id is read when the handler runs and the event holds the
    // id current at that moment.
    valueSet_ = installId_->ValueSet().Subscribe([this] { analytics_->LogEvent(InstallIdSetEvent(installId_->Get())); });
}

InstallIdAnalyticsSystemBuilder::InstallIdAnalyticsSystemBuilder(std::shared_ptr<InstallIdentification::IInstallId> installId,
                                                                 std::shared_ptr<IAnalytics> analytics)
    : installId_(std::move(installId)), analytics_(std::move(analytics)) {}

std::shared_ptr<InstallIdAnalyticsSystem> InstallIdAnalyticsSystemBuilder::BuildSystem() {
    auto system = std::make_shared<InstallIdAnalyticsSystem>();
    // The builder makes no check itself; the observer's constructor throws for a null argument,
    // and no system is returned. The system holds the observer so that its subscription outlasts
    // this call.
    system->observer = std::make_shared<InstallIdObserver>(installId_, analytics_);
    return system;
}

void InstallIdAnalyticsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<InstallIdAnalyticsSystem>().Implements<Foundation::ISystem>();
    // The types must follow the order of the builder's constructor parameters.
    Foundation::RegisterSystemBuilder<InstallIdAnalyticsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<InstallIdentification::IInstallId>, std::shared_ptr<IAnalytics>>();
}

}  // namespace VantrelModules::Analytics
