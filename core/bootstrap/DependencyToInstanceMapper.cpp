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
    FillDependencies(constructor, composerType, arguments);
    return arguments;
}

void DependencyToInstanceMapper::FillDependencies(const core::reflection::ConstructorInfo& constructor,
                                                  TypeRef composerType, std::vector<Value>& arguments) const {
    arguments.clear();
    arguments.reserve(constructor.parameterTypes.size());
    for (std::size_t i = 0; i < constructor.parameterTypes.size(); ++i) {
        arguments.push_back(GetInstanceForParameter(constructor.parameterTypes, i, composerType));
    }
}

void DependencyToInstanceMapper::Note(const core::reflection::ConstructorInfo& constructor, TypeRef composerType,
                                      Reading& reading) const {
    (void)composerType;
    reading.Clear();
    reading.configurations = configuration_->Count();
    // Configured values and implementations read more than the counts; such a resolution is
    // not noted.
    reading.valid = reading.configurations == 0;
    if (!reading.valid) return;
    BuildResultTable& table = *entities_->GetAllBuildResults();
    reading.table = &table;
    for (TypeRef type : constructor.parameterTypes) reading.Add(table.StandingCounter(type));
}

bool DependencyToInstanceMapper::Unchanged(const Reading& reading) const {
    return reading.valid && configuration_->Count() == reading.configurations && !reading.Moved();
}

std::size_t DependencyToInstanceMapper::Revision() const { return configuration_->Count(); }

Value DependencyToInstanceMapper::GetInstanceForParameter(std::span<const TypeRef> parameterTypes,
                                                          std::size_t position, TypeRef composerType) const {
    TypeRef type = parameterTypes[position];
    std::size_t occurrence = parameterIndex_.GetIndexForParameterOfType(parameterTypes, position);

    if (!configuration_->IsEmpty()) {
        auto values = configuration_->GetValueConfigurations(composerType, type);
        if (values.size() > occurrence && !values[occurrence]->Value.IsNull()) return values[occurrence]->Value;

        auto implementations = configuration_->GetImplementationConfigurations(composerType, type);
        if (implementations.size() > occurrence) return GetConfiguredType(implementations[occurrence]->Implementation);
    }

    // One look-up answers both the exact rule and the single-implementor rule; with nothing
    // that could stand for the type, neither rule gives anything, interface or not.
    const BuildResultTable::Lookup found = entities_->GetAllBuildResults()->LookUp(type);
    if (found.exact) return Usable(*found.exact);
    if (found.standing.count == 0) return Value();
    if (type->IsInterface()) return SingleImplementor(found.standing, type, composerType);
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
    return SingleImplementor(entities_->GetAllBuildResults()->StandingFor(abstraction), abstraction, composerType);
}

// The table's index tells how many results can stand for the abstraction without walking the keys.
Value DependencyToInstanceMapper::SingleImplementor(const BuildResultTable::Standing& candidates, TypeRef abstraction,
                                                    TypeRef composerType) {
    if (candidates.count > 1) {
        throw std::runtime_error("Found more than one build result implementing from type " + abstraction->fullName +
                                 " for usage as parameter for a " + composerType->fullName +
                                 ". Use InjectionConfiguration to specify the type to use.");
    }
    return candidates.first ? Usable(*candidates.first) : Value();
}

} // namespace VantrelModules::Bootstrapping
