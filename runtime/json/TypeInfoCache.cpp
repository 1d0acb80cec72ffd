// Type ids, base classes and JSON property tables read from the type registry.
#include "runtime/json/TypeInfoCache.h"

#include <algorithm>

#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::JSON {

using core::reflection::TypeKind;
using core::reflection::TypeOf;

void PropertyTable::Add(std::string name, PropertyMetadata metadata) {
    // A later property with the same name replaces the earlier one in its place.
    if (auto it = byName_.find(name); it != byName_.end()) {
        entries_[it->second].second = metadata;
        return;
    }
    byName_.emplace(name, entries_.size());
    entries_.emplace_back(std::move(name), metadata);
}

const PropertyMetadata* PropertyTable::Find(std::string_view name) const {
    std::size_t i = IndexOf(name);
    return i == npos ? nullptr : &entries_[i].second;
}

std::size_t PropertyTable::IndexOf(std::string_view name, std::size_t hint) const {
    if (hint < entries_.size() && entries_[hint].first == name) return hint;
    if (entries_.size() <= kScanLimit) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].first == name) return i;
        }
        return npos;
    }
    auto it = byName_.find(name);
    return it == byName_.end() ? npos : it->second;
}

TypeInfoCache::TypeInfoCache() : registry_(core::reflection::Registry::Current()) {}

void TypeInfoCache::BuildTypeIds() {
    std::call_once(typeIdsBuilt_, [this] {
        const TypeInfo* attributeType = registry_.TypeOf<JsonTypeAttribute>();
        for (const TypeInfo* type : registry_.Types()) {
            for (const auto& attribute : type->attributes) {
                if (attribute.Type() != attributeType) continue;
                idIndex_.emplace(type, jsonTypeAttributeIdCache.size());
                jsonTypeAttributeIdCache.emplace_back(type, attribute.As<JsonTypeAttribute>().Id);
                for (const TypeInfo* base = type->baseType; base; base = base->baseType) baseClasses.insert(base);
                break;
            }
        }
    });
}

const std::string* TypeInfoCache::GetTypeId(const TypeInfo* type) {
    BuildTypeIds();
    auto it = idIndex_.find(type);
    return it == idIndex_.end() ? nullptr : &jsonTypeAttributeIdCache[it->second].second;
}

const TypeInfo* TypeInfoCache::GetType(std::string_view id, const TypeInfo* baseType) {
    BuildTypeIds();
    for (const auto& [type, typeId] : jsonTypeAttributeIdCache) {
        if (typeId == id && baseType->IsAssignableFrom(type)) return type;
    }
    return nullptr;
}

std::vector<const TypeInfo*> TypeInfoCache::TypedClassesOf(const TypeInfo* baseType) {
    BuildTypeIds();
    std::vector<const TypeInfo*> typed;
    for (const auto& [type, typeId] : jsonTypeAttributeIdCache) {
        if (baseType->IsAssignableFrom(type)) typed.push_back(type);
    }
    return typed;
}

bool TypeInfoCache::IsBaseOfTypedClass(const TypeInfo* type) {
    BuildTypeIds();
    return baseClasses.count(type) != 0;
}

bool TypeInfoCache::DefaultOmitsNull(const PropertyInfo& property) const {
    const TypeInfo* declared = property.propertyType;
    switch (declared->kind) {
    case TypeKind::Int32:
    case TypeKind::UInt32:
    case TypeKind::Int64:
    case TypeKind::Double:
    case TypeKind::Float:
    case TypeKind::Bool:
    case TypeKind::Enum:
    case TypeKind::List:
    case TypeKind::Map: return false;
    default: break;
    }
    if (declared->enumOps) return false;
    // A list or map that may be missing is still a list or map: nothing is written as null.
    if (declared->kind == TypeKind::Optional) {
        const TypeKind inner = declared->genericArguments.at(0)->kind;
        return inner != TypeKind::List && inner != TypeKind::Map;
    }
    // Value types (colours, dates and other structs) never encode as nothing; a shared table
    // or list (a free JSON object) is a reference and is left out when missing.
    if (declared->kind == TypeKind::Struct) return property.byReference;
    return true;
}

const PropertyTable& TypeInfoCache::GetProperties(const TypeInfo* type) {
    {
        std::shared_lock lock(propertiesMutex_);
        if (auto it = propertyMetadataCache.find(type); it != propertyMetadataCache.end()) return *it->second;
    }
    BuildTypeIds();
    auto table = std::make_unique<PropertyTable>();
    const TypeInfo* attributeType = registry_.TypeOf<JsonSerializable>();
    using namespace core::reflection::BindingFlags;
    std::vector<const PropertyInfo*> properties = type->GetProperties(Instance | Public | NonPublic);
    if (type->HasAttribute<JsonBaseKeysFirstAttribute>()) {
        // Own properties come first in the registry's list; the deeper the declaring class,
        // the later its properties go. Stable, so each class keeps its declared order.
        auto depth = [](const TypeInfo* t) {
            int d = 0;
            for (; t && t->baseType; t = t->baseType) ++d;
            return d;
        };
        std::stable_sort(properties.begin(), properties.end(), [&](const PropertyInfo* a, const PropertyInfo* b) {
            return depth(a->declaringType) < depth(b->declaringType);
        });
    }
    for (const PropertyInfo* property : properties) {
        for (const auto& attribute : core::reflection::AllAttributes(*property)) {
            if (attribute.Type() != attributeType) continue;
            const auto& serializable = *static_cast<const JsonSerializable*>(attribute.Instance().get());
            PropertyMetadata metadata;
            metadata.property = property;
            switch (serializable.omissionOption) {
            case NullOmissionOption::AlwaysOmitNull: metadata.omitIfNull = true; break;
            case NullOmissionOption::NeverOmitNull: metadata.omitIfNull = false; break;
            case NullOmissionOption::DefaultBehavior: metadata.omitIfNull = DefaultOmitsNull(*property); break;
            }
            metadata.isPolymorphic = baseClasses.count(property->propertyType) != 0;
            table->Add(serializable.name, metadata);
            break;
        }
    }
    std::unique_lock lock(propertiesMutex_);
    // Another thread may have built the same table meanwhile; both are equivalent.
    auto [it, inserted] = propertyMetadataCache.emplace(type, std::move(table));
    return *it->second;
}

} // namespace VantrelModules::JSON
