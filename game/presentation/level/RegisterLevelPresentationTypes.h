// The class-table entries of the level's board effects and power cats.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace leveleffects {

// Describes every effect and cat class, in a fixed order, with the effect library's own
// (effects::RegisterEffectComponents: the boss's templates are skeletons and particles); call
// after the toolkit's.
void RegisterLevelPresentationTypes(engine::ComponentRegistry& registry);

}  // namespace leveleffects
