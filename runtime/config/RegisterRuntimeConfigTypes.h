// The registration function of the runtime_config library.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::Configuration {

// Registers the builders of the configuration, timers, install time, install id and personal data,
// their systems and the interfaces those systems offer.
void RegisterRuntimeConfigTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Configuration
