// Progression milestones for the external analytics: first completions of main levels (and of
// chapters) become generic, configured and first-day events, under a remote kill switch; and the
// install id's "installIdSet" event.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/lifecycle/EventView.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/analytics/events/AnalyticsEvent.h"
#include "services/analytics/events/ExternalAnalytics.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}
namespace VantrelModules::InstallTimeTracking {
class IInstallTime;
}
namespace VantrelModules::InstallIdentification {
class IInstallId;
}

namespace VantrelModules::Analytics {

class IAnalytics;

// Human numbers of the levels (or chapters) to report, in general and within the first day.
struct TrackedValues {
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.TrackedValues";
    std::vector<int> Values;
    std::vector<int> InFirst24Hours;
};

// The "ExternalAnalyticsProgressionEventsConfig" section; a new one is off and tracks nothing.
struct ExternalAnalyticsProgressionEventsConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.ExternalAnalyticsProgressionEventsConfig";
    static constexpr std::string_view SectionName = "ExternalAnalyticsProgressionEventsConfig";
    static void Describe(core::reflection::Registry& registry);

    bool Enabled = false;
    TrackedValues TrackedLevels;
    TrackedValues TrackedChapters;
};
using ProgressionEventsConfigGetter = PuzzleGames::Configuration::IConfigGetter<ExternalAnalyticsProgressionEventsConfig>;

class IClientProgressionEvents {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.IClientProgressionEvents";
    virtual ~IClientProgressionEvents() = default;
    // The level's human number.
    virtual Foundation::EventView<int> LevelCompleted() = 0;
    virtual Foundation::EventView<int> ChapterCompleted() = 0;
};

class IProgressionEvents {
public:
    virtual ~IProgressionEvents() = default;
    virtual void TrackLevelCompleted(int level) = 0;
    virtual void TrackChapterCompleted(int chapter) = 0;
};

class IExternalAnalyticsProgressionEventsLogger {
public:
    virtual ~IExternalAnalyticsProgressionEventsLogger() = default;
    virtual void RegisterProgressionEvent(std::shared_ptr<IProgressionEvents> progressionEvents) = 0;
};

// The game's side: its only caller is the analytics front, for a first completion of a main level.
class IClientProgressionEventsLogger {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.IClientProgressionEventsLogger";
    virtual ~IClientProgressionEventsLogger() = default;
    virtual void LogLevelCompleted(int levelNumber) = 0;
};

// "level_completed" / "chapter_completed" with the number as value.
class ProgressionEventsGeneric final : public IProgressionEvents {
public:
    explicit ProgressionEventsGeneric(std::shared_ptr<IExternalAnalytics> externalAnalytics);
    void TrackLevelCompleted(int level) override;
    void TrackChapterCompleted(int chapter) override;

private:
    std::shared_ptr<IExternalAnalytics> externalAnalytics_;
};

// "level_completed_N" / "chapter_completed_N" for the configured numbers, without value.
class ProgressionEventsParameterized final : public IProgressionEvents {
public:
    ProgressionEventsParameterized(std::shared_ptr<IExternalAnalytics> externalAnalytics, std::shared_ptr<ProgressionEventsConfigGetter> config);
    void TrackLevelCompleted(int level) override;
    void TrackChapterCompleted(int chapter) override;

private:
    std::shared_ptr<IExternalAnalytics> externalAnalytics_;
    std::shared_ptr<ProgressionEventsConfigGetter> config_;
};

// "level_completed_24h_N" / "chapter_completed_24h_N" for the configured numbers while the install
// is less than a day old (a day old exactly is too old).
class ProgressionEventsTimeBased final : public IProgressionEvents {
public:
    static constexpr int SECONDS_24H = 86400;
    ProgressionEventsTimeBased(std::shared_ptr<IExternalAnalytics> externalAnalytics, std::shared_ptr<InstallTimeTracking::IInstallTime> installTime,
                               std::shared_ptr<ProgressionEventsConfigGetter> config);
    void TrackLevelCompleted(int level) override;
    void TrackChapterCompleted(int chapter) override;

private:
    bool InFirstDay() const;

    std::shared_ptr<IExternalAnalytics> externalAnalytics_;
    std::shared_ptr<InstallTimeTracking::IInstallTime> installTime_;
    std::shared_ptr<ProgressionEventsConfigGetter> config_;
};

// Hands every completion to the registered kinds in registration order while the section is
// enabled. The section is read at each completion, so a downloaded one counts from the next.
class ExternalAnalyticsProgressionEventsLogger final : public IExternalAnalyticsProgressionEventsLogger {
public:
    ExternalAnalyticsProgressionEventsLogger(IClientProgressionEvents& clientEvents, std::shared_ptr<ProgressionEventsConfigGetter> config);
    // The same object twice is registered once.
    void RegisterProgressionEvent(std::shared_ptr<IProgressionEvents> progressionEvents) override;

private:
    bool Enabled() const;

