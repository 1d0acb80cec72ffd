/*
 * Gathers the figures of one profiler sample: construction starts the clock, OnFrame and
 * OnUserInteraction accumulate, and End fixes the duration and last frame count that MeanFPS
 * relies on.
 */
#include "services/diagnostics/profiling/live/LiveProfilerSample.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/device/RuntimeStatistics.h"

namespace VantrelModules::LiveProfiling {

std::int32_t RoundToInt32(float value) {
    const float rounded = std::nearbyint(value);
    // 2^31 is exact in single precision; everything from there up (and NaN) does not fit.
    constexpr float kTwoTo31 = 2147483648.0f;
    // Negated so that NaN, which fails both comparisons, is caught before the cast.
    if (!(rounded >= -kTwoTo31 && rounded < kTwoTo31)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

LiveProfilerSample::LiveProfilerSample(std::string id, std::string trigger, std::string context, std::int64_t durationMS)
    : Id(std::move(id)), Trigger(std::move(trigger)), Context(std::move(context)), DurationMS(durationMS),
      FrameCountStart(engine::Time::frameCount()), stopwatch(engine::Stopwatch::StartNew()) {}

void LiveProfilerSample::OnFrame(int frameTimeMs, int frameFps, int applicationMemoryUsageKB, int managedMemoryKB) {
    // The low counters are cumulative, so a slow frame raises several. Bounds are inclusive: 55
    // counts as above 55, 30 as below 30.
    if (frameFps >= 55) {
        ++FramesAbove55FPS;
    } else if (frameFps <= interactionSpikeThresholdFPS) {
        ++FramesBelow10FPS;
        ++FramesBelow20FPS;
        ++FramesBelow30FPS;
        // Clearing the counter lets one interaction cause one spike at most, however many slow
        // frames follow.
        if (interactionSpikeFrameCounter > 0) {
            ++UserInteractionSpikeCount;
            interactionSpikeFrameCounter = 0;
        }
    } else if (frameFps <= 20) {
        ++FramesBelow20FPS;
        ++FramesBelow30FPS;
    } else if (frameFps <= 30) {
        ++FramesBelow30FPS;
    }
    LongestFrameMS = std::max(LongestFrameMS, frameTimeMs);
    MaxApplicationMemoryUsageKB = std::max(MaxApplicationMemoryUsageKB, applicationMemoryUsageKB);
    MaxManagedMemoryUsageKB = std::max(MaxManagedMemoryUsageKB, managedMemoryKB);
    const std::int64_t textureKB = engine::RuntimeStatistics::currentTextureMemory() >> 10;
    // Compared in 64 bits and narrowed last, so a huge texture figure saturates.
    MaxTextureMemoryUsageKB = static_cast<int>(std::clamp<std::int64_t>(std::max<std::int64_t>(MaxTextureMemoryUsageKB, textureKB),
                                                                        std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // Runs after the spike check: a window of 3 covers the next three frames, which see 3, 2 and
    // 1.
    if (interactionSpikeFrameCounter > 0) --interactionSpikeFrameCounter;
}

void LiveProfilerSample::OnUserInteraction() {
    ++UserInteractionCount;
    // A new interaction restarts the window rather than extending it.
    interactionSpikeFrameCounter = interactionSpikeThresholdFrames;
}

void LiveProfilerSample::End() {
    // Stopped first, so the remaining work is not measured.
    stopwatch.Stop();
    FrameCountEnd = engine::Time::frameCount();
    DurationMS = stopwatch.ElapsedMilliseconds();
}

// Meaningful after End: 120 frames in 4000 ms give 30.
double LiveProfilerSample::MeanFPS() const {
    const double frames = DurationFrames();
    const double seconds = static_cast<double>(DurationMS) / 1000.0;
    // IEEE division by zero, spelled out: no frames in no time is not a number.
    if (seconds == 0.0) {
        if (frames == 0.0) return std::numeric_limits<double>::quiet_NaN();
        return frames > 0.0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    }
    return frames / seconds;
}

}  // namespace VantrelModules::LiveProfiling
