// LiveProfiler: measures named samples of play on the devices the enabler selects, frame by frame
// on a fiber of the Update bucket, and reports each finished one; it also reports the device's
// capabilities once, when it is made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "engine/scene/Event.h"
#include "services/diagnostics/profiling/live/LiveProfilerAnalytics.h"
#include "services/diagnostics/profiling/live/LiveProfilerEnabler.h"
#include "services/diagnostics/profiling/live/LiveProfilerSample.h"

namespace VantrelModules::LiveProfiling {

class ILiveProfilerListener {
public:
    virtual ~ILiveProfilerListener() = default;
    // Before the sample is reported; an exception leaves it unreported and open.
    virtual void OnSample(const LiveProfilerSample& sample) = 0;
};

// Main thread only. Needs a running engine (its fiber controller steps the update).
class LiveProfiler {
public:
    // Reports the device capabilities, subscribes to returns to the foreground (which drop every
    // sample unreported) and starts the per-frame update. Throws std::invalid_argument for a
    // missing collaborator.
    LiveProfiler(std::shared_ptr<ILiveProfilerAnalytics> analytics,
                 std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
                 std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, std::shared_ptr<ILiveProfilerEnabler> liveProfilerEnabler);
    // Terminates the update fiber.
    ~LiveProfiler();
    LiveProfiler(const LiveProfiler&) = delete;
    LiveProfiler& operator=(const LiveProfiler&) = delete;

    bool IsEnabled() { return liveProfilerEnabler->IsEnabled(); }
    // Opens a sample under `uniqueSampleId`, or under `sampleID` when that is empty. An open
    // sample under the same key is first ended and reported, with a warning. Nothing while
    // disabled or for an empty id.
    void BeginSample(const std::string& sampleID, const std::string& trigger, const std::string& context,
                     const std::string& uniqueSampleId = {});
    // Ends and reports the sample under the key; a warning when none is open there (also after a
    // return to the foreground dropped it). Nothing while disabled.
    void EndSample(const std::string& sampleID, const std::string& uniqueSampleId = {});
    void TrackUserInteraction();
    // Reports at once a sample from start-up until now, enabled or not.
    void SampleTimeSinceBoot(const std::string& sampleID);
    // Real time since start-up, truncated to whole milliseconds.
    static std::int64_t MsSinceBoot();
    // Forgets every sample without reporting it.
    void ClearSamples() { activeSamples.clear(); }
    // Ignores none and a listener already added.
    void AddListener(std::shared_ptr<ILiveProfilerListener> listener);

    // The per-frame step of the update fiber.
    void Update();
    // Keys in the order they were first used; an ended sample leaves its key with no sample.
    const std::vector<std::pair<std::string, std::optional<LiveProfilerSample>>>& ActiveSamples() const { return activeSamples; }

private:
    static Fibers::Coroutine UpdateLoop(LiveProfiler* self);  // `self` owns the fiber that runs it
    std::optional<LiveProfilerSample>* Find(const std::string& key);

    std::vector<std::pair<std::string, std::optional<LiveProfilerSample>>> activeSamples;
    std::unique_ptr<Fibers::Fiber> updateFiber;
    std::vector<std::shared_ptr<ILiveProfilerListener>> listeners;
    std::shared_ptr<ILiveProfilerAnalytics> analytics;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<ILiveProfilerEnabler> liveProfilerEnabler;
    engine::Subscription foregroundSubscription;
};

}  // namespace VantrelModules::LiveProfiling
