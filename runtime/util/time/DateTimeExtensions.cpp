// Epoch conversions.
#include "runtime/util/time/DateTimeExtensions.h"

namespace runtime::util {

const DateTime DateTimeExtensions::epoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);

DateTime DateTimeExtensions::ToDateTimeFromEpoch(long long intDate) {
    // Checking before multiplying keeps intDate * TicksPerSecond within MaxTicks in either
    // direction, so the product cannot overflow. Negative counts down to -limit pass and give
    // dates before 1970.
    constexpr long long limit = DateTime::MaxTicks / TimeSpan::TicksPerSecond;
    if (intDate > limit || intDate < -limit) throw std::out_of_range("The epoch seconds lie outside the calendar.");
    return epoch.AddTicks(intDate * TimeSpan::TicksPerSecond);
}

}  // namespace runtime::util
