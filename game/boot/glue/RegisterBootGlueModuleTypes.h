// The type-registry entries of the small game modules: the dummy fade-to-black feature handler and
// the single-instance builders with their systems.
#pragma once

namespace core::reflection {
class Registry;
}

namespace Fablewick {

void RegisterBootGlueModuleTypes(core::reflection::Registry& registry);

}  // namespace Fablewick
