// The class-table entries of the level's board effects and power cats.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace leveleffects {

// Describes every effect and cat class, in a fixed order; call after the effect pool's own
// (effects::RegisterEffectComponents) and the toolkit's.
void RegisterLevelPresentationTypes(engine::ComponentRegistry& registry);

}  // namespace leveleffects
