// The default tick source of the stopwatch.
#include "core/di/diagnostics/Stopwatch.h"

#include <chrono>

namespace VantrelModules::DI {

std::int64_t Stopwatch::MonotonicTicks() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace VantrelModules::DI
