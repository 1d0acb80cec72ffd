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
// the two ports it looks up, and the purchase settings' JSON form.
void RegisterBootGlueTypes(core::reflection::Registry& registry);
// The purchase settings "iap".
void RegisterBootGlueSettings(Vantrel::SettingsRegistry& settings);

}  // namespace Fablewick
