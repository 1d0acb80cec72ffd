// Registration of the effect, particle and skeleton component classes with the engine's class table.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace effects {

// Makes the classes of this library (and the engine's particle system) nameable in templates:
// "TimedEffect", "GroupEffect", "ParticleEffect", "ParticleSystem", and the skeleton components.
// Called by start-up (and tests) once per engine, before templates are loaded.
void RegisterEffectComponents(engine::ComponentRegistry& registry);

}  // namespace effects
