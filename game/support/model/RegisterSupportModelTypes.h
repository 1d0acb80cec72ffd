// Registers the support inbox's records with the type registry, so the JSON serializer reads and
// writes them.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::UserSupport {

void RegisterSupportModelTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::UserSupport
