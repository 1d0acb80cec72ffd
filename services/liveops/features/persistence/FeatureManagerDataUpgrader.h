// Upgrading the feature manager's part of the private user settings to the current "fmps"
// format: the entries four features kept on their own before "fmps" existed become its records.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "runtime/json/JsonValue.h"
#include "services/analytics/events/AnalyticsEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/sync/settings/UserSettingsInitializationData.h"

namespace VantrelModules::FeatureManager {

// "errorReportingFeatureUpgradeException": a step of the upgrade raised an error.
class FeatureUpgradeExceptionEvent final : public Analytics::AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureUpgradeExceptionEvent";
    FeatureUpgradeExceptionEvent(std::string exception, std::string stackTrace, int from, int to);
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return {"errorReportingFeatureUpgradeException", true}; }
    std::string_view Category() const override { return "FeatureManager"; }
    std::vector<Analytics::EventParam> Params() const override;
    Analytics::VantrelAnalytics::RequiredParam<std::string> exception;
    Analytics::VantrelAnalytics::RequiredParam<std::string> stackTrace;
    Analytics::VantrelAnalytics::RequiredParam<int> from;
    Analytics::VantrelAnalytics::RequiredParam<int> to;
};

// "errorReportingFeatureUpgradeVersionEvent": a step left a version other than the next one.
class FeatureUpgradeVersionEvent final : public Analytics::AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureUpgradeVersionEvent";
    FeatureUpgradeVersionEvent(int from, int to, int result, int target);
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return {"errorReportingFeatureUpgradeVersionEvent", true}; }
    std::string_view Category() const override { return "FeatureManager"; }
    std::vector<Analytics::EventParam> Params() const override;
    Analytics::VantrelAnalytics::RequiredParam<int> from;
    Analytics::VantrelAnalytics::RequiredParam<int> to;
    Analytics::VantrelAnalytics::RequiredParam<int> result;
    Analytics::VantrelAnalytics::RequiredParam<int> target;
};

// Registers the two plain events with their parameters.
void RegisterFeatureUpgradeEventTypes(core::reflection::Registry& registry);

// The two reports of the upgrade.
// Port: filled by game/analytics/Analytics.h (Analytics, the game's analytics front); stand-in: FeatureUpgradeAnalyticsOver
// below, which logs the two events over IAnalytics.
class IFeatureUpgradeAnalytics {
public:
    virtual ~IFeatureUpgradeAnalytics() = default;
    virtual void LogFeatureUpgradeException(const std::exception_ptr& error, const std::string& stackTrace, int from, int to) = 0;
    virtual void LogFeatureUpgradeVersionError(int from, int to, int result, int target) = 0;
};

class FeatureUpgradeAnalyticsOver final : public IFeatureUpgradeAnalytics {
public:
    explicit FeatureUpgradeAnalyticsOver(std::shared_ptr<Analytics::IAnalytics> analytics) : analytics_(std::move(analytics)) {}
    void LogFeatureUpgradeException(const std::exception_ptr& error, const std::string& stackTrace, int from, int to) override;
    void LogFeatureUpgradeVersionError(int from, int to, int result, int target) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

class FeatureManagerDataUpgrader {
public:
    enum class UpgradeResult { None = 0, Success = 1, UpgradeFailure = 2, VersionFailure = 3 };
    static constexpr std::int32_t CurrentVersion = 1;
    // Written into "cdt" of the instances of the two old features that had running instances.
    static constexpr std::string_view StarTournamentInstanceClass = "VantrelModules.FeatureManager.StarTournamentInstanceCustomData";
    static constexpr std::string_view OneLifeChallengeInstanceClass = "VantrelModules.FeatureManager.OneLifeChallengeInstanceCustomData";

    using StepFunction = std::function<bool(const JSON::HashtablePtr& privateSettings)>;

    explicit FeatureManagerDataUpgrader(std::shared_ptr<IFeatureUpgradeAnalytics> analytics);

    // In place; a failed step puts back the top-level entries the table had. With `upgrader`, it
    // runs every step instead of the built-in ones.
    UpgradeResult UpgradeFeatureManager(const JSON::HashtablePtr& privateSettings, const StepFunction& upgrader = {});
    // The "sv" of "fmps" (a fraction cut off); 0 without either. std::invalid_argument for an
    // "sv" that is no number.
    static std::int32_t GetFeatureManagerPersistableStateSerializedVersion(const JSON::HashtablePtr& privateSettings);
    // One built-in step; errors are reported and give false.
    bool UpgradeFeatureManagerPersistableState(const JSON::HashtablePtr& root, std::int32_t fromVersion, std::int32_t toVersion);
    // Throws on any entry it cannot convert.
    static void UpgradeFeatureManagerPersistableState0To1(const JSON::HashtablePtr& root);
    // Seconds from 1970-01-01 to the date as written (no zone conversion), halves to even.
    static std::int64_t SecondsSinceEpoch(const std::string& text);

private:
    std::shared_ptr<IFeatureUpgradeAnalytics> analytics_;
};

// What the game's version converter of the settings store runs: upgrades the private table and
// leaves the public one.
Vantrel::UserSettingsInitializationData::VersionConverter FeatureDataVersionConverter(std::shared_ptr<IFeatureUpgradeAnalytics> analytics);

}  // namespace VantrelModules::FeatureManager
