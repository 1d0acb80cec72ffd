// The registration function of the analytics_events library.
#pragma once

#include "core/reflection/Registry.h"

namespace VantrelModules::Analytics {

// The analytics interface, the context provider and the external analytics interface, the event
// root and base, the recording analytics, the client error and the module's own events, in this order.
void RegisterAnalyticsEventsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Analytics
