#include "services/diagnostics/profiling/live/LiveProfilerUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/device/RuntimeStatistics.h"

namespace VantrelModules::LiveProfiling {

namespace {
int Kilobytes(std::int64_t bytes) {
    return static_cast<int>(std::clamp<std::int64_t>(bytes / 1024, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int LiveProfilerUtils::GetManagedMemoryUsageKB() { return Kilobytes(engine::RuntimeStatistics::managedHeapSize()); }
int LiveProfilerUtils::GetApplicationMemoryUsageKB() { return Kilobytes(engine::RuntimeStatistics::totalAllocatedMemory()); }

}  // namespace VantrelModules::LiveProfiling
