// The registration function of the content_bundles library.
#pragma once

#include "core/reflection/Registry.h"

namespace VantrelModules::Content {

// The bundle interfaces, which builders take by injection, and the two systems with the list and
// downloader builder.
void RegisterContentBundlesTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Content
