// Storage and look-up of the injection configuration.
#include "core/bootstrap/ConfigurationRepository.h"

namespace VantrelModules::Bootstrapping::Configuration {

void ConfigurationRepository::AddValueConfiguration(ValueConfiguration configuration) {
    valueConfigurations.push_back(std::move(configuration));
}

void ConfigurationRepository::AddImplementationConfiguration(ImplementationConfiguration configuration) {
    implementationConfigurations.push_back(configuration);
}

std::vector<const ValueConfiguration*> ConfigurationRepository::GetValueConfigurations(TypeRef composer,
                                                                                        TypeRef type) const {
    std::vector<const ValueConfiguration*> found;
    for (const auto& configuration : valueConfigurations) {
        if (configuration.ComposerType == composer && configuration.Type == type) found.push_back(&configuration);
    }
    return found;
}

std::vector<const ImplementationConfiguration*> ConfigurationRepository::GetImplementationConfigurations(
    TypeRef composer, TypeRef abstraction) const {
    std::vector<const ImplementationConfiguration*> found;
    for (const auto& configuration : implementationConfigurations) {
        if (configuration.ComposerType == composer && configuration.Abstraction == abstraction) {
            found.push_back(&configuration);
        }
    }
    return found;
}

} // namespace VantrelModules::Bootstrapping::Configuration
