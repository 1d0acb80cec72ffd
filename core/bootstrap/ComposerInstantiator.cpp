// Construction of composers with resolved arguments.
#include "core/bootstrap/ComposerInstantiator.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::Bootstrapping {

using core::reflection::Value;

const core::reflection::ConstructorInfo& ComposerInstantiator::GetConstructor(TypeRef type) {
    const core::reflection::ConstructorInfo* found = nullptr;
    for (const auto& constructor : type->constructors) {
        if (constructor.visibility != core::reflection::Visibility::Public) continue;
        if (found) throw std::runtime_error("Composers can not have more than 1 constructor");
        found = &constructor;
    }
    if (!found) throw std::runtime_error("Composers must have a constructor: " + type->fullName);
    return *found;
}

Value ComposerInstantiator::CreateInstance(TypeRef type) {
    const auto& constructor = GetConstructor(type);
    // Taken out while in use, in case a composer's constructor composes again.
    std::vector<Value> arguments = std::move(arguments_);
    mapper_->FillDependencies(constructor, type, arguments);
    Value instance;
    if (std::none_of(arguments.begin(), arguments.end(), [](const Value& v) { return v.IsNull(); })) {
        instance = constructor.Invoke(arguments);
        entities_->AddToBuildOrder(type);
    }
    arguments.clear();
    arguments_ = std::move(arguments);
    return instance;
}

} // namespace VantrelModules::Bootstrapping
