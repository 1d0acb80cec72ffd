// Fills the type registry with every library's classes, bottom layer first, as start-up does.
#pragma once

namespace core::reflection {
class Registry;
}

namespace Fablewick {

// Calls each library's registration function once, in the order of the layers; the boot's own
// classes come last. Throws core::reflection::DuplicateRegistration on a registry filled already.
void RegisterGameTypes(core::reflection::Registry& registry);

}  // namespace Fablewick
