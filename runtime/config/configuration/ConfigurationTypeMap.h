// One section object per section class, as decoded from one configuration document.
#pragma once

#include <memory>
#include <unordered_map>

#include "core/reflection/Value.h"

namespace VantrelModules::Configuration {

class IConfigurationTypeMap {
public:
    virtual ~IConfigurationTypeMap() = default;
    // The object of exactly that class; an empty Value when the class is not held.
    virtual core::reflection::Value Get(const core::reflection::TypeInfo* sectionClass) const = 0;
};

class ConfigurationTypeMap : public IConfigurationTypeMap {
public:
    // Throws std::invalid_argument when the class is held already (one object per class).
    void Add(const core::reflection::TypeInfo* sectionClass, core::reflection::Value section);
    core::reflection::Value Get(const core::reflection::TypeInfo* sectionClass) const override;
    std::size_t Count() const { return typesToObjects.size(); }

private:
    std::unordered_map<const core::reflection::TypeInfo*, core::reflection::Value> typesToObjects;
};

}  // namespace VantrelModules::Configuration
