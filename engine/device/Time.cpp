// The Time facade and the stopwatch, both reading the current engine's clock.
#include "engine/device/Time.h"

#include "engine/scene/Engine.h"

#include <cmath>

namespace engine {

namespace {
// Reads the device's UTC clock and measures elapsed time on the current engine's frame clock. A
// stopwatch sums finished stretches in accumulated_ and marks the open one with startedAt_, so its
// reading moves only when realtimeSinceStartup does.
FrameClock& Clock() { return Engine::Current().time(); }
}  // namespace

std::int64_t Time::UtcNowTicks() { return Engine::Current().deviceClock().UtcNowTicks(); }

Stopwatch Stopwatch::StartNew() {
    Stopwatch s;
    s.Start();
    return s;
}

void Stopwatch::Start() {
    // A second Start must not move startedAt_, or the time already running would be lost.
    if (running_) return;
    startedAt_ = Clock().realtimeSinceStartup;
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    accumulated_ += Clock().realtimeSinceStartup - startedAt_;
    running_ = false;
}

void Stopwatch::Reset() {
    accumulated_ = 0.0;
    running_ = false;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

double Stopwatch::ElapsedSeconds() const {
    return accumulated_ + (running_ ? Clock().realtimeSinceStartup - startedAt_ : 0.0);
}

// Rounds down: 0.0158 s reads as 15.
std::int64_t Stopwatch::ElapsedMilliseconds() const { return static_cast<std::int64_t>(std::floor(ElapsedSeconds() * 1000.0)); }

std::int64_t Stopwatch::ElapsedTicks() const {
    return static_cast<std::int64_t>(std::floor(ElapsedSeconds() * static_cast<double>(kTicksPerSecond)));
}

}  // namespace engine
