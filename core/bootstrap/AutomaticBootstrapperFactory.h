// AutomaticBootstrapperFactory: makes a bootstrapper with its repositories and configuration.
#pragma once

#include <memory>

#include "core/bootstrap/AutomaticBootstrapper.h"
#include "core/bootstrap/InjectionConfiguration.h"

namespace VantrelModules::Bootstrapping {

struct BootstrapperObjects {
    std::shared_ptr<Foundation::IAutomaticBootstrapper> automaticBootstrapper;
    std::shared_ptr<Configuration::IInjectionConfiguration> injectionConfiguration;
    std::shared_ptr<IComposerRepository> composerRepository;
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository;
};

class AutomaticBootstrapperFactory {
public:
    // A bootstrapper whose build results already hold the defaults.
    static BootstrapperObjects Create();
    static std::shared_ptr<AutomaticBootstrapper> CreateAutomaticBootstrapper(
        std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<IComposerRepository> composerRepository);
    // The constants provider, under its class ConstantsProvider.
    static void AddDefaultBuildResults(Foundation::IAutomaticBootstrapper& bootstrapper);
};

} // namespace VantrelModules::Bootstrapping
