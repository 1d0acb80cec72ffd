// The registration function of the runtime_config library.
#include "runtime/config/RegisterRuntimeConfigTypes.h"

#include "runtime/config/configuration/ConfigurationRepository.h"
#include "runtime/config/configuration/ConfigurationSystemBuilder.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/config/identity/InstallTime.h"
#include "runtime/config/identity/PersonalDataSystemBuilder.h"
#include "runtime/config/timers/TimeTrackingSystemBuilder.h"

namespace VantrelModules::Configuration {

// Fills the registry by hand, one group per system: first the interfaces, then the classes that
// describe themselves, ending with the system and its builder. Nothing here is discovered
// automatically, so a type added to a group needs its own line.
void RegisterRuntimeConfigTypes(core::reflection::Registry& registry) {
    registry.Interface<IConfigurationRepository>();
    registry.Interface<IConfigurationRepositoryGetter>();
    registry.Interface<IConfigurationRepositorySetter>();
    // This one is registered through its own Describe, unlike the interfaces around it, which are
    // passed to Interface directly.
    PuzzleGames::Configuration::IConfigurationManager::Describe(registry);
    registry.Interface<IConfigurationGetterFactory>();
    registry.Interface<IConfigurationUpdateController>();
    ConfigurationRepository::Describe(registry);
    // Describe also records that the class implements IConfigurationGetterFactory, tying it to the
    // interface registered above.
    ConfigurationGetterFactory::Describe(registry);
    ConfigurationUpdateController::Describe(registry);
    ConfigurationSystem::Describe(registry);
    ConfigurationSystemBuilder::Describe(registry);

    // Timers: one interface, then the tracker, its system and its builder. Install time and
    // install id below repeat this pattern.
    registry.Interface<TimeTracking::ITimeTracker>();
    TimeTracking::TimeTracker::Describe(registry);
    TimeTracking::TimeTrackingSystem::Describe(registry);
    TimeTracking::TimeTrackingSystemBuilder::Describe(registry);

    registry.Interface<InstallTimeTracking::IInstallTime>();
    InstallTimeTracking::InstallTime::Describe(registry);
    InstallTimeTracking::InstallTimeTrackingSystem::Describe(registry);
    InstallTimeTracking::InstallTimeTrackingSystemBuilder::Describe(registry);

    registry.Interface<InstallIdentification::IInstallId>();
    InstallIdentification::InstallId::Describe(registry);
    InstallIdentification::InstallIdSystem::Describe(registry);
    InstallIdentification::InstallIdSystemBuilder::Describe(registry);

    // Of these three interfaces only the consent gate has a like-named class registered here, next
    // to the system and builder.
    registry.Interface<Privacy::IPersonalProperties>();
    registry.Interface<Privacy::IPersonalDataAnalytics>();
    registry.Interface<Privacy::IPersonalDataConsentGate>();
    Privacy::PersonalDataConsentGate::Describe(registry);
    Privacy::PersonalDataSystem::Describe(registry);
    Privacy::PersonalDataSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Configuration
