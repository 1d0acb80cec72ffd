// The registration function of the web_api library.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::VantrelCloud {

// After RegisterWebRequestTypes: the runner's interface is registered there.
void RegisterWebApiTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::VantrelCloud
