// A signed time interval counted in 100-nanosecond ticks, with the rounding rules of the game's date arithmetic.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace runtime::util {

// A value type around one signed tick count, reaching about 10675199 days either way. The
// constructors from parts and the From* factories that take a double throw when out of range; the
// operators work on the raw count without a check, so callers must keep results within int64_t.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    // Explicit, so that a bare number never turns into a span unnoticed: TimeSpan(5) is five
    // ticks, not five seconds.
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    // The number of arguments decides what the first one means: (1, 2, 3) is 1 h 2 min 3 s, while
    // (1, 2, 3, 4) is 1 day 2 h 3 min 4 s.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    // The From* factories round to the nearest millisecond (halves away from zero),
    // as the date arithmetic the stored times were written with did.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    // Keeps the exact count, where FromMilliseconds(0.4) would round to zero.
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    constexpr int64_t Ticks() const { return ticks_; }
    // Components truncate toward zero and carry the sign of the span.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    // The remainder takes the sign of the ticks, so -90 minutes gives Hours() -1 and Minutes()
    // -30.
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

    // The Total* methods express the whole span in one unit: 90 minutes is TotalHours() 1.5.
    // Counts beyond 2^53 ticks, about 28 years, may lose their last ticks in the double.
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // INT64_MIN has no positive counterpart, so neither this nor the unary minus may be used on
    // MinValue.
    constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr TimeSpan& operator+=(TimeSpan other) { ticks_ += other.ticks_; return *this; }
    constexpr TimeSpan& operator-=(TimeSpan other) { ticks_ -= other.ticks_; return *this; }
    // Compares ticks_, the only data member; defaulting it also supplies ==.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", the constant form.
    std::string ToString() const;

    // Only declared here, because the class is still incomplete inside its own body; the constexpr
    // definitions follow it.
    static const TimeSpan Zero;
    static const TimeSpan MaxValue;
    static const TimeSpan MinValue;

private:
    int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};

}  // namespace runtime::util
