// Typed lookups on created objects and assets: the first component of an object that implements
// an interface, or the asset itself when it is not a scene object. The asset models that modules
// create their views through rely on it.
#pragma once

#include "engine/scene/GameObject.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace VantrelModules::Content::Assets {

class TypeQuery {
public:
    // The type's name as written in code ("VantrelModules::UserSupport::IAlertView").
    static std::string FullName(const std::type_info& type);
    template <class T> static std::string FullName() { return FullName(typeid(T)); }

    // Neither abstract nor an interface.
    template <class T> static constexpr bool IsTypeConcrete() { return !std::is_abstract_v<T>; }

    // The first component, in the object's order, that is a T; std::runtime_error naming T when
    // none is.
    template <class T>
    static T& FindImplementationOfTypeOnTemplate(const engine::GameObject& object) {
        for (const auto& component : object.components()) {
            if (component->IsDestroyed()) continue;
            if (auto* found = dynamic_cast<T*>(component.get())) return *found;
        }
        throw std::runtime_error("No component of the template implements interface " + FullName<T>());
    }

    // A scene object's implementing component; any other asset when it is a T itself;
    // std::runtime_error "Asset does not implement interface " + T's name otherwise.
    template <class T, class A>
    static T& FindImplementationOfTypeOnAsset(A& asset) {
        if constexpr (std::is_base_of_v<engine::GameObject, A>) {
            return FindImplementationOfTypeOnTemplate<T>(asset);
        } else {
            static_assert(std::is_polymorphic_v<A>, "an asset is asked for an interface through its dynamic type");
            if (const auto* object = dynamic_cast<const engine::GameObject*>(&asset)) return FindImplementationOfTypeOnTemplate<T>(*object);
            if (auto* itself = dynamic_cast<T*>(&asset)) return *itself;
            throw std::runtime_error("Asset does not implement interface " + FullName<T>());
        }
    }
};

}  // namespace VantrelModules::Content::Assets
