// The view tutorials' classes in the type registry.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::ViewTutorials {
void RegisterScreenTutorialsTypes(core::reflection::Registry& registry);
}
