// The registration function of the content_bundles library.
#pragma once

#include "core/reflection/Registry.h"

namespace VantrelModules::Content {

// The bundle manager's interface, which builders take by injection.
void RegisterContentBundlesTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Content
