/*
 * Holds the open samples by key, feeds each of them the figures of every frame and reports a
 * sample when it ends. A sample goes from BeginSample through the per-frame Update, run by a
 * fiber, to EndSample, which shows it to the listeners and then hands it to the analytics. Ending
 * empties the entry but keeps its key, so the code has to tell a missing key from an empty entry.
 * A return to the foreground clears all entries, and SampleTimeSinceBoot bypasses them and reports
 * directly.
 */
#include "services/diagnostics/profiling/live/LiveProfiler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/console/Debug.h"
#include "engine/device/RuntimeStatistics.h"
#include "engine/device/Time.h"
#include "services/diagnostics/profiling/live/LiveProfilerUtils.h"

namespace VantrelModules::LiveProfiling {

namespace {
template <class T>
void Require(const std::shared_ptr<T>& value, const char* what) {
    if (!value) throw std::invalid_argument(std::string("LiveProfiler needs ") + what);
}
// The result refers to one of the two arguments, so it is valid only as long as that argument is.
const std::string& KeyOf(const std::string& sampleID, const std::string& uniqueSampleId) {
    return uniqueSampleId.empty() ? sampleID : uniqueSampleId;
}
}  // namespace

LiveProfiler::LiveProfiler(std::shared_ptr<ILiveProfilerAnalytics> analytics_,
                           std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents_,
                           std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_,
                           std::shared_ptr<ILiveProfilerEnabler> liveProfilerEnabler_)
    : updateFiber(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update)), analytics(std::move(analytics_)),
      lifeCycleEvents(std::move(lifeCycleEvents_)), systemInfo(std::move(systemInfo_)), liveProfilerEnabler(std::move(liveProfilerEnabler_)) {
    // The members are checked, not the parameters, which have been moved from by now. A throw here
    // comes before anything is subscribed or started.
    Require(analytics, "its analytics");
    Require(lifeCycleEvents, "the life-cycle events");
    Require(systemInfo, "the system info");
    Require(liveProfilerEnabler, "its enabler");
    // Three open samples and a few ended ones without growing.
    activeSamples.reserve(8);
    analytics->LogDeviceCapabilities(*systemInfo);
    foregroundSubscription = lifeCycleEvents->ApplicationWillEnterForeground().Subscribe([this] { ClearSamples(); });
    // Started last, because the first step can run at once and Update needs the finished members.
    updateFiber->Start(UpdateLoop(this));
}

// The loop holds a plain pointer to this object, and the enabler it asks is destroyed before
// updateFiber is, so the fiber has to stop before the members go.
LiveProfiler::~LiveProfiler() { updateFiber->Terminate(); }

// Null means the key is unknown; an ended sample still gives a pointer, to an empty optional. The
// pointer is good only until an entry is added or the samples are cleared.
std::optional<LiveProfilerSample>* LiveProfiler::Find(const std::string& key) {
    for (auto& [k, sample] : activeSamples)
        if (k == key) return &sample;
    return nullptr;
}

void LiveProfiler::BeginSample(const std::string& sampleID, const std::string& trigger, const std::string& context,
                               const std::string& uniqueSampleId) {
    if (!IsEnabled() || sampleID.empty()) return;
    const std::string& key = KeyOf(sampleID, uniqueSampleId);
    if (std::optional<LiveProfilerSample>* open = Find(key); open && open->has_value()) {
        engine::Debug::LogWarning("Overlapping LiveProfilerSamples " + key + " Current samples being terminated");
        EndSample(sampleID, uniqueSampleId);
    }
    LiveProfilerSample sample(sampleID, trigger, context, 0);
    // Looked up again, because the EndSample above runs listeners that may add or clear entries. A
    // key used before takes its old entry, so A, B, then A again stays A, B and repeated samples
    // do not grow the vector.
    if (std::optional<LiveProfilerSample>* entry = Find(key)) {
        *entry = std::move(sample);
    } else {
        activeSamples.emplace_back(key, std::move(sample));
    }
}