    std::shared_ptr<ProgressionEventsConfigGetter> config_;
    std::vector<std::shared_ptr<IProgressionEvents>> kinds_;
    engine::Subscription levelCompleted_;
    engine::Subscription chapterCompleted_;
};

// Exposes nothing; keeps the logger and its kinds alive.
struct ExternalAnalyticsProgressionEventsSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.ExternalAnalyticsProgressionEventsSystem";
    std::shared_ptr<ExternalAnalyticsProgressionEventsLogger> logger;
};

class ExternalAnalyticsProgressionEventsSystemBuilder : public Foundation::SystemBuilderFor<ExternalAnalyticsProgressionEventsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.ExternalAnalyticsProgressionEventsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // The client events must outlive the built system.
    ExternalAnalyticsProgressionEventsSystemBuilder(std::shared_ptr<IClientProgressionEvents> clientEvents,
                                                    std::shared_ptr<IExternalAnalytics> externalAnalytics,
                                                    std::shared_ptr<InstallTimeTracking::IInstallTime> installTime,
                                                    std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration);
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    // With the section getter from the factory: generic, then configured, then first-day kinds.
    // std::invalid_argument without the factory or the client events.
    std::shared_ptr<ExternalAnalyticsProgressionEventsSystem> BuildSystem();
    // The same with a getter of the caller's.
    std::shared_ptr<ExternalAnalyticsProgressionEventsSystem> BuildSystem(std::shared_ptr<ProgressionEventsConfigGetter> config);

private:
    std::shared_ptr<IClientProgressionEvents> clientEvents_;
    std::shared_ptr<IExternalAnalytics> externalAnalytics_;
    std::shared_ptr<InstallTimeTracking::IInstallTime> installTime_;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration_;
};

// The game raises LevelCompleted only; ChapterCompleted stays silent.
class ClientProgressionEvents final : public IClientProgressionEvents, public IClientProgressionEventsLogger {
public:
    Foundation::EventView<int> LevelCompleted() override { return levelCompleted_; }
    Foundation::EventView<int> ChapterCompleted() override { return chapterCompleted_; }
    void LogLevelCompleted(int levelNumber) override { levelCompleted_(levelNumber); }

private:
    engine::Event<int> levelCompleted_;
    engine::Event<int> chapterCompleted_;
};

// Offers both fields, one object: the game logs through the one, the progression events listen to the other.
struct ExternalAnalyticsProgressionEventsClientSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.ExternalAnalyticsProgressionEventsClientSystem";
    std::shared_ptr<IClientProgressionEvents> progressionEvents;
    std::shared_ptr<IClientProgressionEventsLogger> logger;
};

class ExternalAnalyticsProgressionEventsClientSystemBuilder : public Foundation::SystemBuilderFor<ExternalAnalyticsProgressionEventsClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.ExternalAnalyticsProgressionEventsClientSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<ExternalAnalyticsProgressionEventsClientSystem> BuildSystem();
};

// "installIdSet": the install id as stored when it was set. Not a basic event: no common
// parameters are added.
class InstallIdSetEvent final : public AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.InstallIdSetEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"installIdSet", true};
    static constexpr std::string_view kCategory = "InstallIdentification";
    static void Describe(core::reflection::Registry& registry);

    explicit InstallIdSetEvent(std::optional<std::string> storedInstallId);

    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<EventParam> Params() const override;

    VantrelAnalytics::RequiredParam<std::string> StoredInstallId;
};

// Logs "installIdSet" with the value read back from the store after every set.
class InstallIdObserver {
public:
    InstallIdObserver(std::shared_ptr<InstallIdentification::IInstallId> installId, std::shared_ptr<IAnalytics> analytics);

private:
    std::shared_ptr<InstallIdentification::IInstallId> installId_;
    std::shared_ptr<IAnalytics> analytics_;
    engine::Subscription valueSet_;
};

// Exposes nothing; keeps the observer alive.
struct InstallIdAnalyticsSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.InstallIdAnalyticsSystem";
    std::shared_ptr<InstallIdObserver> observer;
};

class InstallIdAnalyticsSystemBuilder : public Foundation::SystemBuilderFor<InstallIdAnalyticsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.InstallIdAnalyticsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    InstallIdAnalyticsSystemBuilder(std::shared_ptr<InstallIdentification::IInstallId> installId, std::shared_ptr<IAnalytics> analytics);
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    // std::invalid_argument without the install id or the analytics.
    std::shared_ptr<InstallIdAnalyticsSystem> BuildSystem();

private:
    std::shared_ptr<InstallIdentification::IInstallId> installId_;
    std::shared_ptr<IAnalytics> analytics_;
};

}  // namespace VantrelModules::Analytics
