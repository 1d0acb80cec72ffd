// The type-registry entries of the toolkit: what the start-up composition needs of it.
#pragma once

#include "core/reflection/Registry.h"

namespace OmbrelUI {

// The view manager's two interfaces, the focus events and their stand-in, the two view events, and
// the system builder with its data and system, in this order.
void RegisterUIToolkitTypes(core::reflection::Registry& registry);

}  // namespace OmbrelUI
