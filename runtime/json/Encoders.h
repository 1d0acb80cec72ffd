// The encoders between typed values (registry Values) and the JSON value tree: the
// interfaces, the typed base for custom encoders and the built-in encoders.
//
// Decode results are Values of exactly the declared type (an std::optional for nullable
// types), so that property setters and list inserts can take them. Encoders hold no
// state that changes after construction and may be shared between threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/reflection/Registry.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/JsonWriter.h"
#include "runtime/json/TypeInfoCache.h"

namespace VantrelModules::JSON {

using core::reflection::PropertyInfo;
using core::reflection::TypeInfo;
using core::reflection::Value;

class EncoderRepository;

class IEncoder {
public:
    virtual ~IEncoder() = default;
    virtual JsonValue Encode(const Value& data) const = 0;
    virtual Value Decode(const JsonValue& data) const = 0;
    // Writes the text of what Encode gives. The built-in encoders of scalars, lists, maps and
    // objects write their values straight, without the tree.
    virtual void Write(const Value& data, JsonWriter& out) const { out.Write(Encode(data)); }
    // Decodes straight into `slot`, a live object of type `slotType`, as Decode and a set
    // would leave it; false (nothing done) where the encoder has no such path for that type
    // and the caller decodes and sets instead.
    virtual bool DecodeInto(const JsonValue& data, const TypeInfo* slotType, void* slot) const {
        (void)data;
        (void)slotType;
        (void)slot;
        return false;
    }
};

class IPolymorphicEncoder {
public:
    virtual ~IPolymorphicEncoder() = default;
    virtual JsonValue EncodeWithPolymorphism(const Value& data) const = 0;
    virtual void WriteWithPolymorphism(const Value& data, JsonWriter& out) const { out.Write(EncodeWithPolymorphism(data)); }
};

// A value made once per encoder generation (EncoderRepository::Generation): what an encoder
// learns on first use about the encoders and properties it relies on, rebuilt only after a
// custom encoder was added. Readers of a current value take no lock; values made for an
// older generation stay alive (another thread may still read one) until the owner dies.
template <class T> class PerGeneration {
public:
    template <class Make> const T& Get(std::uint64_t generation, Make&& make) const {
        const Slot* slot = current_.load(std::memory_order_acquire);
        if (slot && slot->generation == generation) [[likely]]
            return slot->value;
        std::lock_guard lock(mutex_);
        slot = current_.load(std::memory_order_relaxed);
        if (slot && slot->generation == generation) return slot->value;
        made_.push_back(std::make_unique<Slot>(generation, make()));
        current_.store(made_.back().get(), std::memory_order_release);
        return made_.back()->value;
    }

private:
    struct Slot {
        Slot(std::uint64_t g, T v) : generation(g), value(std::move(v)) {}
        std::uint64_t generation;
        T value;
    };
    mutable std::atomic<const Slot*> current_{nullptr};
    mutable std::mutex mutex_;
    mutable std::vector<std::unique_ptr<Slot>> made_;
};

// The encoder selected for a declared type, with its polymorphic face when it has one (an
// object encoder), so that a loop over elements asks neither the repository nor the cast.
struct SelectedEncoder {
    std::shared_ptr<const IEncoder> encoder; // null when the type has none
    const IPolymorphicEncoder* polymorphic = nullptr;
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

// A scalar's decoding, typed once: Decode boxes it, DecodeInto writes it in place (a member
// of an object being decoded), which saves a heap cell per number.
template <class T> class ScalarEncoder : public IEncoder {
public:
    Value Decode(const JsonValue& data) const final { return Value::From(Read(data)); }
    bool DecodeInto(const JsonValue& data, const TypeInfo* slotType, void* slot) const final {
        // Another type of the same kind (long long beside int64_t) goes the boxed way.
        if (slotType != core::reflection::TypeOf<T>()) return false;
        *static_cast<T*>(slot) = Read(data);
        return true;
    }

protected:
    virtual T Read(const JsonValue& data) const = 0;
};

// Scalars. Each decoder names the conversions it accepts; anything else (nothing for a
// non-nullable type included) raises JsonException.
class StringEncoder : public ScalarEncoder<std::string> {
public:
    JsonValue Encode(const Value& data) const override;
    void Write(const Value& data, JsonWriter& out) const override;

protected:
    std::string Read(const JsonValue& data) const override;
};
class BoolEncoder : public ScalarEncoder<bool> {
public:
    JsonValue Encode(const Value& data) const override;
    void Write(const Value& data, JsonWriter& out) const override;

protected:
    bool Read(const JsonValue& data) const override;
};
class IntEncoder : public ScalarEncoder<std::int32_t> {
public:
    JsonValue Encode(const Value& data) const override;
    void Write(const Value& data, JsonWriter& out) const override;

protected:
    std::int32_t Read(const JsonValue& data) const override;
};
class UIntEncoder : public ScalarEncoder<std::uint32_t> {
public:
    JsonValue Encode(const Value& data) const override;
    void Write(const Value& data, JsonWriter& out) const override;

protected:
    std::uint32_t Read(const JsonValue& data) const override;
};
class LongEncoder : public ScalarEncoder<std::int64_t> {
public:
    JsonValue Encode(const Value& data) const override;
    void Write(const Value& data, JsonWriter& out) const override;

protected:
    std::int64_t Read(const JsonValue& data) const override;
};
class FloatEncoder : public ScalarEncoder<float> {
public:
    JsonValue Encode(const Value& data) const override;
    void Write(const Value& data, JsonWriter& out) const override;

protected:
    float Read(const JsonValue& data) const override;
};
class DoubleEncoder : public ScalarEncoder<double> {
public:
    JsonValue Encode(const Value& data) const override;
    void Write(const Value& data, JsonWriter& out) const override;

protected:
    double Read(const JsonValue& data) const override;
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
    void Write(const Value& data, JsonWriter& out) const override;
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
    void Write(const Value& data, JsonWriter& out) const override;
    Value Decode(const JsonValue& data) const override;

private:
    const SelectedEncoder& ElementEncoder() const;

