// One section object per section class.
#include "runtime/config/configuration/ConfigurationTypeMap.h"

#include <stdexcept>
#include <string>

namespace VantrelModules::Configuration {

// Keeps one value per class, keyed by the TypeInfo pointer, so Add refuses a repeated class and
// Get matches only the very class asked for, not a base or derived one.
void ConfigurationTypeMap::Add(const core::reflection::TypeInfo* sectionClass, core::reflection::Value section) {
    if (!typesToObjects.emplace(sectionClass, std::move(section)).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + sectionClass->fullName);
}

core::reflection::Value ConfigurationTypeMap::Get(const core::reflection::TypeInfo* sectionClass) const {
    auto it = typesToObjects.find(sectionClass);
    return it == typesToObjects.end() ? core::reflection::Value() : it->second;
}

}  // namespace VantrelModules::Configuration
