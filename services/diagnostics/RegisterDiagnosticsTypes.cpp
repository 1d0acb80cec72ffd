/*
 * Enters the diagnostics types into the reflection registry, the tier group first and the
 * request-statistics group after it. Classes describe themselves through their own Describe, while
 * the two interfaces are entered directly from here. One of those interfaces is shared with
 * another library, so it is looked up first, and it is settled before the builder whose
 * constructor names it is described.
 */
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
    // The builder's constructor names the request queue's events interface; the queue's library
    // registers it too, and whichever runs first does so for both.
    const core::reflection::TypeInfo* requestEvents = registry.Find(typeid(VantrelRequest::IRequestEvents));
    // Finding an entry is not enough: it can exist without being registered yet, and then it still
    // has to be registered here.
    if (!requestEvents || !requestEvents->registered) registry.Interface<VantrelRequest::IRequestEvents>(kRequestEventsName);
    Requests::VantrelRequestDiagnosticsSystem::Describe(registry);
    Requests::VantrelRequestDiagnosticsSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Diagnostics
