/*
 * Adds Identifiable, the framework's own component class, to the registry it is given.
 */
#include "core/ecs/world/RegisterEcsComponents.h"

#include "core/ecs/world/ComponentRegistry.h"
#include "core/ecs/world/Identifiable.h"

namespace ECS {

void RegisterEcsComponents(ComponentRegistry& registry) { registry.Register<Identifiable>(); }

} // namespace ECS
