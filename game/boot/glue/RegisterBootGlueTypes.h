// The type-registry and settings entries of the game's glue objects.
#pragma once

namespace core::reflection {
class Registry;
}
namespace Vantrel {
class SettingsRegistry;
}

namespace Fablewick {

// The main-levels adaptor with its system and interface, the camera fade, the puzzle-game object,
// the ports the glue looks up, the purchase settings' JSON form, the sections the glue reads, the
// providers for the modules with their builders, and the player defaults.
void RegisterBootGlueTypes(core::reflection::Registry& registry);
// The purchase settings "iap", the game statistics "gs" and the inventory's "in".
void RegisterBootGlueSettings(Vantrel::SettingsRegistry& settings);

}  // namespace Fablewick
