// UIViewTypeNames: the namespace-qualified class names under which the settings' view table knows view classes, and the registration of view classes for templates.
#pragma once

#include "engine/scene/ComponentRegistry.h"

#include <string>
#include <typeindex>
#include <typeinfo>

namespace OmbrelUI {

// A class that was not registered goes by its C++ name with "::" written as ".".
struct UIViewTypeNames {
    static void Register(std::type_index type, std::string fullTypeName);
    static std::string FullTypeName(std::type_index type);
    // Forgets every registration (between tests).
    static void Reset();
};

// The template fields every view carries ("useFixedWidth", "poolingAmount", "backgroundColor",
// "overrideLayerAnimation" as a resource path, ...), for the class `className`.
void RegisterUIViewFields(engine::ComponentRegistry& registry, const std::string& className);

// Registers a view class for templates under `className`, with the view fields, and names it
// `fullTypeName` for the settings' view table (the class name when empty).
template <class T>
void RegisterView(engine::ComponentRegistry& registry, const std::string& className, const std::string& fullTypeName = {}) {
    registry.Register<T>(className);
    RegisterUIViewFields(registry, className);
    UIViewTypeNames::Register(typeid(T), fullTypeName.empty() ? className : fullTypeName);
}

}  // namespace OmbrelUI
