// Conversions between dates and seconds since the Unix epoch.
#pragma once

#include "runtime/util/time/DateTime.h"

namespace runtime::util {

struct DateTimeExtensions {
    static const DateTime epoch;  // 1970-01-01 00:00:00 UTC

    // Seconds with fractions from the epoch to the value, whatever its kind.
    static double ToUtcEpoch(const DateTime& value) { return (value - epoch).TotalSeconds(); }
    // The epoch plus whole seconds, as a UTC date; std::out_of_range past the calendar's ends.
    static DateTime ToDateTimeFromEpoch(long long intDate);
    static DateTime ToDateTimeFromEpochInt(int intDate) { return ToDateTimeFromEpoch(intDate); }
};

}  // namespace runtime::util
