// The Time facade and the stopwatch, both reading the current engine's clock.
#include "engine/device/Time.h"

#include "engine/scene/Engine.h"

#include <cmath>

namespace engine {

namespace {
FrameClock& Clock() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() {
    const FrameClock& c = Clock();
    return c.inFixedTimeStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::timeScale() { return Clock().timeScale; }
void Time::SetTimeScale(float scale) { Clock().timeScale = scale > 0.0f ? scale : 0.0f; }
float Time::time() { return static_cast<float>(Clock().time); }
float Time::unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(Clock().fixedTime); }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) Clock().fixedDeltaTime = seconds;
}
float Time::realtimeSinceStartup() { return static_cast<float>(Clock().realtimeSinceStartup); }
double Time::realtimeSinceStartupAsDouble() { return Clock().realtimeSinceStartup; }
float Time::timeSinceLevelLoad() {
    const FrameClock& c = Clock();
    return static_cast<float>(c.time - c.levelLoadTime);
}
int Time::frameCount() { return Clock().frameCount; }
bool Time::inFixedTimeStep() { return Clock().inFixedTimeStep; }
std::int64_t Time::UtcNowTicks() { return Engine::Current().deviceClock().UtcNowTicks(); }

Stopwatch Stopwatch::StartNew() {
    Stopwatch s;
    s.Start();
    return s;
}

void Stopwatch::Start() {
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

std::int64_t Stopwatch::ElapsedMilliseconds() const { return static_cast<std::int64_t>(std::floor(ElapsedSeconds() * 1000.0)); }

std::int64_t Stopwatch::ElapsedTicks() const {
    return static_cast<std::int64_t>(std::floor(ElapsedSeconds() * static_cast<double>(kTicksPerSecond)));
}

}  // namespace engine
