// BootBaseBasic: the first behaviour of the first scene; prepares the process and starts the boot on the fiber pool.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace VantrelModules::Foundation {

// The engine's creation call (Awake) does everything: crash reporter, invariant culture,
// application properties, the JSON main thread, logging, and the boot coroutine queued on the
// pool. The behaviour must outlive its boot: the boot coroutine refers to it across frames.
class BootBaseBasic : public engine::Behaviour {
public:
    // Set on the scene object; nothing reads it.
    engine::Color splashScreenBackgroundColor;

    virtual void SetApplicationProperties();
    virtual void InitializeCrashReporter() = 0;
    virtual Fibers::Coroutine Boot() = 0;
    virtual void BootCompleted() = 0;

    void SetInvariantCulture();
    void SetMainThreadIdForJson();
    // Answers false whatever the log facade says: the shipped game attaches no log transport.
    bool ShouldEnableLogging();
    void PreSetup();
    Fibers::Coroutine InternalBoot();

protected:
    void Awake() override;
};

}  // namespace VantrelModules::Foundation
