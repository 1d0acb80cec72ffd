// Type ids, base classes and JSON property tables read from the type registry.
#include "runtime/json/TypeInfoCache.h"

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

bool TypeInfoCache::IsBaseOfTypedClass(const TypeInfo* type) {
    BuildTypeIds();
    return baseClasses.count(type) != 0;
}

bool TypeInfoCache::DefaultOmitsNull(const TypeInfo* declared) const {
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
    // Value types (colours, dates and other structs) never encode as nothing.
    if (declared->kind == TypeKind::Struct) return false;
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
    for (const PropertyInfo* property : type->GetProperties(Instance | Public | NonPublic)) {
        for (const auto& attribute : core::reflection::AllAttributes(*property)) {
            if (attribute.Type() != attributeType) continue;
            const auto& serializable = *static_cast<const JsonSerializable*>(attribute.Instance().get());
            PropertyMetadata metadata;
            metadata.property = property;
            switch (serializable.omissionOption) {
            case NullOmissionOption::AlwaysOmitNull: metadata.omitIfNull = true; break;
            case NullOmissionOption::NeverOmitNull: metadata.omitIfNull = false; break;
            case NullOmissionOption::DefaultBehavior: metadata.omitIfNull = DefaultOmitsNull(property->propertyType); break;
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
