// Registers the support cloud side's JSON types and analytics events: the stored backup outcome
// and its status flag, and the three backup events over their base.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::UserSupport {

void RegisterSupportCloudTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::UserSupport
