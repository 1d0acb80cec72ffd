/*
 * Builds a text that describes the shape of a record type from its reflected properties.
 * GetDefinition starts Collect, which walks the record depth first, gathers an entry for each
 * keyed property and goes into nested records and list elements; the entries are then sorted and
 * joined. MetaDataShortTypeName supplies both the parent and the type part of an entry. The
 * entries and the path of open records belong to one call, so calls share nothing.
 */
#include "services/liveops/abtests/MetaDataDefinitionGenerator.h"

#include <algorithm>
#include <vector>

#include "core/reflection/TypeInfo.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::AbTesting {

namespace {

using core::reflection::PropertyInfo;
using core::reflection::TypeInfo;
using core::reflection::TypeKind;

struct Entry {
    std::string parent;
    std::string key;
    std::string type;
};

// The JSON key of a property, none for a property without one.
const JsonSerializable* KeyOf(const PropertyInfo& property) {
    const JsonSerializable* key = nullptr;
    for (const core::reflection::Value& attribute : core::reflection::AllAttributes(property)) {
        // Only the exact attribute type counts, which is what the static_cast below relies on.
        if (attribute.Type() != core::reflection::TypeOf<JsonSerializable>()) continue;
        if (key) throw MetaDataDefinitionException("Found more than one usage of JsonSerializable on property " + property.name);
        key = static_cast<const JsonSerializable*>(attribute.Instance().get());
    }
    return key;
}

// A class or struct without instance properties counts as a plain value: its property still gets
// an entry, but nothing is walked below it. Maps and optionals are not records either, so a record
// inside one adds no entries of its own.
bool IsRecord(const TypeInfo& type) {
    if (type.kind != TypeKind::Class && type.kind != TypeKind::Struct) return false;
    return !type.GetProperties(core::reflection::BindingFlags::Instance | core::reflection::BindingFlags::Public |
                               core::reflection::BindingFlags::NonPublic)
                .empty();
}

// `path` holds the records being collected, outermost first: a record that contains itself would
// otherwise never end.
void Collect(const TypeInfo& type, std::vector<Entry>& entries, std::vector<const TypeInfo*>& path) {
    // Types are compared by address, and only records still open count. A record used by two
    // sibling properties is walked twice and listed twice, while a record A with a keyed list of A
    // is met again with A on the path and throws.
    if (std::find(path.begin(), path.end(), &type) != path.end())
        throw MetaDataDefinitionException("The metadata record " + type.fullName + " contains itself");
    path.push_back(&type);
    const int flags = core::reflection::BindingFlags::Instance | core::reflection::BindingFlags::Public |
                      core::reflection::BindingFlags::NonPublic;
    for (const PropertyInfo* property : type.GetProperties(flags)) {
        const JsonSerializable* key = KeyOf(*property);
        // A property without a key is left out together with everything below it.
        if (!key || !property->propertyType) continue;
        const TypeInfo& propertyType = *property->propertyType;
        if (propertyType.kind == TypeKind::List) {
            if (!propertyType.genericArguments.empty() && propertyType.genericArguments.front() &&
                IsRecord(*propertyType.genericArguments.front()))
                Collect(*propertyType.genericArguments.front(), entries, path);
        } else if (IsRecord(propertyType)) {
            Collect(propertyType, entries, path);
        }
        // Pushed after the nested entries, so on equal keys the stable sort keeps the nested ones
        // in front.
        entries.push_back(Entry{MetaDataShortTypeName(type), key->name, MetaDataShortTypeName(propertyType)});
    }
    path.pop_back();
}

}  // namespace

std::string MetaDataShortTypeName(const TypeInfo& type) {
    switch (type.kind) {
        case TypeKind::Bool: return "Boolean";
        case TypeKind::Int8: return "SByte";
        case TypeKind::UInt8: return "Byte";
        case TypeKind::Int16: return "Int16";
        case TypeKind::UInt16: return "UInt16";
        case TypeKind::Int32: return "Int32";
        case TypeKind::UInt32: return "UInt32";
        case TypeKind::Int64: return "Int64";
        case TypeKind::UInt64: return "UInt64";
        case TypeKind::Float: return "Single";
        case TypeKind::Double: return "Double";
        case TypeKind::String: return "String";
        case TypeKind::List: return "List`1";
        case TypeKind::Map: return "Dictionary`2";
        // A missing number is a nullable one; a missing text is a text.
        case TypeKind::Optional:
            if (!type.genericArguments.empty() && type.genericArguments.front() &&
                type.genericArguments.front()->kind == TypeKind::String)
                return "String";
            // The inner type is lost here: an optional Int32 and an optional Bool read the same.
            return "Nullable`1";
        default: {
            // A nested class is named "Outer+Inner" in the registry; its own name is the last part.
            const std::size_t plus = type.name.rfind('+');
            // For "Outer+Inner", plus is 5 and substr(6) gives "Inner".
            return plus == std::string::npos ? type.name : type.name.substr(plus + 1);
        }
    }
}

std::string MetaDataDefinitionGenerator::GetDefinition(const TypeInfo* metaDataType) {
    if (!metaDataType) throw MetaDataDefinitionException("No metadata record type given");
    std::vector<Entry> entries;
    std::vector<const TypeInfo*> path;
    Collect(*metaDataType, entries, path);
    // Ordinal: by byte, so upper-case keys come before lower-case ones.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    // A record Meta with an Int32 under "b" and a Bool under "A" gives
    // "Meta-A-Boolean-Meta-b-Int32-", trailing dash included. A record without keyed properties
    // gives an empty text.
    std::string text;
    for (const Entry& entry : entries) text += entry.parent + "-" + entry.key + "-" + entry.type + "-";
    return text;
}

}  // namespace VantrelModules::AbTesting
