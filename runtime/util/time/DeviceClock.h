// The device's wall clock that dates read: the current engine's clock, unless a clock has been
// installed here (tests, tools without an engine). No code reads the system clock.
#pragma once

#include "engine/device/Time.h"

#include <cstdint>
#include <memory>

namespace runtime::util {

using engine::IDeviceClock;
using engine::ManualDeviceClock;

// Offset for a local clock reading: the offset in force at the matching UTC instant.
int64_t UtcOffsetTicksForLocal(const IDeviceClock& clock, int64_t localTicks);

class DeviceClock {
public:
    // The installed clock, else the current engine's, else a manual clock at 2024-01-01 UTC.
    static const IDeviceClock& Current();
    // Installs a clock in front of the engine's; none removes it.
    static void SetCurrent(std::shared_ptr<IDeviceClock> clock);
    static std::shared_ptr<IDeviceClock> Installed();
};

// Installs a clock for the lifetime of the object and restores the previous one afterwards.
class ScopedDeviceClock {
public:
    explicit ScopedDeviceClock(std::shared_ptr<IDeviceClock> clock);
    ~ScopedDeviceClock();
    ScopedDeviceClock(const ScopedDeviceClock&) = delete;
    ScopedDeviceClock& operator=(const ScopedDeviceClock&) = delete;

private:
    std::shared_ptr<IDeviceClock> previous_;
};

}  // namespace runtime::util
