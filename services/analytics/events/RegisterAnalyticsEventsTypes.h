// The registration function of the analytics_events library.
#pragma once

#include "core/reflection/Registry.h"

namespace VantrelModules::Analytics {

// The analytics interface, the event base and the recording analytics, in this order.
void RegisterAnalyticsEventsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Analytics
