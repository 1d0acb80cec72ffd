// Loads the configuration into the repository.
#include "runtime/config/configuration/ConfigurationUpdateController.h"

#include "core/logging/Log.h"
#include "runtime/config/configuration/ConfigurationLogCategory.h"

namespace VantrelModules::Configuration {

// Moves a configuration document into the repository. The update without arguments asks the
// locator which document to use, the other one stores and loads a fresh download, and a reset
// drops the stored copy and goes through the locator again. All three meet in Load, which hands
// the section map and the version over in a single Set.
ConfigurationUpdateController::ConfigurationUpdateController(std::shared_ptr<IConfigurationRepositorySetter> repository,
                                                             std::shared_ptr<IConfigurationFactory> factory,
                                                             std::shared_ptr<IConfigurationLocator> locator,
                                                             std::shared_ptr<IPersistentConfiguration> persistentConfiguration)
    : repository(std::move(repository)),
      factory(std::move(factory)),
      locator(std::move(locator)),
      persistentConfiguration(std::move(persistentConfiguration)) {}

void ConfigurationUpdateController::Load(const IConfigurationData& data) {
    // The map is complete before Set is called, so an exception while building it leaves the
    // repository's current configuration in place.
    std::shared_ptr<IConfigurationTypeMap> map = factory->GenerateInstances(data);
    repository->Set(data.GetConfigurationVersion(), std::move(map));
}

void ConfigurationUpdateController::UpdateRepository() {
    std::shared_ptr<IConfigurationData> data = locator->GetConfigurationData();
    Load(*data);
}

void ConfigurationUpdateController::UpdateRepository(const JSON::HashtablePtr& rawConfiguration) {
    if (!rawConfiguration) {
        VantrelLogging::Log::Warning(Logging::LogCategory::Instance,
                                     [] { return std::string("Ignoring an empty configuration download"); });
        return;
    }
    persistentConfiguration->Save(rawConfiguration);
    Load(ConfigurationData(rawConfiguration));
}

void ConfigurationUpdateController::ResetRepository() {
    // The copy must go first: the locator would otherwise pick it again if it were still usable,
    // and the default would not be loaded.
    persistentConfiguration->Reset();
    UpdateRepository();
}

void ConfigurationUpdateController::Describe(core::reflection::Registry& registry) {
    registry.Class<ConfigurationUpdateController>().Implements<IConfigurationUpdateController>();
}

}  // namespace VantrelModules::Configuration
