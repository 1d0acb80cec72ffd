#include "services/diagnostics/profiling/live/LiveProfilerSystemBuilder.h"

#include <stdexcept>

#include "services/diagnostics/profiling/live/LiveProfilerHooks.h"

namespace VantrelModules::LiveProfiling {

std::shared_ptr<LiveProfiler> LiveProfilerSystemBuilder::Build(std::shared_ptr<Configuration::IConfigurationRepositoryGetter> configManager,
                                                               std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
                                                               std::shared_ptr<Analytics::IAnalytics> analytics,
                                                               std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo) {
    if (!configManager) throw std::invalid_argument("LiveProfilerSystemBuilder needs the configuration");
    if (!systemInfo) throw std::invalid_argument("LiveProfilerSystemBuilder needs the system info");
    auto configGetter = std::make_shared<PuzzleGames::Configuration::ConfigGetter<LiveProfilerConfig>>(std::move(configManager));
    auto enabler = std::make_shared<LiveProfilerEnabler>(std::move(configGetter), DeviceIdHashCode(systemInfo->GetDeviceId()));
    auto reporter = std::make_shared<LiveProfilerAnalytics>(std::move(analytics));
    auto profiler = std::make_shared<LiveProfiler>(std::move(reporter), std::move(lifeCycleEvents), std::move(systemInfo), std::move(enabler));
    LiveProfilerHooks::LiveProfiler() = profiler;
    return profiler;
}

}  // namespace VantrelModules::LiveProfiling
