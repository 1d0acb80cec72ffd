// Selection of the device clock that dates read.
#include "runtime/util/time/DeviceClock.h"

#include "engine/scene/Engine.h"

namespace runtime::util {

namespace {

// The function-local static is built on first use, so the slot can be read during static
// initialisation. It stays null until a clock is installed.
std::shared_ptr<IDeviceClock>& Slot() {
    static std::shared_ptr<IDeviceClock> clock;
    return clock;
}

}  // namespace

int64_t UtcOffsetTicksForLocal(const IDeviceClock& clock, int64_t localTicks) {
    // The inner lookup reads the local ticks as if they were UTC, and its offset then moves them
    // to UTC for the outer one. With a constant +2 h, local 12:00 is looked up at 12:00, then at
    // 10:00.
    return clock.UtcOffsetTicksAt(localTicks - clock.UtcOffsetTicksAt(localTicks));
}

const IDeviceClock& DeviceClock::Current() {
    // The returned reference does not share ownership, so it must not be kept across a SetCurrent
    // call.
    if (const auto& installed = Slot()) return *installed;
    if (const engine::Engine* running = engine::Engine::TryCurrent()) return running->deviceClock();
    static const ManualDeviceClock fallback;
    return fallback;
}

std::shared_ptr<IDeviceClock> DeviceClock::Installed() { return Slot(); }

void DeviceClock::SetCurrent(std::shared_ptr<IDeviceClock> clock) { Slot() = std::move(clock); }

ScopedDeviceClock::ScopedDeviceClock(std::shared_ptr<IDeviceClock> clock) : previous_(DeviceClock::Installed()) {
    DeviceClock::SetCurrent(std::move(clock));
}

ScopedDeviceClock::~ScopedDeviceClock() { DeviceClock::SetCurrent(std::move(previous_)); }

}  // namespace runtime::util
