// The registration function of the runtime_util library.
#pragma once

#include "core/reflection/fwd.h"

namespace runtime::util {

// Registers the build-support builder, its system and the build properties asset, and the
// resource references; call after the core registrations.
void RegisterRuntimeUtilTypes(core::reflection::Registry& registry);

}  // namespace runtime::util
