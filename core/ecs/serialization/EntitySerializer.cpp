/*
 * Converts registered objects to JSON tables and back, driven by the property list that
 * GetProperties builds for a class and keeps in a cache. Writing runs from Encode through
 * ObjectToHashtable to WriteProperty and WriteElement, which call ObjectToHashtable again for
 * nested objects. Reading runs from Decode through HashtableToObject to ReadProperty and
 * ConvertElement, which likewise recurse. The two read paths differ in strictness: ReadProperty
 * answers nothing for an unreadable scalar so that the old value stays, while ConvertElement
 * throws. The property cache is the one piece of state kept between calls, and it is tied to the
 * epoch of the current type registry.
 */
#include "core/ecs/serialization/EntitySerializer.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "core/ecs/json/EntityMiniJSON.h"
#include "core/ecs/world/ComponentRegistry.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/NumberFormat.h"
#include "runtime/util/time/DateTime.h"

namespace ECS {
namespace {

using core::reflection::PropertyInfo;
using core::reflection::Registry;
using core::reflection::TypeInfo;
using core::reflection::TypeKind;
using core::reflection::Value;
namespace Numbers = VantrelModules::JSON;

// The keys are TypeInfo pointers obtained from a registry, so the entries hold only for the
// registry whose epoch is recorded here. GetProperties compares the epochs before each lookup.
struct PropertyCache {
    std::uint64_t epoch = 0;
    std::unordered_map<const TypeInfo*, std::vector<JsonSerializableProperty>> byType;
};

// A function-local static is built on first use, so callers running during static initialization
// still find a constructed cache.
PropertyCache& Cache() {
    static PropertyCache cache;
    return cache;
}

// The view returned points into the caller's text and lives no longer than it. The casts to
// unsigned char are needed because std::isspace is undefined for negative char values, which bytes
// above 127 can give.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Only an optional of text counts. An optional of anything else fails this test, and KindOf then
// classes it as Object.
bool IsOptionalText(const TypeInfo* type) {
    return type->kind == TypeKind::Optional && !type->genericArguments.empty() &&
           type->genericArguments[0]->kind == TypeKind::String;
}

// The type's own kind decides first; types that have no kind of their own in the switch are then
// recognised by comparing TypeInfo pointers with those of the current registry. Whatever matches
// neither is treated as a nested object, so a new special type must be tested before the final
// return.
PropertyTypeEnum KindOf(const TypeInfo* type) {
    Registry& registry = Registry::Current();
    switch (type->kind) {
    case TypeKind::String: return PropertyTypeEnum::String;
    case TypeKind::Int32: return PropertyTypeEnum::Int;
    case TypeKind::UInt32: return PropertyTypeEnum::UInt;
    case TypeKind::Int64: return PropertyTypeEnum::Long;
    case TypeKind::Double: return PropertyTypeEnum::Double;
    case TypeKind::Float: return PropertyTypeEnum::Float;
    case TypeKind::Bool: return PropertyTypeEnum::Bool;
    case TypeKind::Enum: return PropertyTypeEnum::Enum;
    case TypeKind::List: return PropertyTypeEnum::List;
    case TypeKind::Map: return PropertyTypeEnum::Dictionary;
    default: break;
    }
    if (IsOptionalText(type)) return PropertyTypeEnum::String;
    if (type == registry.TypeOf<const TypeInfo*>()) return PropertyTypeEnum::Type;
    if (type == registry.TypeOf<runtime::util::DateTime>()) return PropertyTypeEnum::DateTime;
    if (type == registry.TypeOf<JsonTable>()) return PropertyTypeEnum::Hashtable;
    return PropertyTypeEnum::Object;
}

// Looks for the interface in two steps: directly on the value, then through the component behind
// it, where dynamic_cast crosses from IComponent to the callback interface. The pointer is not
// owned and must not outlive the object. The const_cast is there because TryGet gives a const
// pointer while the result is handed out as non-const.
IJsonSerializationCallback* CallbackOf(const Value& obj) {
    if (const auto* callback = obj.TryGet<IJsonSerializationCallback>()) return const_cast<IJsonSerializationCallback*>(callback);
    if (IComponent* component = ComponentRegistry::Current().AsComponent(obj)) {
        return dynamic_cast<IJsonSerializationCallback*>(component);
    }
    return nullptr;
}

// Takes the first constructor registered without parameters, so a class read from a table, nested
// or as a list element, must register one or reading it throws.
Value CreateInstance(const TypeInfo* type) {
    for (const auto& constructor : type->constructors) {
        if (constructor.parameterTypes.empty()) return constructor.factory({});
    }
    throw EntitySerializationError("No parameterless constructor is registered for " + type->fullName);
}

// "Any" number style, as integer properties read their text: white space, a leading or trailing
// sign, parentheses for negative, thousands separators, a point and an exponent.
std::optional<double> ParseAnyStyle(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    // The size test comes first because front and back are undefined on empty text. For "(1,234)"
    // the inner text is "1,234", the comma is dropped below, and the result is -1234.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = Trim(text.substr(1, text.size() - 2));
    }
    std::string plain;
    for (char c : text) {
        // Commas go wherever they stand, without a check on groups of three, so "1,5" reads as 15
        // here, whereas ParseCommaDouble reads the same text as 1.5.
        if (c != ',') plain += c;
    }
    // A trailing sign is taken off by hand before parsing: "5-" becomes "5" with the negative flag
    // set and gives -5. A leading sign is left in the text for ParseDouble.
    if (!plain.empty() && (plain.back() == '-' || plain.back() == '+')) {
        if (plain.back() == '-') negative = !negative;
        plain.pop_back();
    }
    auto value = Numbers::ParseDouble(plain);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

// Parses through double, so "3.0" gives 3 while "2.5" gives nothing. This suits the 32-bit types
// it is used with, whose limits a double holds exactly; the maximum of a 64-bit type would round
// up to 2^63 and let one value too many through the range test.
template <class I> std::optional<I> AnyStyleInteger(std::string_view text) {
    auto value = ParseAnyStyle(text);
    // NaN is turned away here as well, since it compares unequal to itself. Infinity passes this
    // line and fails the range test below.
    if (!value || std::trunc(*value) != *value) return std::nullopt;
    if (*value < static_cast<double>(std::numeric_limits<I>::min()) || *value > static_cast<double>(std::numeric_limits<I>::max())) {
        return std::nullopt;
    }
    return static_cast<I>(*value);
}

// Doubles take a comma as the decimal point.
std::optional<double> ParseCommaDouble(std::string_view text) {
    std::string plain(Trim(text));
    // With every comma turned into a point, "1,5" gives 1.5. Text such as "1,234.5" becomes
    // "1.234.5", so thousands separators are not supported for doubles and floats.
    std::replace(plain.begin(), plain.end(), ',', '.');
    return Numbers::ParseDouble(plain);
}

// Casting a double outside float's range is undefined behaviour, so such values become infinity
// explicitly: 1e39 gives positive infinity. NaN fails both comparisons and goes through the cast.
float ToFloat(double value) {
    if (value > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Accepts the two words in any letter case with surrounding white space. Numbers are not accepted:
// "1" gives nothing.
std::optional<bool> ParseBool(std::string_view text) {
    std::string lower(Trim(text));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// A JSON double is cut toward zero, so 2.9 gives 2 and -2.9 gives -2. An integer is taken as it
// is, and any other value is parsed from its text.
std::optional<std::int64_t> ParseLong(const JsonValue& value) {
    if (const double* d = value.TryGet<double>()) {
        const double truncated = std::trunc(*d);
        // The lower bound is inclusive because -2^63 fits a 64-bit integer; the upper is exclusive
        // because 2^63 does not. Writing the test as a negated range also rejects NaN, for which
        // both comparisons are false, before a cast that would be undefined.
        if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0)) return std::nullopt;
        return static_cast<std::int64_t>(truncated);
    }
    if (const std::int64_t* i = value.TryGet<std::int64_t>()) return *i;
    return Numbers::ParseInt64(Trim(value.ToText()));
}

// An enumeration's value from a number (set only when defined) or a member name, else its
// member "Unknown" when it has one.
std::optional<Value> ParseEnum(const JsonValue& value, const TypeInfo* type) {
    const auto& names = type->enumOps->names;
    const std::string text = value.ToText();
    // Text that reads as a number is settled here: if no member has that value the answer is
    // nothing, and the "Unknown" fallback below is not tried. That fallback serves only names that
    // match no member.
    if (auto number = Numbers::ParseInt32(Trim(text))) {
        for (const auto& [name, member] : names) {
            if (member == *number) return type->enumOps->fromInteger(member);
        }
        return std::nullopt;
    }
    // Names are compared with the untrimmed text and by exact case, unlike the numeric form above,
    // which is trimmed.
    for (const auto& [name, member] : names) {
        if (name == text) return type->enumOps->fromInteger(member);
    }
    for (const auto& [name, member] : names) {
        if (name == "Unknown") return type->enumOps->fromInteger(member);
    }
    return std::nullopt;
}

// Each case asks for the exact C++ type of its kind. The 8- and 16-bit kinds are widened to a
// 32-bit integer, and the kinds not listed go through ToInt64.
JsonValue WriteNumberOfKind(const Value& value, TypeKind kind) {
    switch (kind) {
    case TypeKind::Bool: return JsonValue(value.As<bool>());
    case TypeKind::Int32: return JsonValue(value.As<std::int32_t>());
    case TypeKind::UInt32: return JsonValue(value.As<std::uint32_t>());
    case TypeKind::Float: return JsonValue(value.As<float>());
    case TypeKind::Double: return JsonValue(value.As<double>());
    case TypeKind::Int8:
    case TypeKind::Int16:
    case TypeKind::UInt8:
    case TypeKind::UInt16: return JsonValue(static_cast<std::int32_t>(value.ToInt64()));
    default: return JsonValue(value.ToInt64());
    }
}

// The type must be text or an optional of text, as both callers ensure. An empty optional becomes
// a default JsonValue, which keeps it distinct from empty text.
JsonValue WriteText(const Value& value, const TypeInfo* type) {
    if (type->kind == TypeKind::Optional) {
        if (!type->optionalOps->hasValue(value)) return JsonValue();
        return JsonValue(type->optionalOps->get(value).As<std::string>());
    }
    return JsonValue(value.As<std::string>());
}

// A list element or dictionary value by its declared type: text, numbers and bools as they are
// (a number list reads back as written), enumerations as their integers, others as tables.
JsonValue WriteElement(const Value& element, const TypeInfo* type) {
    // Text and optional text are settled first, so an empty optional is handled by WriteText and
    // does not reach the tests for tables and objects below.
    if (type->kind == TypeKind::String || IsOptionalText(type)) return WriteText(element, type);
    if (type->IsPrimitive()) return WriteNumberOfKind(element, type->kind);
    if (type->kind == TypeKind::Enum) return JsonValue(static_cast<std::int32_t>(element.ToInt64()));
    if (type == Registry::Current().TypeOf<JsonTable>()) return JsonValue(element.As<JsonTablePtr>());
    // A null element still yields a value, so a list keeps its length and the positions of the
    // elements after it.
    if (!element.HasValue() || element.IsNull()) return JsonValue();
    return JsonValue(EntitySerializer::ObjectToHashtable(element));
}

// Integer keys become decimal text because JSON keys are text: 5 is written as "5", and
// ReadDictionaryKey parses it back.
std::string KeyText(const Value& key) {
    if (const auto* text = key.TryGet<std::string>()) return *text;
    return std::to_string(key.ToInt64());
}

JsonValue WriteProperty(const Value& value, const JsonSerializableProperty& property) {
    const TypeInfo* type = property.info->propertyType;
    switch (property.type) {
    case PropertyTypeEnum::String: return WriteText(value, type);
    case PropertyTypeEnum::Int:
    case PropertyTypeEnum::UInt:
    case PropertyTypeEnum::Long:
    case PropertyTypeEnum::Double:
    case PropertyTypeEnum::Float:
    // The declared type's kind is passed on, not the property kind, because WriteNumberOfKind
    // switches on TypeKind.
    case PropertyTypeEnum::Bool: return WriteNumberOfKind(value, type->kind);
    // Written as the integer even when no member has that value. ParseEnum accepts only defined
    // integers, so reading an undefined one back leaves the property unchanged.
    case PropertyTypeEnum::Enum: return JsonValue(static_cast<std::int32_t>(value.ToInt64()));
    case PropertyTypeEnum::Type: {
        // A class reference is stored by full name, the form that ReadProperty looks up again with
        // FindByFullName.
        const TypeInfo* referenced = value.As<const TypeInfo*>();
        return referenced ? JsonValue(referenced->fullName) : JsonValue();
    }
    case PropertyTypeEnum::DateTime: return JsonValue(value.As<runtime::util::DateTime>().ToString());
    case PropertyTypeEnum::Hashtable: return JsonValue(value.As<JsonTablePtr>());
    case PropertyTypeEnum::List: {
        auto list = MakeJsonList();
        const TypeInfo* element = type->genericArguments.at(0);
        const std::size_t size = type->listOps->size(value);
        for (std::size_t i = 0; i < size; ++i) list->push_back(WriteElement(type->listOps->at(value, i), element));
        return JsonValue(list);
    }
    case PropertyTypeEnum::Dictionary: {
        auto table = JsonTable::Make();
        // Values by the dictionary's value type, so a map of text to numbers keeps its numbers.
        const TypeInfo* mapped = type->genericArguments.at(1);
        for (const auto& [key, element] : type->mapOps->entries(value)) table->Set(KeyText(key), WriteElement(element, mapped));
        return JsonValue(table);
    }
    case PropertyTypeEnum::Object:
        if (value.IsNull()) return JsonValue();
        return JsonValue(EntitySerializer::ObjectToHashtable(value));
    }
    return JsonValue();
}

// Only text, Int32 and Int64 keys can be read. A key of another type, or integer text that does
// not parse, reaches the throw, because an entry without its key could not be stored.
Value ReadDictionaryKey(const std::string& key, const TypeInfo* type) {
    if (type->kind == TypeKind::String) return Value::From(key);
    if (type->kind == TypeKind::Int32) {
        if (auto number = Numbers::ParseInt32(key)) return Value::From(*number);
    } else if (type->kind == TypeKind::Int64) {
        if (auto number = Numbers::ParseInt64(key)) return Value::From(*number);
    }
    throw EntitySerializationError("Dictionary key \"" + key + "\" does not read as " + type->fullName);
}

// The value to set, or nothing to leave the property as it is.
std::optional<Value> ReadProperty(const JsonValue& value, const JsonSerializableProperty& property) {
    // Most scalar cases convert through ToText, so a JSON number 5 and a JSON string "5" take the
    // same path.
    const TypeInfo* type = property.info->propertyType;
    switch (property.type) {
    case PropertyTypeEnum::String:
        if (type->kind == TypeKind::Optional) {
            // A null JSON value empties the optional here; it does not leave the property as it
            // was.
            return type->optionalOps->wrap(value.IsNull() ? Value() : Value::From(value.ToText()));
        }
        return Value::From(value.ToText());
    case PropertyTypeEnum::Int:
        if (auto number = AnyStyleInteger<std::int32_t>(value.ToText())) return Value::From(*number);
        return std::nullopt;
    case PropertyTypeEnum::UInt:
        if (auto number = AnyStyleInteger<std::uint32_t>(value.ToText())) return Value::From(*number);
        return std::nullopt;
    case PropertyTypeEnum::Double:
        if (auto number = ParseCommaDouble(value.ToText())) return Value::From(*number);
        return std::nullopt;
    case PropertyTypeEnum::Long:
        if (auto number = ParseLong(value)) return Value::From(*number);
        return std::nullopt;
    case PropertyTypeEnum::Float:
        if (auto number = ParseCommaDouble(value.ToText())) return Value::From(ToFloat(*number));
        return std::nullopt;
    case PropertyTypeEnum::Bool:
        if (auto flag = ParseBool(value.ToText())) return Value::From(*flag);
        return std::nullopt;
    case PropertyTypeEnum::Type: {
        const std::string text = value.ToText();
        if (text.empty()) return std::nullopt;
        // The name is looked up in the current registry; a name it does not know keeps the
        // reference the property already has.
        const TypeInfo* referenced = Registry::Current().FindByFullName(text);
        if (!referenced) return std::nullopt;
        return Value::From(referenced);
    }
    case PropertyTypeEnum::DateTime:
        if (auto date = runtime::util::DateTime::TryParse(value.ToText())) return Value::From(*date);
        return std::nullopt;
    case PropertyTypeEnum::Hashtable: return Value::From(value.AsTable());
    case PropertyTypeEnum::Enum: return ParseEnum(value, type);
    case PropertyTypeEnum::List: {
        // A new list whatever the value: a key holding something else empties the property.
        Value list = type->listOps->makeEmpty();
        if (const auto elements = value.AsList()) {
            const TypeInfo* element = type->genericArguments.at(0);
            // ConvertElement throws on an unreadable element, which abandons the new list before
            // it is assigned, so the property keeps its old list.
            for (const JsonValue& item : *elements) type->listOps->pushBack(list, EntitySerializer::ConvertElement(item, element));
        }
        return list;
    }
    case PropertyTypeEnum::Dictionary: {
        // The map is built anew and replaces the old one, so entries missing from the JSON are not
        // carried over.
        Value map = type->mapOps->makeEmpty();
        if (const auto entries = value.AsTable()) {
            const TypeInfo* key = type->genericArguments.at(0);
            const TypeInfo* mapped = type->genericArguments.at(1);
            for (const auto& [name, item] : *entries) {
                type->mapOps->insert(map, ReadDictionaryKey(name, key), EntitySerializer::ConvertElement(item, mapped));
            }
        }
        return map;
    }
    case PropertyTypeEnum::Object:
        // A table produces a new object that replaces the nested one. Members the table does not
        // name therefore get the values the constructor gives, not those of the object held
        // before.
        if (const auto table = value.AsTable()) return EntitySerializer::HashtableToObject(type, table);
        // Anything that is not a table clears a property held by reference. One held by value has
        // no null state and is left alone.
        if (property.info->byReference) return Value::Null(type);
        return std::nullopt;
    }
    return std::nullopt;
}

// Being noreturn, it lets callers dereference their optional right after the check, since control
// cannot come back from here.
[[noreturn]] void ThrowUnreadable(const JsonValue& element, const TypeInfo* type) {
    throw EntitySerializationError("List or dictionary element \"" + element.ToText() + "\" does not read as " + type->fullName);
}

// Turns a parser's empty answer into an exception. Unlike a property, a list or dictionary element
// has no earlier value to fall back on.
template <class T> Value Required(std::optional<T> parsed, const JsonValue& element, const TypeInfo* type) {
    if (!parsed) ThrowUnreadable(element, type);
    return Value::From(*parsed);
}

} // namespace

// The reference returned stays good while nested calls add other classes, because unordered_map
// does not move its elements when it grows. Reset or a change of registry epoch clears the map and
// ends that, so neither may happen while a caller is still looping over the list.
const std::vector<JsonSerializableProperty>& EntitySerializer::GetProperties(const TypeInfo* type) {
    PropertyCache& cache = Cache();
    Registry& registry = Registry::Current();
    // The check comes before the lookup: entries made under an earlier epoch hold PropertyInfo
    // pointers that must not be used with the current registry.
    if (cache.epoch != registry.Epoch()) {
        cache.byType.clear();
        cache.epoch = registry.Epoch();
    }
    if (auto it = cache.byType.find(type); it != cache.byType.end()) return it->second;
    std::vector<JsonSerializableProperty> properties;
    const TypeInfo* attributeType = registry.TypeOf<JsonSerializable>();
    using namespace core::reflection::BindingFlags;
    // Non-public instance properties are included, so carrying the attribute decides what is
    // serialized, not visibility.
    for (const PropertyInfo* property : type->GetProperties(Instance | Public | NonPublic)) {
        for (const Value& attribute : core::reflection::AllAttributes(*property)) {
            if (attribute.Type() != attributeType) continue;
            JsonSerializableProperty entry;
            entry.info = property;
            // This static_cast is unchecked and relies on the exact type comparison above.
            entry.name = static_cast<const JsonSerializable*>(attribute.Instance().get())->name;
            entry.type = KindOf(property->propertyType);
            if (!property->propertyType->genericArguments.empty()) entry.typeOfGenericList = property->propertyType->genericArguments[0];
            properties.push_back(std::move(entry));
            // The first matching attribute wins, so a property is listed at most once.
            break;
        }
    }
    return cache.byType.emplace(type, std::move(properties)).first->second;
}

// Invalidates the references GetProperties has handed out. The lists are rebuilt on the next
// request for each class.
void EntitySerializer::Reset() {
    Cache().byType.clear();
    Cache().epoch = 0;
}

// The walk follows nested objects without remembering those already visited, so the object graph
// must be free of cycles.
JsonTablePtr EntitySerializer::ObjectToHashtable(const Value& obj) {
    if (!obj.HasValue() || obj.IsNull()) return nullptr;
    // Runs before any property is read, so values the object prepares in PreSerialize are the ones
    // written.
    if (IJsonSerializationCallback* callback = CallbackOf(obj)) callback->PreSerialize();
    if (obj.Type() == Registry::Current().TypeOf<JsonTable>()) {
        throw EntitySerializationError("You are trying to serialize a hashtable into a hashtable, this won't work");
    }
    auto table = JsonTable::Make();
    for (const JsonSerializableProperty& property : GetProperties(obj.Type())) {
        // A property without a getter gets no key at all, as opposed to a key with a null value.
        if (!property.info->CanRead()) continue;
        table->Set(property.name, WriteProperty(property.info->GetValue(obj), property));
    }
    return table;
}

// Goes through ObjectToHashtable, so PreSerialize runs here too and passing a raw table throws.
std::optional<std::string> EntitySerializer::Encode(const Value& obj) {
    return EntityMiniJSON::jsonEncode(JsonValue(ObjectToHashtable(obj)));
}

// Properties are set one by one in the order of GetProperties. If a conversion throws, those
// already set keep their new values and PostDeserialize is not called on this object.
Value EntitySerializer::HashtableToObject(const Value& obj, const JsonTablePtr& table, bool) {
    if (!table || !obj.HasValue() || obj.IsNull()) return obj;
    for (const JsonSerializableProperty& property : GetProperties(obj.Type())) {
        if (!property.info->CanWrite()) continue;
        const JsonValue* value = table->Find(property.name);
        // A missing key leaves the property untouched, while a key holding null still goes to
        // ReadProperty, which may empty the property.
        if (!value) continue;
        if (auto converted = ReadProperty(*value, property)) property.info->SetValue(obj, *converted);
    }
    // Called after the last property is set, so the object sees its complete state. Nested objects
    // have had their own call by then, since they are filled inside ReadProperty.
    if (IJsonSerializationCallback* callback = CallbackOf(obj)) callback->PostDeserialize();
    return obj;
}

Value EntitySerializer::HashtableToObject(const TypeInfo* type, const JsonTablePtr& table) {
    // Returns before an instance is made, so without a table even a class that has no
    // parameterless constructor does not throw.
    if (!table) return Value();
    return HashtableToObject(CreateInstance(type), table);
}

Value EntitySerializer::Decode(const TypeInfo* type, std::string_view json) {
    return HashtableToObject(type, hashtableFromJson(json));
}

// Reads one element by its declared type and throws where a scalar does not parse, so a list never
// loses an element silently and shifts the rest.
Value EntitySerializer::ConvertElement(const JsonValue& element, const TypeInfo* type) {
    const std::string text = element.ToText();
    switch (type->kind) {
    // An element that is not a JSON string becomes empty text: the number 5 in a list of text
    // gives "", whereas a text property would take its text form.
    case TypeKind::String: return Value::From(element.IsString() ? text : std::string());
    case TypeKind::Bool: return Required(ParseBool(text), element, type);
    case TypeKind::Int32: return Required(Numbers::ParseInt32(Trim(text)), element, type);
    case TypeKind::UInt32: return Required(Numbers::ParseUInt32(Trim(text)), element, type);
    case TypeKind::Int64: return Required(ParseLong(element), element, type);
    case TypeKind::Float: {
        auto number = ParseCommaDouble(text);
        if (!number) ThrowUnreadable(element, type);
        return Value::From(ToFloat(*number));
    }
    case TypeKind::Double: return Required(ParseCommaDouble(text), element, type);
    case TypeKind::Enum: {
        auto member = ParseEnum(element, type);
        if (!member) ThrowUnreadable(element, type);
        return *member;
    }
    default: break;
    }
    if (type->IsPrimitive()) {
        auto number = Numbers::ParseInt64(Trim(text));
        if (!number) ThrowUnreadable(element, type);
        return type->kind == TypeKind::UInt64 ? Value::From(static_cast<std::uint64_t>(*number)) : Value::From(*number);
    }
    // For optional text, anything but a JSON string, null included, gives an empty optional.
    if (IsOptionalText(type)) return type->optionalOps->wrap(element.IsString() ? Value::From(text) : Value());
    if (type == Registry::Current().TypeOf<JsonTable>()) return Value::From(element.AsTable());
    // Null is answered before the table test, so it yields a null object and does not throw as
    // other values that are not tables do.
    if (element.IsNull()) return Value::Null(type);
    const auto table = element.AsTable();
    if (!table) throw EntitySerializationError("List element \"" + text + "\" is not a table for a " + type->fullName);
    return HashtableToObject(type, table);
}

} // namespace ECS
