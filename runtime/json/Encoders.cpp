// The built-in encoders between registry Values and the JSON value tree.
#include "runtime/json/Encoders.h"

#include "engine/console/Debug.h"
#include "engine/math/Math.h"
#include "runtime/json/EncoderRepository.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/MiniJSONValue.h"
#include "runtime/json/NumberFormat.h"

namespace VantrelModules::JSON {

using core::reflection::TypeKind;
using core::reflection::TypeOf;

namespace {

const char* KindName(const JsonValue& v) {
    switch (v.kind()) {
    case JsonValue::Kind::Null: return "nothing";
    case JsonValue::Kind::Bool: return "a bool";
    case JsonValue::Kind::String: return "text";
    case JsonValue::Kind::ArrayList: return "a list";
    case JsonValue::Kind::Hashtable: return "a table";
    case JsonValue::Kind::Opaque: return "an object";
    default: return "a number";
    }
}

[[noreturn]] void ThrowConversion(const JsonValue& data, const std::string& target) {
    throw JsonException("Cannot convert " + std::string(KindName(data)) +
                        (data.isNumber() || data.isString() ? " (" + data.toText() + ")" : std::string()) + " to " + target);
}

bool IsNothing(const Value& v) { return !v.HasValue() || v.IsNull(); }

const IPolymorphicEncoder* AsPolymorphic(const std::shared_ptr<const IEncoder>& encoder) {
    return dynamic_cast<const IPolymorphicEncoder*>(encoder.get());
}

std::shared_ptr<const IEncoder> RequireEncoder(EncoderRepository& repository, const TypeInfo* type) {
    auto encoder = repository.Get(type);
    if (!encoder) throw JsonException("No encoder found for " + type->fullName);
    return encoder;
}

JsonValue EncodeElement(const Value& element, const TypeInfo* declared, const std::shared_ptr<const IEncoder>& encoder,
                        EncoderRepository& repository) {
    if (IsNothing(element)) return JsonValue();
    CheckPolymorphicElement(element, declared, repository);
    if (const IPolymorphicEncoder* polymorphic = AsPolymorphic(encoder)) return polymorphic->EncodeWithPolymorphism(element);
    return encoder->Encode(element);
}

} // namespace

Value Settable(Value decoded, const TypeInfo* type) {
    if (decoded.HasValue()) return decoded;
    if (type->enumOps) return type->enumOps->fromInteger(0);
    if (type->listOps) return type->listOps->makeEmpty();
    if (type->mapOps) return type->mapOps->makeEmpty();
    if (type->optionalOps) return type->optionalOps->wrap(Value());
    return Value::Null(type);
}

void CheckPolymorphicElement(const Value& element, const TypeInfo* declaredType, EncoderRepository& repository) {
    const TypeInfo* actual = element.Type();
    if (!actual || actual == declaredType || !declaredType->IsAssignableFrom(actual)) return;
    if (repository.typeInfoCache.GetTypeId(actual)) return;
    if (actual->HasAttribute<JsonOmitValidatingPolymorphismAttribute>()) return;
    throw JsonException("Attempting to serialize a derived class without a JsonType attribute or JsonOmitValidation "
                        "attribute! This will break during deserialization.");
}

// ---- scalars -----------------------------------------------------------------------

JsonValue StringEncoder::Encode(const Value& data) const {
    if (IsNothing(data)) return JsonValue();
    return JsonValue(data.As<std::string>());
}
Value StringEncoder::Decode(const JsonValue& data) const {
    if (const std::string* s = data.tryString()) return Value::From(*s);
    if (data.isNull()) return Value::From(std::string());
    return Value::From(data.toText());
}

JsonValue BoolEncoder::Encode(const Value& data) const { return JsonValue(data.As<bool>()); }
Value BoolEncoder::Decode(const JsonValue& data) const {
    if (auto b = data.tryBool()) return Value::From(*b);
    ThrowConversion(data, "bool");
}

JsonValue IntEncoder::Encode(const Value& data) const { return JsonValue(data.As<std::int32_t>()); }
Value IntEncoder::Decode(const JsonValue& data) const {
    if (const std::string* s = data.tryString()) return Value::From(ParseInt32(*s).value_or(0));
    if (data.isNumber()) {
        if (auto i = data.tryInt()) return Value::From(*i);
    }
    ThrowConversion(data, "int");
}

JsonValue UIntEncoder::Encode(const Value& data) const { return JsonValue(data.As<std::uint32_t>()); }
Value UIntEncoder::Decode(const JsonValue& data) const {
    if (data.isInteger()) {
        std::int64_t v = data.asInt64();
        if (v >= 0 && v <= UINT32_MAX) return Value::From(static_cast<std::uint32_t>(v));
    } else if (auto d = data.tryDouble()) {
        if (auto u = RoundToUInt32(*d)) return Value::From(*u);
    }
    ThrowConversion(data, "uint");
}

JsonValue LongEncoder::Encode(const Value& data) const { return JsonValue(data.As<std::int64_t>()); }
Value LongEncoder::Decode(const JsonValue& data) const {
    if (auto i = data.tryInt64()) return Value::From(*i);
    ThrowConversion(data, "long");
}

JsonValue FloatEncoder::Encode(const Value& data) const { return JsonValue(data.As<float>()); }
Value FloatEncoder::Decode(const JsonValue& data) const {
    if (data.isNumber()) return Value::From(data.asFloat());
    ThrowConversion(data, "float");
}

JsonValue DoubleEncoder::Encode(const Value& data) const { return JsonValue(data.As<double>()); }
Value DoubleEncoder::Decode(const JsonValue& data) const {
    if (auto d = data.tryDouble()) return Value::From(*d);
    ThrowConversion(data, "double");
}

template <class Container> JsonValue ContainerEncoder<Container>::Encode(const Value& data) const {
    if (IsNothing(data)) return JsonValue();
    return JsonValue(data.As<std::shared_ptr<Container>>());
}
template <class Container> Value ContainerEncoder<Container>::Decode(const JsonValue& data) const {
    if (data.isNull()) return Value::Null(TypeOf<Container>());
    if constexpr (std::is_same_v<Container, Hashtable>) {
        if (data.isHashtable()) return Value::From(data.asHashtable());
    } else {
        if (data.isArrayList()) return Value::From(data.asArrayList());
    }
    ThrowConversion(data, std::is_same_v<Container, Hashtable> ? "Hashtable" : "ArrayList");
}
template class ContainerEncoder<Hashtable>;
template class ContainerEncoder<ArrayList>;

JsonValue JsonValueEncoder::Encode(const Value& data) const {
    if (IsNothing(data)) return JsonValue();
    return data.As<JsonValue>();
}
Value JsonValueEncoder::Decode(const JsonValue& data) const { return Value::From(data); }

JsonValue ColorEncoder::Encode(const Value& data) const {
    return JsonValue(engine::ColorUtility::ToHtmlStringRGBA(data.As<engine::Color>()));
}
Value ColorEncoder::Decode(const JsonValue& data) const {
    std::string text = data.toText();
    for (const char* mark : {"0x", "#"}) {
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.erase(at, std::string(mark).size());
    }
    if (text.size() == 6) text += "FF";
    float channels[4] = {0, 0, 0, 0};
    bool readable = text.size() >= 8;
    for (int i = 0; readable && i < 4; ++i) {
        auto hex = [](char c) {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        int high = hex(text[2 * i]), low = hex(text[2 * i + 1]);
        readable = high >= 0 && low >= 0;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    if (!readable) return Value::From(engine::Color(0, 0, 0, 0));
    return Value::From(engine::Color(channels[0], channels[1], channels[2], channels[3]));
}

JsonValue MiniJsonValueEncoder::Encode(const Value& data) const {
    const MiniJSONValue* wrapper = IsNothing(data) ? nullptr : data.TryGet<MiniJSONValue>();
    if (!wrapper || wrapper->IncomingValue.isNull()) throw JsonException("MiniJsonValue data cannot be null");
    if (!wrapper->IncomingValue.isContainer())
        throw JsonException("MiniJsonValue data must be an ArrayList or a Hashtable, not " + std::string(KindName(wrapper->IncomingValue)));
    return wrapper->IncomingValue;
}
Value MiniJsonValueEncoder::Decode(const JsonValue& data) const {
    return Value::From(std::make_shared<MiniJSONValue>(MiniJSONValue{data}));
}

JsonValue NullableEncoder::Encode(const Value& data) const {
    if (IsNothing(data)) return JsonValue();
    if (data.Type() != type_) return inner_->Encode(data);
    if (!type_->optionalOps->hasValue(data)) return JsonValue();
    return inner_->Encode(type_->optionalOps->get(data));
}
Value NullableEncoder::Decode(const JsonValue& data) const {
    if (data.isNull()) return type_->optionalOps->wrap(Value());
    return type_->optionalOps->wrap(inner_->Decode(data));
}

// ---- enums -------------------------------------------------------------------------

JsonValue EnumEncoder::Encode(const Value& data) const {
    return JsonValue(static_cast<std::int32_t>(t->enumOps->toInteger(data)));
}

Value EnumEncoder::Decode(const JsonValue& data) const {
    const auto& names = t->enumOps->names;
    std::string s = data.toText();
    if (std::optional<std::int32_t> number = ParseInt32(s)) {
        bool defined = false;
        for (const auto& [name, value] : names) defined = defined || value == *number;
        if (!defined && !t->HasAttribute<FlagsAttribute>()) {
            engine::Debug::LogError("EnumEncoder: Could not parse enum: " + t->fullName + " (int value: " +
                                    std::to_string(*number) + ")");
            return Value();
        }
        return t->enumOps->fromInteger(*number);
    }
    for (const auto& [name, value] : names) {
        if (name == s) return t->enumOps->fromInteger(value);
    }
    for (const auto& [name, value] : names) {
        if (name == "Unknown") {
            engine::Debug::LogWarning("EnumEncoder: Unknown enum received for: " + t->fullName + " (object value: " + s +
                                      "). Defaulting value to 'Unknown', since enum has this defined.");
            return t->enumOps->fromInteger(value);
        }
    }
    engine::Debug::LogError("EnumEncoder: Could not parse enum: " + t->fullName + " (object value: " + s + ")");
    return Value();
}

// ---- lists and dictionaries --------------------------------------------------------

ListEncoder::ListEncoder(const TypeInfo* t, EncoderRepository& encoderRepository)
    : t(t), declaredInnerType(t->genericArguments.at(0)), encoderRepository(encoderRepository) {}

JsonValue ListEncoder::Encode(const Value& data) const {
    if (IsNothing(data)) return JsonValue();
    auto encoder = RequireEncoder(encoderRepository, declaredInnerType);
    std::size_t count = t->listOps->size(data);
    auto list = std::make_shared<ArrayList>();
    list->reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        list->push_back(EncodeElement(t->listOps->at(data, i), declaredInnerType, encoder, encoderRepository));
    return list;
}

Value ListEncoder::Decode(const JsonValue& data) const {
    if (data.isNull()) return Value();
    if (!data.isArrayList()) ThrowConversion(data, t->fullName);
    auto encoder = RequireEncoder(encoderRepository, declaredInnerType);
    Value list = t->listOps->makeEmpty();
    for (const JsonValue& element : *data.asArrayList()) {
        Value decoded = element.isNull() ? Value() : encoder->Decode(element);
        t->listOps->pushBack(list, Settable(std::move(decoded), declaredInnerType));
    }
    return list;
}

DictionaryEncoder::DictionaryEncoder(const TypeInfo* type, EncoderRepository& encoderRepository)
    : type(type), entryType(type->genericArguments.at(1)), encoderRepository(encoderRepository) {}

JsonValue DictionaryEncoder::Encode(const Value& data) const {
    if (IsNothing(data)) return JsonValue();
    auto encoder = RequireEncoder(encoderRepository, entryType);
    auto entries = type->mapOps->entries(data);
    auto table = std::make_shared<Hashtable>();
    table->reserve(entries.size());
    for (const auto& [key, value] : entries) {
        // Table keys are text; other keys go by their decimal text.
        std::string text = key.Type() && key.Type()->kind == TypeKind::String ? key.As<std::string>()
                                                                               : std::to_string(key.ToInt64());
        table->set(std::move(text), EncodeElement(value, entryType, encoder, encoderRepository));
    }
    return table;
}

Value DictionaryEncoder::Decode(const JsonValue& data) const {
    if (data.isNull()) return Value();
    if (!data.isHashtable()) ThrowConversion(data, type->fullName);
    if (type->genericArguments.at(0)->kind != TypeKind::String)
        throw JsonException("Only dictionaries with text keys can be filled from JSON: " + type->fullName);
    auto encoder = RequireEncoder(encoderRepository, entryType);
    Value map = type->mapOps->makeEmpty();
    for (const auto& [key, value] : *data.asHashtable())
        type->mapOps->insert(map, Value::From(key), Settable(encoder->Decode(value), entryType));
    return map;
}

// ---- objects -----------------------------------------------------------------------

ObjectEncoder::ObjectEncoder(const TypeInfo* declaredType, EncoderRepository& encoderRepository)
    : declaredType(declaredType),
      declaredTypeId(encoderRepository.typeInfoCache.GetTypeId(declaredType)),
      encoderRepository(encoderRepository) {}

JsonValue ObjectEncoder::Encode(const Value& data) const { return EncodeAs(data, declaredType, declaredTypeId); }

JsonValue ObjectEncoder::EncodeWithPolymorphism(const Value& data) const {
    if (IsNothing(data)) return JsonValue();
    const TypeInfo* actual = data.Type();
    return EncodeAs(data, actual, encoderRepository.typeInfoCache.GetTypeId(actual));
}

JsonValue ObjectEncoder::EncodeAs(const Value& data, const TypeInfo* classUsed, const std::string* id) const {
    if (IsNothing(data)) return JsonValue();
    if (void* callback = data.RawAs(TypeOf<IJsonSerializationCallback>()))
        static_cast<IJsonSerializationCallback*>(callback)->PreSerialize();
    const PropertyTable& properties = encoderRepository.typeInfoCache.GetProperties(classUsed);
    auto table = std::make_shared<Hashtable>();
    table->reserve(properties.Entries().size() + 1);
    // A class without an id of its own reads back as the declared class: writing an
    // empty "_type_" would make it read back as nothing.
    if (id && (!declaredTypeId || *id != *declaredTypeId)) table->set("_type_", *id);
    for (const auto& [name, metadata] : properties.Entries()) {
        const PropertyInfo& property = *metadata.property;
        if (!property.CanRead()) continue;
        auto encoder = encoderRepository.Get(property.propertyType);
        if (!encoder) throw JsonException("No encoder found for property " + name + " of " + classUsed->fullName);
        Value value = property.GetValue(data);
        const IPolymorphicEncoder* polymorphic = metadata.isPolymorphic ? AsPolymorphic(encoder) : nullptr;
        JsonValue encoded = polymorphic ? polymorphic->EncodeWithPolymorphism(value) : encoder->Encode(value);
        if (encoded.isNull() && metadata.omitIfNull) continue;
        table->set(name, std::move(encoded));
    }
    return table;
}

Value ObjectEncoder::Decode(const JsonValue& data) const {
    if (data.isNull()) return Value();
    if (!data.isHashtable()) ThrowConversion(data, declaredType->fullName);
    const Hashtable& table = *data.asHashtable();
    const TypeInfo* actual = declaredType;
    const JsonValue* typeKey = table.find("$type");
    if (!typeKey) typeKey = table.find("_type_");
    if (typeKey) {
        actual = encoderRepository.typeInfoCache.GetType(typeKey->toText(), declaredType);
        if (!actual) return Value();
    }
    const core::reflection::ConstructorInfo* constructor = nullptr;
    for (const auto& candidate : actual->constructors) {
        if (!candidate.parameterTypes.empty()) continue;
        if (!constructor || candidate.visibility == core::reflection::Visibility::Public) constructor = &candidate;
    }
    if (!constructor) throw JsonException("No parameterless constructor to decode " + actual->fullName);
    Value instance = constructor->Invoke({});
    Apply(instance, table);
    return instance;
}

void ObjectEncoder::Apply(const Value& target, const Hashtable& table) const {
    const PropertyTable& properties = encoderRepository.typeInfoCache.GetProperties(target.Type());
    for (const auto& [key, value] : table) {
        const PropertyMetadata* metadata = properties.Find(key);
        if (!metadata || !metadata->property->CanWrite()) continue;
        const PropertyInfo& property = *metadata->property;
        auto encoder = encoderRepository.Get(property.propertyType);
        if (!encoder) throw JsonException("No encoder found for property " + key + " of " + target.Type()->fullName);
        Value decoded = Settable(encoder->Decode(value), property.propertyType);
        try {
            property.SetValue(target, decoded);
        } catch (const core::reflection::BadValueCast& error) {
            throw JsonException("Cannot set property " + key + " of " + target.Type()->fullName + ": " + error.what());
        }
    }
    if (void* callback = target.RawAs(TypeOf<IJsonSerializationCallback>()))
        static_cast<IJsonSerializationCallback*>(callback)->PostDeserialize();
}

} // namespace VantrelModules::JSON
