// The process's current device clock and the manual clock used by default and in tests.
#include "runtime/util/DeviceClock.h"

#include "runtime/util/DateTime.h"

namespace runtime::util {

namespace {

// Holds the process's one clock in a function-local static, which starts as a manual clock on
// first use and is replaced through SetCurrent. ScopedDeviceClock keeps the earlier shared pointer
// and puts it back on destruction, so nested scopes must end in reverse order.
std::shared_ptr<IDeviceClock>& Slot() {
    static std::shared_ptr<IDeviceClock> clock = std::make_shared<ManualDeviceClock>();
    return clock;
}

}  // namespace

int64_t IDeviceClock::UtcOffsetTicksForLocal(int64_t localTicks) const {
    // The local reading is first treated as UTC to get a rough offset; subtracting that gives the
    // instant whose offset is returned.
    return UtcOffsetTicksAt(localTicks - UtcOffsetTicksAt(localTicks));
}

ManualDeviceClock::ManualDeviceClock() : utcTicks_(DaysFromCivil(2024, 1, 1) * TimeSpan::TicksPerDay), offsetTicks_(0) {}

// The reference does not keep the clock alive; hold CurrentShared instead where SetCurrent may run
// meanwhile.
const IDeviceClock& DeviceClock::Current() { return *Slot(); }

std::shared_ptr<IDeviceClock> DeviceClock::CurrentShared() { return Slot(); }

void DeviceClock::SetCurrent(std::shared_ptr<IDeviceClock> clock) {
    Slot() = clock ? std::move(clock) : std::make_shared<ManualDeviceClock>();
}

ScopedDeviceClock::ScopedDeviceClock(std::shared_ptr<IDeviceClock> clock) : previous_(DeviceClock::CurrentShared()) {
    DeviceClock::SetCurrent(std::move(clock));
}

ScopedDeviceClock::~ScopedDeviceClock() { DeviceClock::SetCurrent(std::move(previous_)); }

}  // namespace runtime::util
