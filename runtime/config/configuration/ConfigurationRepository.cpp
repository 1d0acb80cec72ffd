// The current configuration and its update event.
#include "runtime/config/configuration/ConfigurationRepository.h"

namespace VantrelModules::Configuration {

// Holds the current version and type map and answers section look-ups from that map; before the
// first Set, or for a null class, the answer is an empty Value.
core::reflection::Value ConfigurationRepository::GetConfig(const core::reflection::TypeInfo* sectionClass) {
    if (!typeMap || !sectionClass) return {};
    return typeMap->Get(sectionClass);
}

void ConfigurationRepository::Set(ConfigurationVersion version, std::shared_ptr<IConfigurationTypeMap> map) {
    configurationVersion = version;
    typeMap = std::move(map);
    // Raised last, so a handler that calls GetVersion or GetConfig already sees the new version
    // and map.
    configurationUpdated.Invoke();
}

void ConfigurationRepository::Describe(core::reflection::Registry& registry) {
    using PuzzleGames::Configuration::IConfigurationManager;
    registry.Class<ConfigurationRepository>()
        .Implements<IConfigurationManager, IConfigurationRepository, IConfigurationRepositoryGetter, IConfigurationRepositorySetter>()
        .Constructor<>();
}

}  // namespace VantrelModules::Configuration
