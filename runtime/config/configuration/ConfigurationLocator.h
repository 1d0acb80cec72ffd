// Chooses the configuration document: the stored download when usable, else the built-in default.
#pragma once

#include <memory>
#include <string>

#include "runtime/config/configuration/ConfigurationData.h"
#include "runtime/config/configuration/PersistentConfiguration.h"

namespace VantrelModules::Configuration {

class IDefaultConfigurationGetter {
public:
    virtual ~IDefaultConfigurationGetter() = default;
    // The built-in document; nullptr when it is missing or not an object.
    virtual JSON::HashtablePtr Get() = 0;
};

// Reads the built-in resource "Configuration/configuration" from the running engine's data.
class DefaultConfigurationRuntimeGetter : public IDefaultConfigurationGetter {
public:
    static constexpr const char* RESOURCE_PATH = "Configuration/configuration";
    // A missing or malformed document is reported under "Configuration" and gives nothing.
    JSON::HashtablePtr Get() override;
};

class IConfigurationLocator {
public:
    virtual ~IConfigurationLocator() = default;
    virtual std::shared_ptr<IConfigurationData> GetConfigurationData() = 0;
};

class ConfigurationLocator : public IConfigurationLocator {
public:
    ConfigurationLocator(std::shared_ptr<IPersistentConfiguration> persistentConfiguration,
                         std::shared_ptr<IDefaultConfigurationGetter> defaultConfigurationGetter);
    // The stored copy when it exists and reads as a table, else the default; with neither, an empty
    // document (every section then takes its class defaults).
    std::shared_ptr<IConfigurationData> GetConfigurationData() override;

private:
    std::shared_ptr<IPersistentConfiguration> persistentConfiguration;
    std::shared_ptr<IDefaultConfigurationGetter> defaultConfigurationGetter;
};

// Always the built-in document.
class ForceLocalConfigurationLocator : public IConfigurationLocator {
public:
    explicit ForceLocalConfigurationLocator(std::shared_ptr<IDefaultConfigurationGetter> defaultConfigurationGetter)
        : defaultConfigurationGetter(std::move(defaultConfigurationGetter)) {}
    std::shared_ptr<IConfigurationData> GetConfigurationData() override;

private:
    std::shared_ptr<IDefaultConfigurationGetter> defaultConfigurationGetter;
};

}  // namespace VantrelModules::Configuration
