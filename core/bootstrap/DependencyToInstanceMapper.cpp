// Parameter resolution for composer constructors.
#include "core/bootstrap/DependencyToInstanceMapper.h"

#include <stdexcept>

namespace VantrelModules::Bootstrapping {

using core::reflection::Value;

namespace {
// A null reference counts as nothing: it can never satisfy a parameter.
Value Usable(const Value& value) { return value.IsNull() ? Value() : value; }
} // namespace

DependencyToInstanceMapper::DependencyToInstanceMapper(
    std::shared_ptr<ComposerEntitiesRepository> entities,
    std::shared_ptr<Configuration::IConfigurationRepository> configuration, ParameterIndex parameterIndex)
    : entities_(std::move(entities)), configuration_(std::move(configuration)), parameterIndex_(parameterIndex) {}

std::vector<Value> DependencyToInstanceMapper::GetDependencies(const core::reflection::ConstructorInfo& constructor,
                                                               TypeRef composerType) const {
    std::vector<Value> arguments;
    arguments.reserve(constructor.parameterTypes.size());
    for (std::size_t i = 0; i < constructor.parameterTypes.size(); ++i) {
        arguments.push_back(GetInstanceForParameter(constructor.parameterTypes, i, composerType));
    }
    return arguments;
}

Value DependencyToInstanceMapper::GetInstanceForParameter(std::span<const TypeRef> parameterTypes,
                                                          std::size_t position, TypeRef composerType) const {
    TypeRef type = parameterTypes[position];
    std::size_t occurrence = parameterIndex_.GetIndexForParameterOfType(parameterTypes, position);

    auto values = configuration_->GetValueConfigurations(composerType, type);
    if (values.size() > occurrence && !values[occurrence]->Value.IsNull()) return values[occurrence]->Value;

    auto implementations = configuration_->GetImplementationConfigurations(composerType, type);
    if (implementations.size() > occurrence) return GetConfiguredType(implementations[occurrence]->Implementation);

    if (const Value* exact = entities_->GetBuildResult(type)) return Usable(*exact);
    if (type->IsInterface()) return GetImplementorFromAbstraction(type, composerType);
    return Value();
}

Value DependencyToInstanceMapper::GetConfiguredType(TypeRef implementation) const {
    if (const Value* exact = entities_->GetBuildResult(implementation)) return Usable(*exact);
    for (const auto& [key, value] : *entities_->GetAllBuildResults()) {
        if (!value.IsNull() && value.Type() == implementation) return value;
    }
    return Value();
}

Value DependencyToInstanceMapper::GetImplementorFromAbstraction(TypeRef abstraction, TypeRef composerType) const {
    auto candidates = entities_->GetBuildResultsAssignableFrom(abstraction);
    if (candidates.size() > 1) {
        throw std::runtime_error("Found more than one build result implementing from type " + abstraction->fullName +
                                 " for usage as parameter for a " + composerType->fullName +
                                 ". Use InjectionConfiguration to specify the type to use.");
    }
    return candidates.empty() ? Value() : Usable(candidates.front());
}

} // namespace VantrelModules::Bootstrapping
