// TypeInfoCache: what the serializer learns from the type registry, once per class (JSON
// properties) or once per repository (type ids and the classes below them).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/reflection/Registry.h"
#include "engine/containers/StringMap.h"

namespace VantrelModules::JSON {

using core::reflection::PropertyInfo;
using core::reflection::TypeInfo;

struct PropertyMetadata {
    const PropertyInfo* property = nullptr;
    bool omitIfNull = false;
    bool isPolymorphic = false;

    friend bool operator==(const PropertyMetadata& a, const PropertyMetadata& b) {
        return a.property->propertyType == b.property->propertyType && a.omitIfNull == b.omitIfNull &&
               a.isPolymorphic == b.isPolymorphic;
    }
};

struct PropertyMetadataHash {
    std::size_t operator()(const PropertyMetadata& m) const {
        std::size_t h = std::hash<const void*>{}(m.property->propertyType);
        return (h * 31 + m.omitIfNull) * 31 + m.isPolymorphic;
    }
};

// A class's serialisable properties by JSON name, in the order the class lists them.
class PropertyTable {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    void Add(std::string name, PropertyMetadata metadata);
    const PropertyMetadata* Find(std::string_view name) const;
    // The entry's position, or npos. `hint` is tried first: a table written by the
    // serializer lists its keys in property order.
    std::size_t IndexOf(std::string_view name, std::size_t hint = 0) const;
    const std::vector<std::pair<std::string, PropertyMetadata>>& Entries() const { return entries_; }

private:
    // Up to this many properties a scan beats hashing the name.
    static constexpr std::size_t kScanLimit = 8;

    std::vector<std::pair<std::string, PropertyMetadata>> entries_;
    engine::StringMap<std::size_t> byName_;
};

// Reads the registry current when it is made; a repository over another registry needs
// a new cache (JsonSerializer::Reset).
class TypeInfoCache {
public:
    TypeInfoCache();

    // The class's own JsonTypeAttribute id, or nullptr.
    const std::string* GetTypeId(const TypeInfo* type);
    // The first class with exactly this id that is `baseType` or derives from it.
    const TypeInfo* GetType(std::string_view id, const TypeInfo* baseType);
    // The classes with a type id that are `baseType` or derive from it, in registry order.
    std::vector<const TypeInfo*> TypedClassesOf(const TypeInfo* baseType);
    // Whether some class with a type id derives from `type`.
    bool IsBaseOfTypedClass(const TypeInfo* type);
    const PropertyTable& GetProperties(const TypeInfo* type);

private:
    void BuildTypeIds();
    bool DefaultOmitsNull(const PropertyInfo& property) const;

    core::reflection::Registry& registry_;
    std::once_flag typeIdsBuilt_;
    std::vector<std::pair<const TypeInfo*, std::string>> jsonTypeAttributeIdCache; // registry order
    std::unordered_map<const TypeInfo*, std::size_t> idIndex_;
    std::unordered_set<const TypeInfo*> baseClasses;
    std::shared_mutex propertiesMutex_;
    std::unordered_map<const TypeInfo*, std::unique_ptr<PropertyTable>> propertyMetadataCache;
};

} // namespace VantrelModules::JSON
