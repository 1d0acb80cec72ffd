// One configuration document: the raw table, its "Version", and the decoding of one section member.
#pragma once

#include <string_view>

#include "core/reflection/Value.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "runtime/json/JsonValue.h"

namespace VantrelModules::Configuration {

class IConfigurationData {
public:
    virtual ~IConfigurationData() = default;
    virtual ConfigurationVersion GetConfigurationVersion() const = 0;
    // The member `key` decoded into `type`; an empty Value when the member is missing or not an object.
    virtual core::reflection::Value GetJsonObject(std::string_view key, const core::reflection::TypeInfo* type) const = 0;
};

class ConfigurationData : public IConfigurationData {
public:
    // A null table reads as an empty document. A "Version" that is not a whole number reads as 0.
    explicit ConfigurationData(JSON::HashtablePtr rawConfiguration);
    ConfigurationVersion GetConfigurationVersion() const override { return configurationVersion; }
    core::reflection::Value GetJsonObject(std::string_view key, const core::reflection::TypeInfo* type) const override;

private:
    JSON::HashtablePtr rawConfiguration;
    ConfigurationVersion configurationVersion;
};

}  // namespace VantrelModules::Configuration
