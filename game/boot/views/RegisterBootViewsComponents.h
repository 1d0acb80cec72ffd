// The engine's class-table entries of the small views and behaviours, so templates can name them.
#pragma once

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}

namespace Fablewick {

void RegisterBootViewsComponents(engine::ComponentRegistry& registry);
// The type-registry entries of what the boot hands the composition from here.
void RegisterBootViewsTypes(core::reflection::Registry& registry);

}  // namespace Fablewick
