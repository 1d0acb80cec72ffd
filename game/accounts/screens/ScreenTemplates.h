// Views made anew from their templates under data/Templates/, for the account notices and the
// account popup.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace Fablewick::PlatformAuthenticationViews {

// The first component of a new copy of the template that implements T; null, with the error logged
// and no copy left behind, when the template is missing or has none.
template <class T>
T* InstantiateFromTemplate(std::string_view templateName, std::string_view interfaceName) {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(templateName);
    if (!instance) return nullptr;
    for (const std::shared_ptr<engine::Component>& component : instance->components())
        if (T* found = dynamic_cast<T*>(component.get())) return found;
    engine::Debug::LogError("The template \"" + std::string(templateName) + "\" has no component implementing " + std::string(interfaceName));
    engine.DestroyImmediate(instance);
    return nullptr;
}

}  // namespace Fablewick::PlatformAuthenticationViews
