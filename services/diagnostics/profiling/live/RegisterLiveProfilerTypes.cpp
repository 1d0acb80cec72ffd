#include "services/diagnostics/profiling/live/RegisterLiveProfilerTypes.h"

#include "services/diagnostics/profiling/live/LiveProfilerAnalytics.h"
#include "services/diagnostics/profiling/live/LiveProfilerEnabler.h"

namespace VantrelModules::LiveProfiling {

void RegisterLiveProfilerTypes(core::reflection::Registry& registry) {
    LiveProfilerConfig::Describe(registry);
    LiveProfilerSampleEvent::Describe(registry);
    DeviceCapabilitiesEvent::Describe(registry);
}

}  // namespace VantrelModules::LiveProfiling
