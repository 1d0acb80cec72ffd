#include "services/diagnostics/RegisterDiagnosticsTypes.h"

#include <typeinfo>

#include "core/reflection/ClassBuilder.h"
#include "services/diagnostics/requests/VantrelRequestDiagnostics.h"
#include "services/diagnostics/tiers/DeviceTier.h"
#include "services/diagnostics/tiers/TieredPerformanceConfig.h"

namespace VantrelModules::Diagnostics {

namespace {
constexpr std::string_view kRequestEventsName = "VantrelModules.VantrelRequest.IRequestEvents";
}  // namespace

void RegisterDiagnosticsTypes(core::reflection::Registry& registry) {
    using namespace TieredPerformance;
    TieredPerformanceConfig::Describe(registry);
    DeviceTierSelectedEvent::Describe(registry);
    registry.Interface<IDeviceTier>();
    TieredPerformanceSystem::Describe(registry);
    TieredPerformanceSystemBuilder::Describe(registry);

    namespace Requests = VantrelRequestDiagnostics;
    Requests::Configuration::Describe(registry);
    Requests::RequestStatistics::Events::RequestExecutionEvent::Describe(registry);
    // The request queue's library does not register its events interface, which the builder's
    // constructor names; whoever registers it first does so for both.
    if (!registry.Find(typeid(VantrelRequest::IRequestEvents))) registry.Interface<VantrelRequest::IRequestEvents>(kRequestEventsName);
    Requests::VantrelRequestDiagnosticsSystem::Describe(registry);
    Requests::VantrelRequestDiagnosticsSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Diagnostics
