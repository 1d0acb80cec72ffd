// The engine's class-table entries of the small views and behaviours, so templates can name them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Fablewick {

void RegisterBootViewsComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick
