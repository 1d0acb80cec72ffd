// The engine's class table of component factories.
#include "engine/ComponentRegistry.h"

#include "engine/Component.h"

namespace engine {

// Stores factories in a map ordered by class name and runs the stored one at each Create.
void ComponentRegistry::Register(std::string className, Factory factory) {
    classes_[std::move(className)].factory = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view className) const { return classes_.find(className) != classes_.end(); }

std::shared_ptr<Component> ComponentRegistry::Create(std::string_view className) const {
    auto it = classes_.find(className);
    // A name registered with an empty factory gives null here although Has reports true; calling
    // it would throw std::bad_function_call.
    if (it == classes_.end() || !it->second.factory) return nullptr;
    return it->second.factory();
}

std::vector<std::string> ComponentRegistry::classNames() const {
    std::vector<std::string> names;
    for (auto& [name, entry] : classes_) names.push_back(name);
    return names;
}

}  // namespace engine
