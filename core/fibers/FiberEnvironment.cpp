// The fiber runtime's view of the frame loop: the installed environment or the built-in one.
#include "core/fibers/FiberEnvironment.h"

#include <cstdio>

namespace Fibers {

namespace {

class DefaultEnvironment final : public IFiberEnvironment {
public:
    float DeltaTime() const override { return 0.0f; }
    float RealtimeSinceStartup() const override { return 0.0f; }
    int FrameCount() const override { return 0; }
    bool PrimaryButtonHeld() const override { return false; }
    bool ClickedThisFrame() const override { return false; }
    void LogLine(std::string_view line) override { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); }
    StackTrace CaptureStackTrace() const override { return StackTrace::Capture(1); }
};

DefaultEnvironment g_default;
IFiberEnvironment* g_installed = nullptr;

} // namespace

IFiberEnvironment& Environment() { return g_installed ? *g_installed : g_default; }

void SetEnvironment(IFiberEnvironment* environment) { g_installed = environment; }

} // namespace Fibers
