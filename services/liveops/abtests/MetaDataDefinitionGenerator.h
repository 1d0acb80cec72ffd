// The definition text of a metadata record type: one "parent-key-type-" entry per keyed property,
// nested records and list elements included, sorted by key. Its hash is the test type's id.
#pragma once

#include <stdexcept>
#include <string>

#include "core/reflection/Registry.h"

namespace VantrelModules::AbTesting {

// A record the text cannot be made of (a property with two JSON keys, a record that contains
// itself); the type id cannot be computed. A programming error: nothing in the module catches it.
class MetaDataDefinitionException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IMetaDataDefinitionGenerator {
public:
    virtual ~IMetaDataDefinitionGenerator() = default;
    // T must be registered with the current type registry, with its keyed properties.
    template <class T>
    std::string GetDefinition() {
        return GetDefinition(core::reflection::TypeOf<T>());
    }
    // Throws MetaDataDefinitionException.
    virtual std::string GetDefinition(const core::reflection::TypeInfo* metaDataType) = 0;
};

// Holds no state; every test builder makes its own.
class MetaDataDefinitionGenerator final : public IMetaDataDefinitionGenerator {
public:
    using IMetaDataDefinitionGenerator::GetDefinition;
    std::string GetDefinition(const core::reflection::TypeInfo* metaDataType) override;
};

// The name a property type takes in the text: "Boolean", "Int32", "Int64", "Single", "Double",
// "String", "List`1" for any list, a record's own name (without namespace or enclosing class).
std::string MetaDataShortTypeName(const core::reflection::TypeInfo& type);

}  // namespace VantrelModules::AbTesting
