// Test doubles shared by the runtime_config tests: a device whose stored preferences survive simulated
// restarts, a steerable life cycle, and a log recorder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/logging/ITransport.h"
#include "core/logging/Log.h"
#include "engine/device/Time.h"
#include "engine/scene/Engine.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "runtime/util/time/DateTime.h"
#include "tests/core/logging/RecordingTransport.h"

namespace config_test {

class FakeLifeCycle : public VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override {
        return VantrelModules::Foundation::EventView<>(foreground);
    }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return VantrelModules::Foundation::EventView<>(boot); }
    void BootWasCompleted() override { boot.Invoke(); }
    bool DidCompleteBootstrappingPreviousSession() override { return previousSessionCompletedBoot; }

    void EnterForeground() { foreground.Invoke(); }

    bool previousSessionCompletedBoot = true;
    engine::Event<> foreground;
    engine::Event<> boot;
};

using logging_test::LogLine;
using logging_test::RecordingTransport;

// One device: the preference file stays while "processes" (engines) come and go. The device clock is
// manual and starts at 2024-01-01 00:00:00 UTC.
class Device {
public:
    Device() : prefs(std::make_shared<engine::PlayerPrefsStore>()), clock(std::make_shared<engine::ManualDeviceClock>()) {}
    ~Device() {
        running.reset();
        VantrelModules::VantrelLogging::Log::Reset();
        VantrelPrefsExtensions::SetGameSecretSource({});
    }

    // A new process on the same device; what it stored before stays.
    engine::Engine& Start(const std::string& dataPath = {}) {
        running.reset();
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        running = std::make_unique<engine::Engine>();
        running->SetPlayerPrefs(prefs);
        running->SetDeviceClock(clock);
        running->application().dataPath = dataPath;
        return *running;
    }
    std::shared_ptr<RecordingTransport> RecordLog() {
        auto transport = std::make_shared<RecordingTransport>();
        VantrelModules::VantrelLogging::Log::AddTransport(transport);
        return transport;
    }
    void SetUtc(const runtime::util::DateTime& utc) { clock->SetUtcTicks(utc.Ticks()); }
    // Writes a raw stored text under a name, as an outside edit of the preference file would.
    void Tamper(const std::string& name, const std::string& storedText) {
        prefs->SetString(VantrelPrefStore::HashName(name), storedText);
    }
    std::string Raw(const std::string& name) const { return prefs->GetString(VantrelPrefStore::HashName(name), "<missing>"); }

    std::shared_ptr<engine::PlayerPrefsStore> prefs;
    std::shared_ptr<engine::ManualDeviceClock> clock;
    std::unique_ptr<engine::Engine> running;
};

}  // namespace config_test
