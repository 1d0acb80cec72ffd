// Builds the configuration system.
#include "runtime/config/configuration/ConfigurationSystemBuilder.h"

#include "runtime/config/configuration/ConfigurationRepository.h"
#include "runtime/config/configuration/ProblematicConfigurationDetector.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::Configuration {

// Wires the configuration system together and loads it before handing it out. Build makes the
// signed stores, the repository, the section factory and the locator, joins them in an update
// controller, runs the first load and then the detector, and finally publishes the shared pieces
// in a ConfigurationSystem. The repository is one object seen through several interfaces, so what
// the controller writes is what readers of the system see.
ConfigurationSystemBuilder::ConfigurationSystemBuilder(
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : systemInfo(std::move(systemInfo)), applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)) {}

std::shared_ptr<Foundation::ISystem> ConfigurationSystemBuilder::Build() {
    using VantrelPrefs::SignedPrefString;
    // Two entries share one namespace: the table's text and the version code it was stored under.
    // PersistentConfiguration needs both to accept the copy.
    auto storedRawConfiguration = std::make_shared<SignedPrefString>(PersistentConfiguration::DOMAIN_NAMESPACE,
                                                                     PersistentConfiguration::CONFIGURATION_KEY);
    auto storedBundleVersion = std::make_shared<VantrelPrefs::LocalStorageJSONObject<LastStoredBundleVersion>>(
        std::make_shared<SignedPrefString>(PersistentConfiguration::DOMAIN_NAMESPACE,
                                           PersistentConfiguration::BUNDLE_VERSION_KEY));
    auto persistentConfiguration =
        std::make_shared<PersistentConfiguration>(storedRawConfiguration, storedBundleVersion, systemInfo);

    auto defaultConfigurationGetter = std::make_shared<DefaultConfigurationRuntimeGetter>();
    auto repository = std::make_shared<ConfigurationRepository>();
    auto getterFactory = std::make_shared<ConfigurationGetterFactory>(repository);

    // A local is enough here: the factory takes its table in the constructor and keeps no
    // reference to the collector.
    ConfigurationTypesCollector collector;
    auto factory = std::make_shared<ConfigurationFactory>(collector);

    auto locator = std::make_shared<ConfigurationLocator>(persistentConfiguration, defaultConfigurationGetter);
    auto updateController =
        std::make_shared<ConfigurationUpdateController>(repository, factory, locator, persistentConfiguration);

    // The first load runs before the detector and before the system is returned, so receivers
    // start with a filled repository instead of one whose look-ups all come back empty.
    updateController->UpdateRepository();

    Recovery::ProblematicConfigurationDetector detector(updateController, applicationLifeCycleEvents);
    detector.Execute();

    auto system = std::make_shared<ConfigurationSystem>();
    system->configurationGetterFactory = getterFactory;
    system->configurationManager = repository;
    system->configurationRepository = repository;
    system->configurationUpdateController = updateController;
    return system;
}

void ConfigurationSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<ConfigurationSystemBuilder>(registry)
        .Constructor<std::shared_ptr<SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>();
}

}  // namespace VantrelModules::Configuration
