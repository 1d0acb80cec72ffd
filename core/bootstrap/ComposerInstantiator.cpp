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
    Attempts once;
    return Attempt(type, once, false);
}

Value ComposerInstantiator::CreateInstance(TypeRef type, Attempts& attempts) {
    if (GivesNothingAtOnce(attempts)) return Value();
    return Attempt(type, attempts, true);
}

Value ComposerInstantiator::Attempt(TypeRef type, Attempts& attempts, bool noteFailure) {
    if (!attempts.constructor) attempts.constructor = &GetConstructor(type);
    const auto& constructor = *attempts.constructor;
    // Taken out while in use, in case a composer's constructor composes again.
    std::vector<Value> arguments = std::move(arguments_);
    mapper_->FillDependencies(constructor, type, arguments);
    const bool missing = std::any_of(arguments.begin(), arguments.end(), [](const Value& v) { return v.IsNull(); });
    Value instance;
    if (!missing) {
        instance = constructor.Invoke(arguments);
        entities_->AddToBuildOrder(type);
    }
    arguments.clear();
    arguments_ = std::move(arguments);
    attempts.failed = missing;
    // Noted at once: nothing was built since the resolution.
    if (missing && noteFailure) mapper_->Note(constructor, type, attempts.reading);
    return instance;
}

} // namespace VantrelModules::Bootstrapping
