// Loads the configuration into the repository, from the chosen document or a fresh download.
#pragma once

#include <memory>
#include <string_view>

#include "runtime/config/configuration/ConfigurationFactory.h"
#include "runtime/config/configuration/ConfigurationLocator.h"
#include "runtime/config/configuration/IConfigurationRepository.h"

namespace VantrelModules::Configuration {

class IConfigurationUpdateController {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Configuration.IConfigurationUpdateController";
    virtual ~IConfigurationUpdateController() = default;
    virtual void UpdateRepository() = 0;
    // Stores the download as the persistent copy, then loads it.
    virtual void UpdateRepository(const JSON::HashtablePtr& rawConfiguration) = 0;
    // Drops the persistent copy and loads the default.
    virtual void ResetRepository() = 0;
};

class ConfigurationUpdateController : public IConfigurationUpdateController {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Configuration.ConfigurationUpdateController";
    static void Describe(core::reflection::Registry& registry);

    ConfigurationUpdateController(std::shared_ptr<IConfigurationRepositorySetter> repository,
                                  std::shared_ptr<IConfigurationFactory> factory,
                                  std::shared_ptr<IConfigurationLocator> locator,
                                  std::shared_ptr<IPersistentConfiguration> persistentConfiguration);
    void UpdateRepository() override;
    // A null table is refused with a warning and changes nothing. The download takes effect from the
    // table itself, so it applies for this run even when the copy cannot be kept for the next one.
    void UpdateRepository(const JSON::HashtablePtr& rawConfiguration) override;
    void ResetRepository() override;

private:
    void Load(const IConfigurationData& data);

    std::shared_ptr<IConfigurationRepositorySetter> repository;
    std::shared_ptr<IConfigurationFactory> factory;
    std::shared_ptr<IConfigurationLocator> locator;
    std::shared_ptr<IPersistentConfiguration> persistentConfiguration;
};

}  // namespace VantrelModules::Configuration
