// Section classes by marker, and one section object per class from a document.
#include "runtime/config/configuration/ConfigurationFactory.h"

#include <exception>
#include <stdexcept>

#include "core/logging/Log.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/config/configuration/ConfigurationLogCategory.h"

namespace VantrelModules::Configuration {

using core::reflection::TypeInfo;
using core::reflection::Value;

// Turns the marker attributes in the type registry into a name-to-class table, then uses that
// table to build one section value per class from a document. The table is taken once, when the
// factory is constructed, so classes registered later are not seen by it. For each name the
// document is asked first, and an empty or failed answer falls back to the class's parameterless
// constructor.
std::map<std::string, const TypeInfo*> ConfigurationTypesCollector::Collect() {
    std::map<std::string, const TypeInfo*> sections;
    for (const TypeInfo* type : core::reflection::Registry::Current().Types()) {
        if (!type->registered) continue;
        for (const Value& attribute : type->attributes) {
            const auto* provider = attribute.TryGet<Vantrel::ConfigProviderAttribute>();
            if (!provider) continue;
            if (!sections.emplace(provider->Name, type).second)
                throw std::invalid_argument("An item with the same key has already been added. Key: " + provider->Name);
        }
    }
    return sections;
}

ConfigurationFactory::ConfigurationFactory(IConfigurationTypesCollector& collector)
    : nameToTypesDictionary(collector.Collect()) {}

namespace {

Value DefaultSection(const TypeInfo* type) {
    for (const auto& constructor : type->constructors) {
        if (constructor.parameterTypes.empty()) return constructor.Invoke({});
    }
    // A class without a parameterless constructor yields an empty Value; it is still added to the
    // map, where it reads like a class that is not held.
    return {};
}

}  // namespace

std::shared_ptr<IConfigurationTypeMap> ConfigurationFactory::GenerateInstances(const IConfigurationData& data) {
    auto map = std::make_shared<ConfigurationTypeMap>();
    for (const auto& [name, type] : nameToTypesDictionary) {
        Value section;
        // The try sits inside the loop so that one throwing section does not stop the others;
        // section is then still empty and takes the default path below.
        try {
            section = data.GetJsonObject(name, type);
        } catch (const std::exception& error) {
            std::string reason = error.what();
            VantrelLogging::Log::Error(Logging::LogCategory::Instance, [&] {
                return "Section " + name + " could not be decoded, using its defaults: " + reason;
            });
        }
        if (!section.HasValue()) section = DefaultSection(type);
        map->Add(type, std::move(section));
    }
    return map;
}

}  // namespace VantrelModules::Configuration
