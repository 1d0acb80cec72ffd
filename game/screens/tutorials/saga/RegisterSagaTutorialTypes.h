// The saga tutorials' conditions in the type registry.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::ViewTutorials {
void RegisterSagaTutorialTypes(core::reflection::Registry& registry);
}
