// Binds a view's template buttons to its receivers, and its receivers to its handlers, from one
// table per view: (button path under the owner, receiver name, handler).
#pragma once

#include "engine/scene/Component.h"
#include "game/screens/widgets/views/TemplateParts.h"

#include <span>

namespace devtools {

template <class T>
struct ButtonBinding {
    const char* button;
    const char* receiver;
    void (T::*handler)();
};

// A button the template wired already keeps its receiver.
template <class T>
void BindButtons(T& owner, std::span<const ButtonBinding<T>> bindings) {
    for (const ButtonBinding<T>& binding : bindings)
        widgets::template_parts::Bind(owner, binding.button, owner.gameObject(), binding.receiver);
}

}  // namespace devtools
