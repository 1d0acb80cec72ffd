// The bases every feature derives its stored state and its metadata from, and the registry that
// names their classes in the stored "cdt" tags.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonValue.h"

namespace VantrelModules::FeatureManager {

// Per-instance state of a running feature instance, stored in "ficd". Subclasses add their own
// keyed properties and describe themselves with DescribeCustomData.
class FeatureInstanceCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);
    virtual ~FeatureInstanceCustomData() = default;

    std::int32_t SerializedVersion = 1;  // "sv"
};

// Per-type state of a feature type, stored in "fhpsb".
class FeatureTypeCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureTypeCustomData";
    static void Describe(core::reflection::Registry& registry);
    virtual ~FeatureTypeCustomData() = default;

    std::int32_t SerializedVersion = 1;  // "sv"
};

// The base of every feature's metadata class, read from an instance's metadata table. No fields.
class FeatureMetaData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureMetaData";
    static void Describe(core::reflection::Registry& registry);
    virtual ~FeatureMetaData() = default;
};

// Marks a registered class as one whose name may stand in a "cdt" tag. Only marked classes
// resolve, so a class the registry met only by mention (named after its C++ spelling) never
// does. `FormerNames` are names earlier builds wrote for the same class: they keep resolving.
struct FeatureCustomDataClassAttribute {
    std::vector<std::string> FormerNames;
};

// The registry of "cdt" names over the type registry: each name is a class's registered, stable
// qualified name; its factory is the class's parameterless constructor and its JSON form is the
// object serializer's (the class's JsonSerializable properties, bases' included).
class CustomDataClasses {
public:
    // The class that `name` stands for, when it is a marked class derived from (or being) `base`;
    // null for an empty or unknown name.
    static const core::reflection::TypeInfo* Find(std::string_view name, const core::reflection::TypeInfo* base);
    template <class Base>
    static const core::reflection::TypeInfo* Find(std::string_view name) {
        return Find(name, core::reflection::TypeOf<Base>());
    }

    // The name to write for an object's own class. Throws std::logic_error when that class is
    // not a marked class: what this build writes must resolve when read back.
    static std::string NameOf(const std::type_info& dynamicType);
    template <class Base>
    static std::string NameOf(const Base& object) {
        return NameOf(typeid(object));
    }
    template <class T>
    static std::string NameOfClass() {
        return NameOf(typeid(T));
    }

    // A new object of `type` filled from `table`; null when there is no table or it does not
    // decode (bad values are not errors here: the caller falls back to a base object).
    template <class Base>
    static std::shared_ptr<Base> Decode(const core::reflection::TypeInfo* type, const JSON::HashtablePtr& table);
    // The object's JSON form (a new table of its own).
    template <class Base>
    static JSON::HashtablePtr Encode(const std::shared_ptr<Base>& object);
    // A copy that shares nothing with the object: its JSON form read back as its class. Null
    // for null. An object of an unmarked class is shared instead, as no copy can be made.
    template <class Base>
    static std::shared_ptr<Base> Clone(const std::shared_ptr<Base>& object);

private:
    static core::reflection::Value DecodeValue(const core::reflection::TypeInfo* type, const JSON::HashtablePtr& table);
    static JSON::HashtablePtr EncodeValue(const core::reflection::Value& object);
    static const core::reflection::TypeInfo* MarkedClassOf(const std::type_info& dynamicType);
};

// The start of a custom-data or metadata subclass's Describe: registered under its own
// T::QualifiedName, derived from Base, constructible for reading and marked for "cdt":
//   DescribeCustomData<SeasonPassInstanceData, FeatureInstanceCustomData>(registry)
//       .Property("Points", &SeasonPassInstanceData::Points, JsonSerializable("p"));
template <class T, class Base>
core::reflection::ClassBuilder<T> DescribeCustomData(core::reflection::Registry& registry,
                                                     FeatureCustomDataClassAttribute marker = {}) {
    static_assert(std::is_base_of_v<Base, T>, "a custom-data class derives from its base");
    auto builder = registry.Class<T>();
    if constexpr (!std::is_same_v<T, Base>) builder.template Base<Base>();
    builder.Attribute(std::move(marker)).template Constructor<>();
    return builder;
}

template <class Base>
std::shared_ptr<Base> CustomDataClasses::Decode(const core::reflection::TypeInfo* type, const JSON::HashtablePtr& table) {
    core::reflection::Value value = DecodeValue(type, table);
    if (!value.HasValue() || value.IsNull()) return nullptr;
    try {
        return value.As<std::shared_ptr<Base>>();
    } catch (const std::exception&) {
        return nullptr;
    }
}

template <class Base>
JSON::HashtablePtr CustomDataClasses::Encode(const std::shared_ptr<Base>& object) {
    return EncodeValue(core::reflection::Value::From(object));
}

template <class Base>
std::shared_ptr<Base> CustomDataClasses::Clone(const std::shared_ptr<Base>& object) {
    if (!object) return nullptr;
    const core::reflection::TypeInfo* type = MarkedClassOf(typeid(*object));
    if (!type) return object;
    std::shared_ptr<Base> copy = Decode<Base>(type, Encode(object));
    return copy ? copy : object;
}

}  // namespace VantrelModules::FeatureManager
