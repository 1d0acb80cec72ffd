// The present as whole UTC seconds of the device clock.
#include "runtime/config/timers/Time.h"

namespace VantrelModules::TimeTracking {

std::int64_t Time::DateTimeToUnixTimestamp(const runtime::util::DateTime& dateTime) {
    static const std::int64_t epochTicks = runtime::util::DateTime(1970, 1, 1).Ticks();
    // Integer division truncates toward zero, also for dates before 1970.
    return (dateTime.Ticks() - epochTicks) / runtime::util::TimeSpan::TicksPerSecond;
}

}  // namespace VantrelModules::TimeTracking
