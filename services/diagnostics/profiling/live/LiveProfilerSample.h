// LiveProfilerSample: one named stretch of play being measured, and what it found once ended.
#pragma once

#include <cstdint>
#include <string>

#include "engine/device/Time.h"

namespace VantrelModules::LiveProfiling {

// Rounds to the nearest integer, halves to even. What does not fit a 32-bit integer (an infinite
// rate, above all) becomes the most negative one, as the engine's conversion gives it on the
// devices the figures were tuned on; done by an explicit check, since the plain C++ conversion
// would be undefined.
std::int32_t RoundToInt32(float value);

class LiveProfilerSample {
public:
    static constexpr int interactionSpikeThresholdFPS = 10;
    static constexpr int interactionSpikeThresholdFrames = 5;

    // Starts the stopwatch and takes the engine's frame count as the start.
    LiveProfilerSample(std::string id, std::string trigger, std::string context, std::int64_t durationMS = 0);

    // One frame while the sample is open: its time in ms, its rate, the engine's allocated and the
    // managed memory in KB. Texture memory is read from the engine here.
    void OnFrame(int frameTimeMs, int frameFps, int applicationMemoryUsageKB, int managedMemoryKB);
    // Counts the interaction and opens a window of the next five frames for a spike.
    void OnUserInteraction();
    // Stops the stopwatch; takes the end frame count and the elapsed whole milliseconds.
    void End();

    int DurationFrames() const { return FrameCountEnd - FrameCountStart; }
    // Frames per second over the sample, in double precision (infinite or not-a-number for a
    // sample of no time).
    double MeanFPS() const;

    std::string Id;
    std::string Trigger;
    std::string Context;
    std::int64_t DurationMS = 0;
    int FrameCountStart = 0;
    int FrameCountEnd = 0;
    // A frame of 10 fps or less counts in all three; one of 20 or less in the two above 10.
    int FramesBelow10FPS = 0;
    int FramesBelow20FPS = 0;
    int FramesBelow30FPS = 0;
    int FramesAbove55FPS = 0;
    int LongestFrameMS = 0;
    int MaxApplicationMemoryUsageKB = 0;
    int MaxManagedMemoryUsageKB = 0;
    int MaxTextureMemoryUsageKB = 0;
    int UserInteractionCount = 0;
    int UserInteractionSpikeCount = 0;
    // Frames left in the current interaction window; a new sample starts with one open.
    int interactionSpikeFrameCounter = interactionSpikeThresholdFrames;
    engine::Stopwatch stopwatch;
};

}  // namespace VantrelModules::LiveProfiling
