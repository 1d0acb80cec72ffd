// Assembly of the bootstrapper's collaborators.
#include "core/bootstrap/AutomaticBootstrapperFactory.h"

#include "core/reflection/ConstantsProvider.h"

namespace VantrelModules::Bootstrapping {

// Wires up a complete bootstrapper and hands it back with the repositories it reads. Create shares
// one configuration repository between the injection configuration and the mapper, and one
// composer repository between the caller and Boot, so composers registered there before Boot are
// the ones listed.
BootstrapperObjects AutomaticBootstrapperFactory::Create() {
    auto configurationRepository = std::make_shared<Configuration::ConfigurationRepository>();
    auto injectionConfiguration = std::make_shared<Configuration::InjectionConfiguration>(configurationRepository);
    auto composerRepository = std::make_shared<ComposerRepository>();
    auto bootstrapper = CreateAutomaticBootstrapper(configurationRepository, composerRepository);
    AddDefaultBuildResults(*bootstrapper);
    return BootstrapperObjects{bootstrapper, injectionConfiguration, composerRepository, configurationRepository};
}

// Called directly, this gives a bootstrapper without the default results, which only Create adds.
std::shared_ptr<AutomaticBootstrapper> AutomaticBootstrapperFactory::CreateAutomaticBootstrapper(
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<IComposerRepository> composerRepository) {
    // One instance serves mapper, instantiator and bootstrapper; AttemptToBoot sets composers
    // aside only if their readings come from this repository's table.
    auto entities = std::make_shared<ComposerEntitiesRepository>();
    auto mapper = std::make_shared<DependencyToInstanceMapper>(entities, std::move(configurationRepository), ParameterIndex());
    // Shares the instantiator's mapper, so both work from the same configuration and results.
    auto missingDependencies = std::make_shared<MissingDependencies>(mapper);
    auto instantiator = std::make_shared<ComposerInstantiator>(mapper, entities);
    return std::make_shared<AutomaticBootstrapper>(std::move(composerRepository), std::move(missingDependencies),
                                                   std::move(entities), std::move(instantiator));
}

void AutomaticBootstrapperFactory::AddDefaultBuildResults(Foundation::IAutomaticBootstrapper& bootstrapper) {
    bootstrapper.AddBuildResult(Foundation::CreateFilledConstantsProvider());
}

} // namespace VantrelModules::Bootstrapping
