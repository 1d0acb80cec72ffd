// The registration function of the web_request library.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::VantrelCloud {

// Registers the request core's builder, its set-up record, its system and the eight interfaces
// that system offers to later builders.
void RegisterWebRequestTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::VantrelCloud
