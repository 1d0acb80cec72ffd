// The developer tools' classes: the ports and the cheats module in the type registry (the
// composition builds the cheats module), the views and behaviours in the engine's component table.
#pragma once

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}

namespace devtools {

void RegisterDeveloperViewsTypes(core::reflection::Registry& registry);
// The views under the type names of the settings' view table.
void RegisterDeveloperViewsComponents(engine::ComponentRegistry& registry);

}  // namespace devtools
