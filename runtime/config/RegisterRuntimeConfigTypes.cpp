// The registration function of the runtime_config library.
#include "runtime/config/RegisterRuntimeConfigTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "runtime/config/ConfigurationRepository.h"
#include "runtime/config/ConfigurationSystemBuilder.h"

namespace VantrelModules::Configuration {

void RegisterRuntimeConfigTypes(core::reflection::Registry& registry) {
    namespace Foundation = VantrelModules::Foundation;
    using PuzzleGames::Configuration::IConfigurationManager;

    registry.Interface<IConfigurationRepository>("VantrelModules.Configuration.IConfigurationRepository");
    registry.Interface<IConfigurationRepositoryGetter>("VantrelModules.Configuration.IConfigurationRepositoryGetter");
    registry.Interface<IConfigurationRepositorySetter>("VantrelModules.Configuration.IConfigurationRepositorySetter");
    registry.Interface<IConfigurationManager>("VantrelModules.PuzzleGames.Configuration.IConfigurationManager")
        .Implements<IConfigurationRepository, IConfigurationRepositoryGetter, IConfigurationRepositorySetter>();
    registry.Interface<IConfigurationGetterFactory>("VantrelModules.Configuration.IConfigurationGetterFactory");
    registry.Interface<IConfigurationUpdateController>("VantrelModules.Configuration.IConfigurationUpdateController");
    registry.Class<ConfigurationRepository>("VantrelModules.Configuration.ConfigurationRepository")
        .Implements<IConfigurationManager, IConfigurationRepository, IConfigurationRepositoryGetter,
                    IConfigurationRepositorySetter>()
        .Constructor<>();
    registry.Class<ConfigurationGetterFactory>("VantrelModules.Configuration.ConfigurationGetterFactory")
        .Implements<IConfigurationGetterFactory>();
    registry.Class<ConfigurationUpdateController>("VantrelModules.Configuration.ConfigurationUpdateController")
        .Implements<IConfigurationUpdateController>();

    registry.Class<ConfigurationSystem>("VantrelModules.Configuration.ConfigurationSystem")
        .Implements<Foundation::ISystem>()
        .Field("configurationGetterFactory", &ConfigurationSystem::configurationGetterFactory)
        .Field("configurationManager", &ConfigurationSystem::configurationManager)
        .Field("configurationRepository", &ConfigurationSystem::configurationRepository)
        .Field("configurationUpdateController", &ConfigurationSystem::configurationUpdateController);
    Foundation::RegisterSystemBuilder<ConfigurationSystemBuilder>(registry,
                                                                  "VantrelModules.Configuration.ConfigurationSystemBuilder")
        .Constructor<std::shared_ptr<SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>();
}

}  // namespace VantrelModules::Configuration
