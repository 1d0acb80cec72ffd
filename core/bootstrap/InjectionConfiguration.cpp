// The fluent injection configuration and its checks.
#include "core/bootstrap/InjectionConfiguration.h"

#include <stdexcept>

namespace VantrelModules::Bootstrapping::Configuration {

namespace {
bool IsAbstractType(TypeRef type) { return type->IsInterface() || type->isAbstract; }
} // namespace

void Implementor::UseImplementor(TypeRef implementation) {
    if (IsAbstractType(implementation)) {
        throw std::invalid_argument("Type " + implementation->fullName +
                                    " cannot be abstract. Please provide the type of an implementation");
    }
    configuration_.Implementation = implementation;
    repository_->AddImplementationConfiguration(configuration_);
}

void Value::UseValue(std::span<const core::reflection::Value> values) {
    for (const auto& value : values) {
        ValueConfiguration configuration = configuration_.Clone();
        configuration.Value = value;
        repository_->AddValueConfiguration(std::move(configuration));
    }
}

Implementor ComposerResolverConfiguration::GivenAbstraction(TypeRef abstraction) {
    if (!IsAbstractType(abstraction)) {
        throw std::invalid_argument(
            "Type " + abstraction->fullName +
            " is not abstract. Please provide a abstract type or an interface type as an abstraction");
    }
    return Implementor(repository_, ImplementationConfiguration{composerType_, abstraction, nullptr});
}

Value ComposerResolverConfiguration::GivenType(TypeRef type) {
    return Value(repository_, ValueConfiguration{composerType_, type, {}});
}

} // namespace VantrelModules::Bootstrapping::Configuration