    const TypeInfo* t;
    const TypeInfo* declaredInnerType;
    EncoderRepository& encoderRepository;
    PerGeneration<SelectedEncoder> elementEncoder_;
};

class DictionaryEncoder : public IEncoder {
public:
    DictionaryEncoder(const TypeInfo* type, EncoderRepository& encoderRepository);
    JsonValue Encode(const Value& data) const override;
    void Write(const Value& data, JsonWriter& out) const override;
    Value Decode(const JsonValue& data) const override;

private:
    const SelectedEncoder& EntryEncoder() const;

    const TypeInfo* type;
    const TypeInfo* entryType;
    EncoderRepository& encoderRepository;
    PerGeneration<SelectedEncoder> entryEncoder_;
};

class ObjectEncoder : public IEncoder, public IPolymorphicEncoder {
public:
    ObjectEncoder(const TypeInfo* declaredType, EncoderRepository& encoderRepository);
    // The declared class's properties and id.
    JsonValue Encode(const Value& data) const override;
    // The object's own class's properties and id.
    JsonValue EncodeWithPolymorphism(const Value& data) const override;
    void Write(const Value& data, JsonWriter& out) const override;
    void WriteWithPolymorphism(const Value& data, JsonWriter& out) const override;
    Value Decode(const JsonValue& data) const override;
    // Sets the table's known properties on `target` (of any class) and calls its
    // PostDeserialize.
    void Apply(const Value& target, const Hashtable& table) const;

    // What encoding and decoding objects of one class needs, learnt on first use: its JSON
    // properties with the encoders of their declared types, whether the class takes the
    // serialization callbacks, and the constructor a decode uses.
    struct Plan {
        struct Member {
            const std::string* name;
            const PropertyInfo* property;
            bool omitIfNull;
            SelectedEncoder selected; // `polymorphic` only where the property is polymorphic
        };
        const TypeInfo* type = nullptr;
        const PropertyTable* properties = nullptr;
        std::vector<Member> members; // in the order of the property table
        bool takesCallbacks = false;
        // No two members share a name and none is "_type_": the members' text can be written
        // one after another, as the table they would fill lists them.
        bool writesInOrder = true;
        const core::reflection::ConstructorInfo* constructor = nullptr; // parameterless; none when missing
    };
    // The plan of this encoder's declared class.
    const Plan& OwnPlan() const;

private:
    // The plan of `type`: this encoder's own, or that of the object encoder of `type`.
    const Plan& PlanOf(const TypeInfo* type) const;
    Plan MakePlan() const;
    JsonValue EncodeAs(const Value& data, const Plan& plan, const std::string* id) const;
    void WriteAs(const Value& data, const Plan& plan, const std::string* id, JsonWriter& out) const;
    // Whether an object encoded with `id` names its class in "_type_".
    bool WritesTypeId(const std::string* id) const;

    const TypeInfo* declaredType;
    const std::string* declaredTypeId; // none when the declared class has no type id
    EncoderRepository& encoderRepository;
    PerGeneration<Plan> plan_;
};

// What a decoded value becomes when set into a member of `type`: itself, or for nothing
// the zero value of a value type (enum 0, empty list or map, empty optional), or a
// null reference.
Value Settable(Value decoded, const TypeInfo* type);

// Whether a derived element may go into a list or dictionary declared for its base;
// throws the derived-class JsonException otherwise.
void CheckPolymorphicElement(const Value& element, const TypeInfo* declaredType, EncoderRepository& repository);

} // namespace VantrelModules::JSON
