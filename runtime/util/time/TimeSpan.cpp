// TimeSpan construction, rounding factories and text form.
#include "runtime/util/time/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace runtime::util {

namespace {

// The largest whole millisecond count whose ticks still fit int64_t, 922337203685477. It is below
// 2^53, so the double holds it exactly.
constexpr double MaxMilliseconds = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);

// Rounds by adding half a millisecond away from zero and letting the cast truncate: 2.5 ms becomes
// 3.0 and then 3, -2.5 becomes -3, and 0.4 becomes 0.9 and then 0.
TimeSpan Interval(double value, double millisecondsPerUnit) {
    // NaN needs its own test: it compares false with both limits below and would reach the integer
    // cast, which is undefined for it. Infinities are caught by the range test.
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan does not accept NaN.");
    const double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    if (millis > MaxMilliseconds || millis < -MaxMilliseconds) throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

int64_t CheckedTicks(long double total) {
    if (total > static_cast<long double>(INT64_MAX) || total < static_cast<long double>(INT64_MIN))
        throw std::out_of_range("TimeSpan overflowed because the duration is too long.");
    return static_cast<int64_t>(total);
}

}  // namespace

// Parts may exceed their usual range or differ in sign, since they are simply summed: (1, 90, -30)
// is 3600 + 5400 - 30 = 8970 s, or 02:29:30.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(CheckedTicks((static_cast<long double>(hours) * 3600 + minutes * 60.0L + seconds) * TicksPerSecond)) {}

// The sum runs in long double from its first operand on. In int, days * 86400 would already
// overflow past 24855 days.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(CheckedTicks(((static_cast<long double>(days) * 86400 + hours * 3600.0L + minutes * 60.0L + seconds) * 1000 +
                           milliseconds) * TicksPerMillisecond)) {}

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86400000.0); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3600000.0); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60000.0); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1.0); }

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so MinValue does not overflow.
    const bool negative = ticks_ < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t rest = magnitude % TicksPerDay;
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%s", negative ? "-" : "");
    // A zero day count is left out together with its dot. Minus one day, two hours and half a
    // second prints as "-1.02:00:00.5000000".
    if (days != 0) length += std::snprintf(buffer + length, sizeof buffer - length, "%llu.", static_cast<unsigned long long>(days));
    length += std::snprintf(buffer + length, sizeof buffer - length, "%02llu:%02llu:%02llu",
                            static_cast<unsigned long long>(rest / TicksPerHour),
                            static_cast<unsigned long long>(rest / TicksPerMinute % 60),
                            static_cast<unsigned long long>(rest / TicksPerSecond % 60));
    // A second has 10^7 ticks, hence seven digits with leading zeros: one tick prints as
    // ".0000001".
    if (const uint64_t fraction = rest % TicksPerSecond; fraction != 0)
        std::snprintf(buffer + length, sizeof buffer - length, ".%07llu", static_cast<unsigned long long>(fraction));
    return buffer;
}

}  // namespace runtime::util
