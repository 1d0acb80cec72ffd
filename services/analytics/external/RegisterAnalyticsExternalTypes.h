// The registration function of the analytics_external library.
#pragma once

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Analytics {

void RegisterAnalyticsExternalTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Analytics
