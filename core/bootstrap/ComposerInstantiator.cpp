// Construction of composers with resolved arguments.
#include "core/bootstrap/ComposerInstantiator.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::Bootstrapping {

using core::reflection::Value;

const core::reflection::ConstructorInfo& ComposerInstantiator::GetConstructor(TypeRef type) {
    auto constructors = type->PublicConstructors();
    if (constructors.size() > 1) throw std::runtime_error("Composers can not have more than 1 constructor");
    if (constructors.empty()) throw std::runtime_error("Composers must have a constructor: " + type->fullName);
    return *constructors.front();
}

Value ComposerInstantiator::CreateInstance(TypeRef type) {
    const auto& constructor = GetConstructor(type);
    std::vector<Value> arguments = mapper_->GetDependencies(constructor, type);
    if (std::any_of(arguments.begin(), arguments.end(), [](const Value& v) { return v.IsNull(); })) return Value();
    Value instance = constructor.Invoke(arguments);
    entities_->AddToBuildOrder(type);
    return instance;
}

} // namespace VantrelModules::Bootstrapping