void LiveProfiler::EndSample(const std::string& sampleID, const std::string& uniqueSampleId) {
    if (!IsEnabled()) return;
    const std::string& key = KeyOf(sampleID, uniqueSampleId);
    std::optional<LiveProfilerSample>* entry = Find(key);
    if (!entry || !entry->has_value()) {
        engine::Debug::LogWarning("Possible BeginSample/EndSample mismatch (Or the application has been in the background) : " + key);
        return;
    }
    LiveProfilerSample& sample = **entry;
    // Ended before the listeners run, so their work is not part of the measurement.
    sample.End();
    // By index: a listener may open samples, which can move the entries.
    const std::string keyCopy = key;
    for (std::size_t i = 0; i < listeners.size(); ++i) listeners[i]->OnSample(sample);
    // A listener may have ended this very sample or cleared them all, and then there is nothing
    // left to report.
    std::optional<LiveProfilerSample>* current = Find(keyCopy);
    if (!current || !current->has_value()) return;
    analytics->LogLiveProfilerSample(**current);
    // Emptied only after the report, so an exception from the analytics leaves the sample open.
    current->reset();
}

void LiveProfiler::TrackUserInteraction() {
    // The samples first: with none there is nothing to tell, and the configuration stays unread.
    if (activeSamples.empty() || !IsEnabled()) return;
    for (auto& [key, sample] : activeSamples)
        if (sample) sample->OnUserInteraction();
}

void LiveProfiler::SampleTimeSinceBoot(const std::string& sampleID) {
    // This sample never enters activeSamples, so listeners do not see it and it cannot clash with
    // an open one. The time since start-up is passed in as a figure, the stopwatch is stopped at
    // once, and the frame range is set by hand to run from 0 to the current frame.
    LiveProfilerSample sample(sampleID, "Boot", "Boot", MsSinceBoot());
    sample.stopwatch.Stop();
    sample.FrameCountStart = 0;
    sample.FrameCountEnd = engine::Time::frameCount();
    analytics->LogLiveProfilerSample(sample);
}

// The cast cuts the fraction off: 1.9996 s gives 1999, not 2000.
std::int64_t LiveProfiler::MsSinceBoot() { return static_cast<std::int64_t>(engine::Time::realtimeSinceStartupAsDouble() * 1000.0); }

void LiveProfiler::AddListener(std::shared_ptr<ILiveProfilerListener> listener) {
    // Listeners are compared by pointer; the same object added twice would otherwise hear of each
    // sample twice.
    if (!listener || std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return;
    listeners.push_back(std::move(listener));
}

void LiveProfiler::Update() {
    // The samples first: with none there is nothing to tell, and the configuration stays unread.
    if (activeSamples.empty() || !IsEnabled()) return;
    // The frame's real duration: a paused or slowed game still shows its true frame rate.
    const float frameSeconds = engine::Time::unscaledDeltaTime();
    // A frame of no time has an infinite rate, said so rather than divided by zero.
    const float rate = frameSeconds != 0.0f ? 1.0f / frameSeconds : std::numeric_limits<float>::infinity();
    // Rate and duration are rounded separately from the same frame: 0.03 s gives 33 frames per
    // second and 30 ms.
    const int frameFps = RoundToInt32(rate);
    const int frameTimeMs = RoundToInt32(frameSeconds * 1000.0f);
    // Memory is read once per frame, before the loop, so all open samples get the same figures.
    const int applicationMemoryKB = LiveProfilerUtils::GetApplicationMemoryUsageKB();
    const int managedMemoryKB = LiveProfilerUtils::GetManagedMemoryUsageKB();
    for (auto& [key, sample] : activeSamples)
        if (sample) sample->OnFrame(frameTimeMs, frameFps, applicationMemoryKB, managedMemoryKB);
}

Fibers::Coroutine LiveProfiler::UpdateLoop(LiveProfiler* self) {
    for (;;) {
        self->Update();
        // Hands control back until the fiber's next step; without it the loop would never return.
        co_yield nullptr;
    }
}

}  // namespace VantrelModules::LiveProfiling
