// The encoders between typed values (registry Values) and the JSON value tree: the
// interfaces, the typed base for custom encoders and the built-in encoders.
//
// Decode results are Values of exactly the declared type (an std::optional for nullable
// types), so that property setters and list inserts can take them. Encoders hold no
// state that changes after construction and may be shared between threads.
#pragma once

#include <memory>
#include <string>

#include "core/reflection/Registry.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/JsonValue.h"

namespace VantrelModules::JSON {

using core::reflection::TypeInfo;
using core::reflection::Value;

class EncoderRepository;

class IEncoder {
public:
    virtual ~IEncoder() = default;
    virtual JsonValue Encode(const Value& data) const = 0;
    virtual Value Decode(const JsonValue& data) const = 0;
};

class IPolymorphicEncoder {
public:
    virtual ~IPolymorphicEncoder() = default;
    virtual JsonValue EncodeWithPolymorphism(const Value& data) const = 0;
};

// The typed base for custom encoders: casts the value to T for the typed Encode and
// wraps the T of the typed Decode.
template <class T> class Encoder : public IEncoder {
public:
    virtual JsonValue EncodeTyped(const T& data) const = 0;
    virtual T DecodeTyped(const JsonValue& data) const = 0;

    JsonValue Encode(const Value& data) const override { return EncodeTyped(data.As<T>()); }
    Value Decode(const JsonValue& data) const override { return Value::From(DecodeTyped(data)); }
};

// Scalars. Each decoder names the conversions it accepts; anything else (nothing for a
// non-nullable type included) raises JsonException.
class StringEncoder : public IEncoder {
public:
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;
};
class BoolEncoder : public IEncoder {
public:
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;
};
class IntEncoder : public IEncoder {
public:
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;
};
class UIntEncoder : public IEncoder {
public:
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;
};
class LongEncoder : public IEncoder {
public:
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;
};
class FloatEncoder : public IEncoder {
public:
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;
};
class DoubleEncoder : public IEncoder {
public:
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;
};
// Tables and lists pass through unchanged; nothing decodes as a null pointer.
template <class Container> class ContainerEncoder : public IEncoder {
public:
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;
};
using HashtableEncoder = ContainerEncoder<Hashtable>;
using ArrayListEncoder = ContainerEncoder<ArrayList>;
// Raw tree values pass through unchanged.
class JsonValueEncoder : public IEncoder {
public:
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;
};
// Colours as "RRGGBBAA"; reads "#RRGGBB", "0xRRGGBBAA" and the like, anything
// unreadable as transparent black.
class ColorEncoder : public IEncoder {
public:
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;
};
class MiniJsonValueEncoder : public IEncoder {
public:
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;
};

// std::optional<T> over the encoder of T: nothing stays nothing.
class NullableEncoder : public IEncoder {
public:
    NullableEncoder(const TypeInfo* type, std::shared_ptr<const IEncoder> inner) : type_(type), inner_(std::move(inner)) {}
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;

private:
    const TypeInfo* type_;
    std::shared_ptr<const IEncoder> inner_;
};

// Enums as their integer; read from an integer or an exact name. A value that is not
// defined decodes as nothing (or as Unknown when the enum has it), with a console line.
class EnumEncoder : public IEncoder {
public:
    explicit EnumEncoder(const TypeInfo* t) : t(t) {}
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;

private:
    const TypeInfo* t;
};

class ListEncoder : public IEncoder {
public:
    ListEncoder(const TypeInfo* t, EncoderRepository& encoderRepository);
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;

private:
    const TypeInfo* t;
    const TypeInfo* declaredInnerType;
    EncoderRepository& encoderRepository;
};

class DictionaryEncoder : public IEncoder {
public:
    DictionaryEncoder(const TypeInfo* type, EncoderRepository& encoderRepository);
    JsonValue Encode(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;

private:
    const TypeInfo* type;
    const TypeInfo* entryType;
    EncoderRepository& encoderRepository;
};

class ObjectEncoder : public IEncoder, public IPolymorphicEncoder {
public:
    ObjectEncoder(const TypeInfo* declaredType, EncoderRepository& encoderRepository);
    // The declared class's properties and id.
    JsonValue Encode(const Value& data) const override;
    // The object's own class's properties and id.
    JsonValue EncodeWithPolymorphism(const Value& data) const override;
    Value Decode(const JsonValue& data) const override;
    // Sets the table's known properties on `target` (of any class) and calls its
    // PostDeserialize.
    void Apply(const Value& target, const Hashtable& table) const;

private:
    JsonValue EncodeAs(const Value& data, const TypeInfo* classUsed, const std::string* id) const;

    const TypeInfo* declaredType;
    const std::string* declaredTypeId; // none when the declared class has no type id
    EncoderRepository& encoderRepository;
};

// What a decoded value becomes when set into a member of `type`: itself, or for nothing
// the zero value of a value type (enum 0, empty list or map, empty optional), or a
// null reference.
Value Settable(Value decoded, const TypeInfo* type);

// Whether a derived element may go into a list or dictionary declared for its base;
// throws the derived-class JsonException otherwise.
void CheckPolymorphicElement(const Value& element, const TypeInfo* declaredType, EncoderRepository& repository);

} // namespace VantrelModules::JSON
