// The band's components in the engine's class table, so templates can carry them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace band {

void RegisterBandComponents(engine::ComponentRegistry& registry);

}  // namespace band
