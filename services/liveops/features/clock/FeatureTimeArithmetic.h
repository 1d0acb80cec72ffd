// Feature times are 32-bit seconds that wrap where the clock's contract says so, and 64-bit ends
// that must not overflow: the arithmetic both clocks share, free of signed overflow.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "runtime/config/timers/TimeTracker.h"

namespace VantrelModules::FeatureManager::TimeArithmetic {

inline constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The low 32 bits as a signed value (two's complement wrap).
constexpr std::int32_t Wrap32(std::uint64_t bits) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
constexpr std::int32_t Add32(std::int32_t a, std::int32_t b) {
    return Wrap32(static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t Sub32(std::int64_t a, std::int64_t b) {
    return Wrap32(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
// a − b, held at the 64-bit bounds instead of overflowing (an end that is not set minus a
// negative time).
inline std::int64_t SaturatingSub64(std::int64_t a, std::int64_t b) {
    std::int64_t result;
    if (!__builtin_sub_overflow(a, b, &result)) return result;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// The seconds passed on a named timer, as a 32-bit count; 0 without the timer.
inline std::int32_t PassedOn(TimeTracking::ITimeTracker& tracker, const char* key) {
    std::shared_ptr<TimeTracking::ITimer> timer = tracker.GetTimer(key);
    if (!timer) return 0;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(timer->GetTimePassedInSeconds(), 0, kInt32Max));
}

}  // namespace VantrelModules::FeatureManager::TimeArithmetic
