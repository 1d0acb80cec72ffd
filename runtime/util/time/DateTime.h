// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01, with a kind
// (local, UTC or unspecified), invariant-culture formatting and exact parsing.
#pragma once

#include "runtime/util/time/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime::util {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// Raised when a date text does not match its format.
class FormatException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3652059LL * TimeSpan::TicksPerDay - 1;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    // Throws std::out_of_range when the ticks fall outside 0001-01-01 .. 9999-12-31.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a field outside its calendar range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
        : DateTime(year, month, day, hour, minute, second, 0, kind) {}

    // The device clock (see DeviceClock.h), never the system clock.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
    int DayOfYear() const;
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // All adds keep the kind and throw std::out_of_range past the calendar's ends.
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime AddTicks(int64_t value) const;
    // Fractional adds round to the nearest millisecond, halves away from zero.
    DateTime AddDays(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMilliseconds(double value) const;
    // Clamps the day to the target month's length (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    // Conversions through the device clock's zone; an unspecified date counts as local
    // when going to UTC and as UTC when going to local.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // Differences and comparisons read the ticks only, whatever the kinds.
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime operator-(TimeSpan value) const { return AddTicks(-value.Ticks()); }
    DateTime operator+(TimeSpan value) const { return AddTicks(value.Ticks()); }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // The invariant culture's general form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Custom patterns (yyyy, MM, dd, HH, hh, mm, ss, fff, FFF, tt, K, zzz, quotes, '\')
    // and the standard one-letter formats (d D f F g G M o r s t T u Y), invariant culture.
    std::string ToString(std::string_view format) const;

    // Exact parse in the invariant culture; throws FormatException when the text does not fit.
    static DateTime ParseExact(std::string_view text, std::string_view format);
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format);
    // The invariant culture's general forms: month/day/year or ISO year-month-day, with an
    // optional time (24-hour, or 12-hour with AM/PM), fraction and zone; throws FormatException.
    static DateTime Parse(std::string_view text);
    static std::optional<DateTime> TryParse(std::string_view text);

    static const DateTime MinValue;
    static const DateTime MaxValue;

private:
    constexpr DateTime(int64_t ticks, DateTimeKind kind, int) : ticks_(ticks), kind_(kind) {}
    friend struct DateTimeConstants;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

struct DateTimeConstants {
    static constexpr DateTime Min() { return DateTime(DateTime::MinTicks, DateTimeKind::Unspecified, 0); }
    static constexpr DateTime Max() { return DateTime(DateTime::MaxTicks, DateTimeKind::Unspecified, 0); }
};

inline constexpr DateTime DateTime::MinValue = DateTimeConstants::Min();
inline constexpr DateTime DateTime::MaxValue = DateTimeConstants::Max();

// Days from 0001-01-01 to the given proleptic Gregorian date (no range check).
int64_t DaysFromCivil(int year, int month, int day);

}  // namespace runtime::util
