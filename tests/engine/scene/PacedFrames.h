// Frames for tests that wait on another thread (a loopback service, an SDK's callback): each frame
// is `speed` times as long as the machine's clock took since the last one, at most a 60th of a
// second. The engine's clock, by which requests time out, then runs at most that much faster than
// the threads that answer them, however loaded the machine is, and a time-out a test waits for
// still comes soon.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/scene/Engine.h"

namespace engine_test {

// Steps `engine` until `done`; false when it has not come within `limit` of the machine's clock.
inline bool StepPacedUntil(engine::Engine& engine, const std::function<bool()>& done, float speed = 10.0f,
                           std::chrono::seconds limit = std::chrono::seconds(60)) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + limit;
    Clock::time_point last = Clock::now();
    while (!done()) {
        if (Clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        const Clock::time_point now = Clock::now();
        engine.Step(std::clamp(speed * std::chrono::duration<float>(now - last).count(), 0.0005f, 1.0f / 60.0f));
        last = now;
    }
    return true;
}

}  // namespace engine_test
