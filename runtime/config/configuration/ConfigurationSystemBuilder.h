// Builds the configuration system: stored copy, default document, repository, getters and the crash check.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/config/configuration/ConfigurationUpdateController.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "services/device/info/SystemInfo.h"

namespace VantrelModules::Configuration {

// What other modules receive: the getter factory, the repository under two names, the update controller.
struct ConfigurationSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Configuration.ConfigurationSystem";
    // Lists the fields by name for reflection; a field added to the struct but not here would be
    // absent from this description.
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<ConfigurationSystem>()
            .Implements<Foundation::ISystem>()
            .Field("configurationGetterFactory", &ConfigurationSystem::configurationGetterFactory)
            .Field("configurationManager", &ConfigurationSystem::configurationManager)
            .Field("configurationRepository", &ConfigurationSystem::configurationRepository)
            .Field("configurationUpdateController", &ConfigurationSystem::configurationUpdateController);
    }

    // Made over the same repository object that the next two fields point to.
    std::shared_ptr<IConfigurationGetterFactory> configurationGetterFactory;
    // The widest view of the repository: it includes Set, so a holder of this pointer can replace
    // the configuration as well as read it.
    std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configurationManager;
    // The same object as configurationManager, narrowed to the version and the update event.
    std::shared_ptr<IConfigurationRepository> configurationRepository;
    // Entry point for downloads and resets; an accepted download and a reset both load into the
    // repository above and so raise its update event.
    std::shared_ptr<IConfigurationUpdateController> configurationUpdateController;
};

// Keeps two services from construction until Build, which uses the system info to match the stored
// copy against the running version code and passes the life cycle events to the detector. Each
// Build call makes a fresh set of objects, though over the same stored keys.
class ConfigurationSystemBuilder : public Foundation::SystemBuilderFor<ConfigurationSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Configuration.ConfigurationSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    ConfigurationSystemBuilder(std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                               std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents);
    // Loads the configuration at once; the section classes are those registered when it runs.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
};

}  // namespace VantrelModules::Configuration
