// The menus' components, registered by class name in a fixed order.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace menus {

void RegisterScreenMenusComponents(engine::ComponentRegistry& registry);

}  // namespace menus
