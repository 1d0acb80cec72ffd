/*
 * Translates between custom-data objects, their JSON tables and the class names stored beside
 * them. Reading goes from a name through Find to a type, then through DecodeValue to an object;
 * writing takes the name from NameOf and the table from EncodeValue. The two directions treat
 * failure differently: unknown names and undecodable tables give an empty result, while naming an
 * unmarked class throws. Both rest on the marker that DescribeCustomData puts on a class.
 */
#include "services/liveops/features/data/FeatureCustomData.h"

#include <stdexcept>

#include "runtime/json/JsonSerializer.h"

namespace VantrelModules::FeatureManager {

using core::reflection::Registry;
using core::reflection::TypeInfo;
using core::reflection::Value;

void FeatureInstanceCustomData::Describe(Registry& registry) {
    DescribeCustomData<FeatureInstanceCustomData, FeatureInstanceCustomData>(registry)
        .Property("SerializedVersion", &FeatureInstanceCustomData::SerializedVersion, JsonSerializable("sv"));
}

void FeatureTypeCustomData::Describe(Registry& registry) {
    DescribeCustomData<FeatureTypeCustomData, FeatureTypeCustomData>(registry)
        .Property("SerializedVersion", &FeatureTypeCustomData::SerializedVersion, JsonSerializable("sv"));
}

void FeatureMetaData::Describe(Registry& registry) { DescribeCustomData<FeatureMetaData, FeatureMetaData>(registry); }

const TypeInfo* CustomDataClasses::Find(std::string_view name, const TypeInfo* base) {
    if (name.empty() || !base) return nullptr;
    Registry& registry = Registry::Current();
    // The base check keeps a name valid for one family from resolving in another: a type-data
    // class is not returned when instance data is asked for.
    auto fits = [base](const TypeInfo* type) {
        return type && type->HasAttribute<FeatureCustomDataClassAttribute>() && base->IsAssignableFrom(type);
    };
    // A current name wins over a former one, so a class registered under a name that another class
    // lists as former is still found first, provided it fits.
    if (const TypeInfo* type = registry.FindByFullName(name); fits(type)) return type;
    // A name an earlier build wrote: only unknown names pay for the search.
    for (const TypeInfo* type : registry.Types()) {
        // Also guards the next line, which follows the attribute pointer unchecked.
        if (!fits(type)) continue;
        for (const std::string& former : type->GetAttribute<FeatureCustomDataClassAttribute>()->FormerNames)
            if (former == name) return type;
    }
    return nullptr;
}

const TypeInfo* CustomDataClasses::MarkedClassOf(const std::type_info& dynamicType) {
    const TypeInfo* type = Registry::Current().Find(std::type_index(dynamicType));
    // Unregistered and unmarked classes look the same to callers: NameOf throws for both, and
    // Clone shares the object.
    if (!type || !type->HasAttribute<FeatureCustomDataClassAttribute>()) return nullptr;
    return type;
}

std::string CustomDataClasses::NameOf(const std::type_info& dynamicType) {
    const TypeInfo* type = MarkedClassOf(dynamicType);
    if (!type)
        throw std::logic_error(std::string("The class ") + core::reflection::detail::Demangle(dynamicType.name()) +
                               " is not registered as a feature custom-data class (DescribeCustomData)");
    return type->fullName;
}

Value CustomDataClasses::DecodeValue(const TypeInfo* type, const JSON::HashtablePtr& table) {
    if (!type || !table) return Value();
    try {
        return JsonSerializer::HashtableToObject(type, JSON::JsonValue(table));
    } catch (const std::exception&) {
        return Value();
    }
}

JSON::HashtablePtr CustomDataClasses::EncodeValue(const Value& object) {
    // A null object encodes as an empty table, so callers get a table to use in either case and
    // need no null check.
    if (!object.HasValue() || object.IsNull()) return JSON::Hashtable::Make();
    JSON::HashtablePtr table = JsonSerializer::ObjectToHashtable(object).tryHashtable();
    return table ? table : JSON::Hashtable::Make();
}

}  // namespace VantrelModules::FeatureManager
