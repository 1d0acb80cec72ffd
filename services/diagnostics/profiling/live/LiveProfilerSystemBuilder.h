// LiveProfilerSystemBuilder: makes the live profiler after composition and hands it to the hooks.
#pragma once

#include <memory>

#include "runtime/config/configuration/IConfigurationRepository.h"
#include "services/diagnostics/profiling/live/LiveProfiler.h"

namespace VantrelModules::LiveProfiling {

class LiveProfilerSystemBuilder {
public:
    // The section getter, the device choice (hashed once, now), the enabler, the analytics
    // reporter and the profiler, which reports the device capabilities at once. The profiler is
    // kept by LiveProfilerHooks (replacing any earlier one); the caller need not keep it. Throws
    // std::invalid_argument for a missing argument.
    static std::shared_ptr<LiveProfiler> Build(std::shared_ptr<Configuration::IConfigurationRepositoryGetter> configManager,
                                               std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
                                               std::shared_ptr<Analytics::IAnalytics> analytics,
                                               std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo);
};

}  // namespace VantrelModules::LiveProfiling
