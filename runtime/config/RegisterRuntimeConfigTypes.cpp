// The registration function of the runtime_config library.
#include "runtime/config/RegisterRuntimeConfigTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "runtime/config/configuration/ConfigurationRepository.h"
#include "runtime/config/configuration/ConfigurationSystemBuilder.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/config/identity/InstallTime.h"
#include "runtime/config/identity/PersonalDataSystemBuilder.h"
#include "runtime/config/timers/TimeTrackingSystemBuilder.h"

namespace VantrelModules::Configuration {

namespace {

namespace Foundation = VantrelModules::Foundation;
using Lifecycle = std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>;

void RegisterTimeTracking(core::reflection::Registry& registry) {
    using namespace TimeTracking;
    registry.Interface<ITimeTracker>("VantrelModules.TimeTracking.ITimeTracker");
    registry.Class<TimeTracker>("VantrelModules.TimeTracking.TimeTracker").Implements<ITimeTracker>();
    registry.Class<TimeTrackingSystem>("VantrelModules.TimeTracking.TimeTrackingSystem")
        .Implements<Foundation::ISystem>()
        .Field("TimeTracker", &TimeTrackingSystem::TimeTracker);
    Foundation::RegisterSystemBuilder<TimeTrackingSystemBuilder>(registry, "VantrelModules.TimeTracking.TimeTrackingSystemBuilder")
        .Constructor<Lifecycle>();
}

void RegisterInstallIdentity(core::reflection::Registry& registry) {
    using namespace InstallTimeTracking;
    using namespace InstallIdentification;
    registry.Interface<IInstallTime>("VantrelModules.InstallTimeTracking.IInstallTime");
    registry.Class<InstallTime>("VantrelModules.InstallTimeTracking.InstallTime").Implements<IInstallTime>();
    registry.Class<InstallTimeTrackingSystem>("VantrelModules.InstallTimeTracking.InstallTimeTrackingSystem")
        .Implements<Foundation::ISystem>()
        .Field("installTime", &InstallTimeTrackingSystem::installTime);
    Foundation::RegisterSystemBuilder<InstallTimeTrackingSystemBuilder>(
        registry, "VantrelModules.InstallTimeTracking.InstallTimeTrackingSystemBuilder")
        .Constructor<>();

    registry.Interface<IInstallId>("VantrelModules.InstallIdentification.IInstallId");
    registry.Class<InstallId>("VantrelModules.InstallIdentification.InstallId").Implements<IInstallId>();
    registry.Class<InstallIdSystem>("VantrelModules.InstallIdentification.InstallIdSystem")
        .Implements<Foundation::ISystem>()
        .Field("installId", &InstallIdSystem::installId);
    Foundation::RegisterSystemBuilder<InstallIdSystemBuilder>(registry, "VantrelModules.InstallIdentification.InstallIdSystemBuilder")
        .Constructor<>();
}

void RegisterPrivacy(core::reflection::Registry& registry) {
    using namespace Privacy;
    registry.Interface<IPersonalProperties>("VantrelModules.Privacy.IPersonalProperties");
    registry.Interface<IPersonalDataAnalytics>("VantrelModules.Privacy.IPersonalDataAnalytics");
    registry.Interface<IPersonalDataConsentGate>("VantrelModules.Privacy.IPersonalDataConsentGate");
    registry.Class<PersonalDataConsentGate>("VantrelModules.Privacy.PersonalDataConsentGate")
        .Implements<IPersonalDataConsentGate>();
    registry.Class<PersonalDataSystem>("VantrelModules.Privacy.PersonalDataSystem")
        .Implements<Foundation::ISystem>()
        .Field("consentGate", &PersonalDataSystem::consentGate);
    Foundation::RegisterSystemBuilder<PersonalDataSystemBuilder>(registry, "VantrelModules.Privacy.PersonalDataSystemBuilder")
        .Constructor<std::shared_ptr<IPersonalProperties>, std::shared_ptr<IPersonalDataAnalytics>, Lifecycle>();
}

}  // namespace

void RegisterRuntimeConfigTypes(core::reflection::Registry& registry) {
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

    RegisterTimeTracking(registry);
    RegisterInstallIdentity(registry);
    RegisterPrivacy(registry);
}

}  // namespace VantrelModules::Configuration
