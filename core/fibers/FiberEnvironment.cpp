// The fiber runtime's view of the frame loop: the current engine's, or one installed by a test.
#include "core/fibers/FiberEnvironment.h"

#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"

namespace Fibers {

namespace {

// Reads the current engine; without one, time stands still and no input arrives.
class EngineEnvironment final : public IFiberEnvironment {
public:
    float DeltaTime() const override {
        const engine::Engine* e = engine::Engine::TryCurrent();
        return e ? e->time().deltaTime : 0.0f;
    }
    float RealtimeSinceStartup() const override {
        const engine::Engine* e = engine::Engine::TryCurrent();
        return e ? static_cast<float>(e->time().realtimeSinceStartup) : 0.0f;
    }
    int FrameCount() const override {
        const engine::Engine* e = engine::Engine::TryCurrent();
        return e ? e->time().frameCount : 0;
    }
    bool PrimaryButtonHeld() const override {
        engine::Engine* e = engine::Engine::TryCurrent();
        return e && e->input().GetMouseButton(0);
    }
    bool ClickedThisFrame() const override {
        engine::Engine* e = engine::Engine::TryCurrent();
        if (!e) return false;
        const engine::InputState& in = e->input();
        return in.touchCount() > 0 || in.GetMouseButtonDown(0) || in.GetKeyDown(engine::KeyCode::Space);
    }
    void LogLine(std::string_view line) override { engine::Debug::Log(line); }
    // Raw addresses, resolved only when a failure is reported: every pooled start captures one.
    StackTrace CaptureStackTrace() const override { return StackTrace::Capture(2); }
};

EngineEnvironment g_engine;
IFiberEnvironment* g_installed = nullptr;

} // namespace

IFiberEnvironment& Environment() { return g_installed ? *g_installed : g_engine; }

void SetEnvironment(IFiberEnvironment* environment) { g_installed = environment; }

} // namespace Fibers
