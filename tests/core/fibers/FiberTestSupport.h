// Test support for the fiber runtime: a scripted frame environment and a call recorder.
#pragma once

#include "core/fibers/FiberEnvironment.h"

#include <string>
#include <vector>

namespace Fibers::testing {

// Installed for the lifetime of the object: frame time, input and console lines come from here.
class FakeEnvironment final : public IFiberEnvironment {
public:
    FakeEnvironment() { SetEnvironment(this); }
    ~FakeEnvironment() override { SetEnvironment(nullptr); }

    float DeltaTime() const override { return deltaTime; }
    float RealtimeSinceStartup() const override { return realtime; }
    int FrameCount() const override { return frame; }
    bool PrimaryButtonHeld() const override { return buttonHeld; }
    bool ClickedThisFrame() const override { return clicked; }
    void LogLine(std::string_view line) override { lines.emplace_back(line); }
    StackTrace CaptureStackTrace() const override { return StackTrace::FromText(stackText); }

    // Advances the clocks as a new frame would.
    void NextFrame() {
        ++frame;
        realtime += unscaledDeltaTime < 0 ? deltaTime : unscaledDeltaTime;
    }

    float deltaTime = 0.05f;
    float unscaledDeltaTime = -1.0f;  // negative: same as deltaTime
    float realtime = 0.0f;
    int frame = 0;
    bool buttonHeld = false;
    bool clicked = false;
    std::string stackText = "at Test.Start";
    std::vector<std::string> lines;
};

// Records what coroutines and handlers did, in order.
struct Trace {
    std::vector<std::string> events;
    void operator()(std::string e) { events.push_back(std::move(e)); }
    auto Add(std::string e) {
        return [this, e = std::move(e)] { events.push_back(e); };
    }
};

} // namespace Fibers::testing
