// The boot library's own registrations.
#pragma once

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}

namespace Fablewick {

// The boot's classes in the type registry (the boot-result event, the consent popup, the flow
// factory's builder and its system).
void RegisterBootTypes(core::reflection::Registry& registry);
// The boot behaviour, under "Boot", for the first scene's template.
void RegisterBootComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick
