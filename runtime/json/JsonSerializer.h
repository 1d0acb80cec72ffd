// JsonSerializer: registered objects to JSON text and back, over the type registry and
// the MiniJSON reader and writer; with Json and PartialSerialization, its two halves.
//
// Which classes and properties take part comes from their registration (JsonAttributes.h).
// Objects travel as std::shared_ptr; a property declared for a base class with typed
// subclasses is written with "_type_" and read back (from "$type" or "_type_") as the
// subclass. The facade keeps one repository per run; call Reset() after installing
// another type registry. All entry points are safe from several threads at once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/reflection/Registry.h"
#include "runtime/json/EncoderRepository.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonWriter.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/json/MiniJSONValue.h"

namespace VantrelModules::JSON {

class IJson {
public:
    virtual ~IJson() = default;
    virtual std::string Encode(const Value& o, bool prettyPrint, int indent) = 0;
    virtual Value Decode(std::string_view s, const TypeInfo* t) = 0;
};

class Json : public IJson {
public:
    explicit Json(std::shared_ptr<EncoderRepository> repository) : repository_(std::move(repository)) {}
    // Nothing writes null. A class with a type id is encoded through its nearest base
    // without one, so its "_type_" is written. Throws JsonException "No encoder found!".
    std::string Encode(const Value& o, bool prettyPrint, int indent) override;
    // Lenient reading; unreadable text gives nothing.
    Value Decode(std::string_view s, const TypeInfo* t) override;
    // Nothing unless the text is well formed throughout (for stored and downloaded data).
    Value DecodeStrict(std::string_view s, const TypeInfo* t);

private:
    std::shared_ptr<EncoderRepository> repository_;
};

class IPartialSerialization {
public:
    virtual ~IPartialSerialization() = default;
    virtual Value HashtableToObject(const TypeInfo* t, const JsonValue& obj) = 0;
    virtual Value ApplyHashtableToObject(const Value& obj, const HashtablePtr& hashtable) = 0;
    virtual JsonValue ObjectToHashtable(const Value& obj) = 0;
};

class PartialSerialization : public IPartialSerialization {
public:
    explicit PartialSerialization(std::shared_ptr<EncoderRepository> repository) : repository_(std::move(repository)) {}
    Value HashtableToObject(const TypeInfo* t, const JsonValue& obj) override;
    // Sets the table's known properties on `obj` and returns it; nothing for no table.
    Value ApplyHashtableToObject(const Value& obj, const HashtablePtr& hashtable) override;
    // The non-polymorphic tree of any value; throws JsonException "No encoder found!".
    JsonValue ObjectToHashtable(const Value& obj) override;
    // The text of ObjectToHashtable's tree, written without the tree.
    void WriteObject(const Value& obj, JsonWriter& out);
    // Whether an object decoded as `t` may hold tables or lists of the tree it was decoded
    // from (free JSON members keep them), anywhere among its members or in a subclass the
    // tree could name. Conservative: a custom encoder may.
    bool DecodedMayShareTree(const TypeInfo* t);

private:
    std::shared_ptr<EncoderRepository> repository_;
};

} // namespace VantrelModules::JSON

class JsonSerializer {
public:
    using Value = core::reflection::Value;
    using TypeInfo = core::reflection::TypeInfo;
    using JsonValue = VantrelModules::JSON::JsonValue;
    using HashtablePtr = VantrelModules::JSON::HashtablePtr;
    using ArrayListPtr = VantrelModules::JSON::ArrayListPtr;

    static std::string Encode(const Value& obj, bool prettyPrint = false, int indent = 0);
    template <class T> static std::string Encode(const T& obj, bool prettyPrint = false, int indent = 0) {
        return Encode(Value::From(obj), prettyPrint, indent);
    }

    // The decoded object, or nothing (an empty Value).
    static Value Decode(const TypeInfo* objType, std::string_view jsonString);
    // T is the object's std::shared_ptr (nullptr for nothing) or a value type; a decoded
    // value of another type raises core::reflection::BadValueCast.
    template <class T> static T Decode(std::string_view json) { return As<T>(Decode(TypeOfDecoded<T>(), json)); }
    // The same, giving nothing unless the whole text is well-formed JSON.
    static Value DecodeStrict(const TypeInfo* objType, std::string_view jsonString);
    template <class T> static T DecodeStrict(std::string_view json) { return As<T>(DecodeStrict(TypeOfDecoded<T>(), json)); }

    static Value HashtableToObject(const TypeInfo* t, const JsonValue& table);
    template <class T> static T HashtableToObject(const JsonValue& table) {
        return As<T>(HashtableToObject(TypeOfDecoded<T>(), table));
    }
    static Value ApplyHashtableToObject(const Value& obj, const HashtablePtr& table);
    template <class T> static std::shared_ptr<T> ApplyHashtableToObject(const std::shared_ptr<T>& obj, const HashtablePtr& table) {
        return ApplyHashtableToObject(Value::From(obj), table).template As<std::shared_ptr<T>>();
    }
    static JsonValue ObjectToHashtable(const Value& obj);
    template <class T> static JsonValue ObjectToHashtable(const T& obj) { return ObjectToHashtable(Value::From(obj)); }
    // The text of ObjectToHashtable(obj), compact, written straight from the object.
    static void WriteObject(const Value& obj, VantrelModules::JSON::JsonWriter& out);
    template <class T> static void WriteObject(const T& obj, VantrelModules::JSON::JsonWriter& out) {
        WriteObject(Value::From(obj), out);
    }
    // Whether an object HashtableToObject<T> decodes may share tables or lists with the tree it
    // was decoded from; when not, the tree may be changed or kept by others afterwards.
    static bool DecodedMayShareTree(const TypeInfo* t);
    template <class T> static bool DecodedMayShareTree() { return DecodedMayShareTree(TypeOfDecoded<T>()); }
    template <class T> static JsonValue SerializeProperty(const T& obj) { return ObjectToHashtable(Value::From(obj)); }

    template <class T> static ArrayListPtr GenericListToArrayList(const std::vector<T>& list) {
        return ObjectToHashtable(Value::From(list)).tryArrayList();
    }
    // Nothing decoded gives an empty list.
    template <class T> static std::vector<T> ArrayListToGenericList(const ArrayListPtr& array) {
        Value list = HashtableToObject(core::reflection::TypeOf<std::vector<T>>(), JsonValue(array));
        if (!list.HasValue() || list.IsNull()) return {};
        return list.As<std::vector<T>>();
    }

    // Adds a custom encoder for exactly T (dates, say); kept across Reset().
    template <class T> static void RegisterCustomEncoder(std::shared_ptr<const VantrelModules::JSON::IEncoder> encoder) {
        AddCustomEncoder([encoder](VantrelModules::JSON::EncoderRepository& repository) {
            repository.RegisterCustomEncoder<T>(encoder);
        });
    }

    static void SetMainThreadId(std::thread::id threadId) { VantrelModules::JSON::MiniJSON::SetMainThreadId(threadId); }
    // Drops every cache; the next call reads the registry that is current then.
    static void Reset();
    static std::shared_ptr<VantrelModules::JSON::EncoderRepository> Repository();

private:
    template <class T> static const TypeInfo* TypeOfDecoded() { return core::reflection::TypeOf<T>(); }
    template <class T> static T As(const Value& v) {
        if constexpr (core::reflection::detail::IsSharedPtr<T>::value) {
            if (!v.HasValue()) return nullptr;
        }
        return v.As<T>();
    }
    static void AddCustomEncoder(std::function<void(VantrelModules::JSON::EncoderRepository&)> registration);
};

template <class T> std::optional<std::vector<T>> VantrelModules::JSON::MiniJSONValue::GetValuesAsIEnumerable() const {
    if (IncomingValue.isNull()) return std::nullopt;
    if (IncomingValue.isArrayList()) return JsonSerializer::ArrayListToGenericList<T>(IncomingValue.asArrayList());
    if (IncomingValue.isHashtable()) {
        Value decoded = JsonSerializer::HashtableToObject(core::reflection::TypeOf<T>(), IncomingValue);
        if (!decoded.HasValue() || decoded.IsNull()) return std::nullopt;
        return std::vector<T>{decoded.As<T>()};
    }
    return std::nullopt;
}
