// EntitySerializer: objects to and from JSON tables by the names their properties declare.
//
// A serializable property is a registered property carrying the JsonSerializable attribute; its
// name is the JSON key. Kinds follow the declared type: text (std::string, or
// std::optional<std::string> for text that may be null), 32- and 64-bit integers, unsigned
// 32-bit integers, double, float, bool, a class reference (const TypeInfo*), a date
// (runtime::util::DateTime), a raw table (JsonTablePtr), an enumeration, a list (std::vector),
// a dictionary (std::map or std::unordered_map keyed by text or int) and, for anything else, a
// nested registered object. Objects that want to know implement IJsonSerializationCallback
// (components are found without more; other classes register the interface with Implements).
//
// Unparsable numbers, dates, bools, class names and undefined enumeration values leave the
// property as it was. Single-threaded: the per-class property cache is not guarded.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/ecs/json/JsonValue.h"
#include "core/reflection/Registry.h"

namespace ECS {

enum class PropertyTypeEnum {
    String = 0,
    Int = 1,
    UInt = 2,
    Long = 3,
    Double = 4,
    Float = 5,
    Bool = 6,
    Type = 7,
    DateTime = 8,
    Hashtable = 9,
    Enum = 10,
    List = 11,
    Dictionary = 12,
    Object = 13,
};

// Raised for content that cannot be converted: a raw table written as an object, a list element
// that is not a table where an object is expected, an unparsable number inside a list or
// dictionary, a class with no parameterless constructor.
class EntitySerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JsonSerializableProperty {
    const core::reflection::PropertyInfo* info = nullptr;
    std::string name;
    PropertyTypeEnum type = PropertyTypeEnum::Object;
    // The first type argument of the property's class (a list's elements, a dictionary's keys).
    const core::reflection::TypeInfo* typeOfGenericList = nullptr;
};

class EntitySerializer {
public:
    // The serializable properties of a class, in declaration order; computed once per class.
    static const std::vector<JsonSerializableProperty>& GetProperties(const core::reflection::TypeInfo* type);
    // Forgets the property cache (a new type registry also does).
    static void Reset();

    // No object gives no table.
    static JsonTablePtr ObjectToHashtable(const core::reflection::Value& obj);
    static std::optional<std::string> Encode(const core::reflection::Value& obj);

    // Fills `obj` in place; no table leaves it unchanged (and calls nothing). PostDeserialize is
    // called whenever the object implements the callback, whatever the flag.
    static core::reflection::Value HashtableToObject(const core::reflection::Value& obj, const JsonTablePtr& table,
                                                     bool callPostDeserialize = true);
    // A new object of the class filled from the table, or nothing for no table.
    static core::reflection::Value HashtableToObject(const core::reflection::TypeInfo* type, const JsonTablePtr& table);
    template <class T> static std::shared_ptr<T> HashtableToObject(const JsonTablePtr& table) {
        return AsShared<T>(HashtableToObject(core::reflection::TypeOf<T>(), table));
    }
    // A new object from JSON text whose top value must be an object; nothing otherwise.
    static core::reflection::Value Decode(const core::reflection::TypeInfo* type, std::string_view json);
    template <class T> static std::shared_ptr<T> Decode(std::string_view json) {
        return AsShared<T>(Decode(core::reflection::TypeOf<T>(), json));
    }

    // Primitive and text elements unchanged, others as their tables.
    template <class T> static JsonListPtr GenericListToArrayList(const std::vector<T>& list) {
        auto out = MakeJsonList();
        for (const T& element : list) {
            if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) out->push_back(Primitive(element));
            else out->push_back(JsonValue(ObjectToHashtable(core::reflection::Value::From(element))));
        }
        return out;
    }
    // Primitive and text elements converted, others each a new T (or shared T) from its table.
    template <class T> static std::vector<T> ArrayListToGenericList(const JsonListPtr& list) {
        std::vector<T> out;
        if (!list) return out;
        const core::reflection::TypeInfo* type = core::reflection::TypeOf<T>();
        for (const JsonValue& element : *list) out.push_back(ConvertElement(element, type).template As<T>());
        return out;
    }

    // One element of a list or dictionary read by its declared type (public for the typed lists).
    static core::reflection::Value ConvertElement(const JsonValue& element, const core::reflection::TypeInfo* type);

private:
    template <class T> static std::shared_ptr<T> AsShared(const core::reflection::Value& value) {
        if (!value.HasValue() || value.IsNull()) return nullptr;
        return value.As<std::shared_ptr<T>>();
    }
    template <class T> static JsonValue Primitive(const T& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, double> ||
                      std::is_same_v<T, float> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> ||
                      std::is_same_v<T, std::int64_t> || std::is_same_v<T, char>) {
            return JsonValue(value);
        } else if constexpr (std::is_integral_v<T>) {
            return JsonValue(static_cast<std::int64_t>(value));
        } else {
            return JsonValue(static_cast<double>(value));
        }
    }
};

} // namespace ECS
