// Finds the section classes by their marker and makes one section object per class from a document.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/config/configuration/ConfigurationData.h"
#include "runtime/config/configuration/ConfigurationTypeMap.h"

namespace VantrelModules::Configuration {

class IConfigurationTypesCollector {
public:
    virtual ~IConfigurationTypesCollector() = default;
    // Section name to section class.
    virtual std::map<std::string, const core::reflection::TypeInfo*> Collect() = 0;
};

// Walks the current type registry for classes carrying ConfigProviderAttribute.
class ConfigurationTypesCollector : public IConfigurationTypesCollector {
public:
    // Throws std::invalid_argument when two sections share a name.
    std::map<std::string, const core::reflection::TypeInfo*> Collect() override;
};

class IConfigurationFactory {
public:
    virtual ~IConfigurationFactory() = default;
    virtual std::shared_ptr<IConfigurationTypeMap> GenerateInstances(const IConfigurationData& data) = 0;
};

class ConfigurationFactory : public IConfigurationFactory {
public:
    // Collects the section classes at once.
    explicit ConfigurationFactory(IConfigurationTypesCollector& collector);
    // Every section gets an object: the decoded member, else the class's parameterless construction.
    // A member that fails to decode is reported and replaced by the class defaults, so one bad section
    // of a downloaded document cannot stop the start.
    std::shared_ptr<IConfigurationTypeMap> GenerateInstances(const IConfigurationData& data) override;

private:
    std::map<std::string, const core::reflection::TypeInfo*> nameToTypesDictionary;
};

}  // namespace VantrelModules::Configuration
