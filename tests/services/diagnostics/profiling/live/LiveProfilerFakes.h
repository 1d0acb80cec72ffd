// What the live profiler's tests drive it with: an engine on fake frames, a steerable life cycle,
// a configuration section set in place, a level, and a recording of the engine's warnings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/Value.h"
#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/diagnostics/profiling/live/LiveProfilerEnabler.h"
#include "services/diagnostics/profiling/live/LiveProfilerHooks.h"
#include "services/diagnostics/profiling/live/LiveProfilerSystemBuilder.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"

namespace live_profiler_test {

namespace LP = VantrelModules::LiveProfiling;
using analytics_test::FakeSystemInfo;
using VantrelModules::Analytics::RecordingAnalytics;

// Nothing here fires by itself. A test raises the boot event through BootWasCompleted() and the
// foreground event through EnterForeground(), and so decides when each one happens relative to the
// frames it runs.
class FakeLifeCycle final : public VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return VantrelModules::Foundation::EventView<>(foreground); }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return VantrelModules::Foundation::EventView<>(boot); }
    void BootWasCompleted() override { boot.Invoke(); }
    // The previous session always counts as having booted properly, so no test using this fake
    // takes the path for a failed boot.
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    void EnterForeground() { foreground.Invoke(); }

    engine::Event<> foreground;
    engine::Event<> boot;
};

// Hands out one "LiveProfilerConfig" object, or none; tests change it in place.
class FakeSections final : public VantrelModules::Configuration::IConfigurationRepositoryGetter {
public:
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override {
        // An empty value is returned in two cases: when a test has reset the section to null, and
        // when any type other than LiveProfilerConfig is asked for.
        if (!section || sectionClass != core::reflection::TypeOf<LP::LiveProfilerConfig>()) return {};
        return core::reflection::Value::From(section);
    }
    std::shared_ptr<LP::LiveProfilerConfig> section = std::make_shared<LP::LiveProfilerConfig>();
};

class FakeLevel final : public LP::ILevelProxy {
public:
    // The parameters share their names with the members: in each initialiser the outer name is the
    // member and the inner one the parameter. The name is moved from, so a constructor body must
    // not read the parameter.
    FakeLevel(int number, std::string name) : number(number), name(std::move(name)) {}
    int HumanNumber() const override { return number; }
    std::string DisplayName() const override { return name; }
    int number;
    std::string name;
};

// The engine's warning lines, in order.
class WarningLog {
public:
    explicit WarningLog(engine::Engine& eng)
        : subscription(eng.console().logMessageReceived().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
              // The handler writes through the captured this pointer, so the log has to stay at
              // the address where it was built and must not be copied or moved.
              if (type == engine::LogType::Warning) lines.push_back(message);
          })) {}
    std::vector<std::string> lines;

private:
    // Declared after the lines, the subscription starts once they exist and is destroyed before
    // them, so no message can reach a vector that is already gone.
    engine::Subscription subscription;
};

// An engine, its profiler built the way the boot builds it, and frames of chosen lengths.
class ProfilerRun {
public:
    explicit ProfilerRun(bool enabled = true, int everyNth = 1) {
        // The settings are written before Build() is called, so the builder finds them in place.
        // To change them for a run, edit the section before building.
        sections->section->FeatureEnabled = enabled;
        sections->section->EnabledForEveryNthDevice = everyNth;
    }
    // The hooks instance is shared by the whole program. The destructor body runs before any
    // member is destroyed, so the instance is reset while the engine and the profiler still exist,
    // and the next test does not meet the old one.
    ~ProfilerRun() { LP::LiveProfilerHooks::ResetInstance(); }

    std::shared_ptr<LP::LiveProfiler> Build() {
        // The profiler is kept here as well as returned, so it lives as long as the run even if
        // the caller drops the result. A second call replaces the one held.
        profiler = LP::LiveProfilerSystemBuilder::Build(sections, lifeCycle, analytics, systemInfo);
        return profiler;
    }
    // One frame of `seconds` of real time.
    void Frame(float seconds) { eng.Step(seconds); }
    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    // The sample records logged so far.
    std::vector<RecordingAnalytics::Record> Samples() const {
        // Other events, such as the device capabilities, land in the same list and are filtered
        // out by name. The records are copied, so they stay valid while further frames log more.
        std::vector<RecordingAnalytics::Record> out;
        for (const auto& record : analytics->events)
            if (record.EventName == "liveProfilerSample") out.push_back(record);
        return out;
    }
    // A missing parameter reads as -999, so a comparison fails with a telling number instead of an
    // exception. Text that does not start with a number still makes stoi throw.
    int IntParam(const RecordingAnalytics::Record& record, const std::string& name) const { return std::stoi(record.Param(name).value_or("-999")); }

    // The engine comes first because the warning log subscribes to its console on construction and
    // must unsubscribe before the engine is destroyed. Both exist before Build(), so warnings
    // given while building are caught too.
    engine::Engine eng;
    WarningLog warnings{eng};
    std::shared_ptr<FakeSections> sections = std::make_shared<FakeSections>();
    std::shared_ptr<FakeLifeCycle> lifeCycle = std::make_shared<FakeLifeCycle>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakeSystemInfo> systemInfo = std::make_shared<FakeSystemInfo>();
    std::shared_ptr<LP::LiveProfiler> profiler;
};

}  // namespace live_profiler_test
