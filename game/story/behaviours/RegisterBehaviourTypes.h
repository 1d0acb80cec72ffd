// The skeleton-driven and effect behaviours in the engine's class table, so templates carry them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace story {

void RegisterBehaviourComponents(engine::ComponentRegistry& registry);

}  // namespace story
