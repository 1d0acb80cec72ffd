// Registration of the toolkit's components and their template fields with the engine's class table.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace OmbrelUI {

// Elements, widgets, layouts, quads, UI cameras, sprites, labels, modifiers, animators and nested-template
// hosts, under their class names.
void RegisterUIToolkitComponents(engine::ComponentRegistry& registry);

}  // namespace OmbrelUI
