// SharedComponent: a shared handle to a component, for the services that the composition offers by shared_ptr.
#pragma once

#include "engine/scene/GameObject.h"

#include <memory>

namespace OmbrelUI {

// Shares the ownership that the component's object holds, so the memory outlives the object while
// handles remain; a destroyed component still reads as destroyed through it. None for none, or for
// a component its object does not hold.
template <class T>
std::shared_ptr<T> SharedComponent(T* component) {
    if (!component || !component->gameObject()) return nullptr;
    for (const std::shared_ptr<engine::Component>& held : component->gameObject()->components())
        if (held.get() == static_cast<engine::Component*>(component)) return std::shared_ptr<T>(held, component);
    return nullptr;
}

}  // namespace OmbrelUI
