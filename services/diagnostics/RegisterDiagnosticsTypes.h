// The registration function of the diagnostics library.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::Diagnostics {

// The tier module's section, event, system and builder, then the request statistics' section,
// event, system and builder. Needs the analytics events' registration first (requestExecution
// derives from BasicEvent).
void RegisterDiagnosticsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Diagnostics
