// FiberEnvironment: the frame time, input and console facts that waits, animations and dumps read.
#pragma once

#include "core/fibers/StackTrace.h"

#include <string_view>

namespace Fibers {

// What the fiber runtime asks of the frame loop. The default reads the engine; tests of the
// runtime alone may install their own for the duration of a test.
class IFiberEnvironment {
public:
    virtual ~IFiberEnvironment() = default;
    virtual float DeltaTime() const = 0;             // scaled frame time, seconds
    virtual float RealtimeSinceStartup() const = 0;  // unscaled, seconds
    virtual int FrameCount() const = 0;
    virtual bool PrimaryButtonHeld() const = 0;      // mouse button 0 (or the first finger) held
    // A touch on the screen, primary button pressed or Space pressed in this frame.
    virtual bool ClickedThisFrame() const = 0;
    virtual void LogLine(std::string_view line) = 0;  // one line to the console log
    virtual StackTrace CaptureStackTrace() const = 0;
};

IFiberEnvironment& Environment();
// Installs `environment` (not owned) in place of the engine's; nullptr restores the engine's.
void SetEnvironment(IFiberEnvironment* environment);

} // namespace Fibers
