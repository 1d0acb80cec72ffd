// The registration functions of the game_widgets library.
#pragma once

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}

namespace widgets {

// The UI set-up and common curves assets, with the JSON forms of their curves and sounds; call
// after the runtime's registrations.
void RegisterGameWidgetsTypes(core::reflection::Registry& registry);
// The buttons, view animators, frames, tooltip, safe-area placements, reward target, coin widgets
// and the currency overlay (as a view, with the view fields), the life-cycle broadcaster and the idle
// animations, under their class names; call after the toolkit's components.
void RegisterGameWidgetsComponents(engine::ComponentRegistry& registry);

}  // namespace widgets
