// LiveProfilerUtils: the memory readings that the live profiler and the performance overlay share.
#pragma once

namespace VantrelModules::LiveProfiling {

class LiveProfilerUtils {
public:
    // The managed heap's total size (no collection forced), in KB.
    static int GetManagedMemoryUsageKB();
    // The engine's total allocated memory, in KB.
    static int GetApplicationMemoryUsageKB();
    // The same as GetManagedMemoryUsageKB.
    static int GetMemoryUsageKB() { return GetManagedMemoryUsageKB(); }
};

}  // namespace VantrelModules::LiveProfiling
