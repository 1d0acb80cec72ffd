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

// Converts typed values to JSON and back: Encode builds a JsonValue tree, Write sends the same
// content straight to a JsonWriter, and Decode or Read takes a tree apart. Encoders for lists,
// dictionaries and objects ask the repository for the encoders of what they contain and keep the
// choice until its generation changes. Objects work from a plan that holds the members, their
// encoders and the constructor. Encode and Write have to stay in step, because some Write methods
// fall back on Encode. A decoder may return an empty Value, which Settable turns into something
// the target can hold.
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

// The content is quoted only for numbers and text: the text abc read as a bool gives "Cannot
// convert text (abc) to bool", while a list is named by its kind alone. Being noreturn, it can end
// a Read method that has no return after it.
[[noreturn]] void ThrowConversion(const JsonValue& data, const std::string& target) {
    throw JsonException("Cannot convert " + std::string(KindName(data)) +
                        (data.isNumber() || data.isString() ? " (" + data.toText() + ")" : std::string()) + " to " + target);
}

// Covers both a Value that holds nothing at all and one that holds a null; the encoders write JSON
// null for either.
bool IsNothing(const Value& v) { return !v.HasValue() || v.IsNull(); }

// Whether an object of `type` converts to `target` (Value::RawAs walks the same links).
bool ReachesThroughBases(const TypeInfo* type, const TypeInfo* target) {
    // A type reaches itself, and the bases are then followed depth first.
    if (type == target) return true;
    for (const auto& link : type->bases) {
        if (ReachesThroughBases(link.base, target)) return true;
    }
    return false;
}

const SelectedEncoder& RequireEncoder(const SelectedEncoder& selected, const TypeInfo* type) {
    // Callers ask before they look at any element, so even an empty list or dictionary raises this
    // when its inner type has no encoder.
    if (!selected.encoder) throw JsonException("No encoder found for " + type->fullName);
    return selected;
}

JsonValue EncodeElement(const Value& element, const TypeInfo* declared, const SelectedEncoder& selected,
                        EncoderRepository& repository) {
    if (IsNothing(element)) return JsonValue();
    // Checked before encoding, so a derived element that could not be read back as its own class
    // stops the work here.
    CheckPolymorphicElement(element, declared, repository);
    if (selected.polymorphic) return selected.polymorphic->EncodeWithPolymorphism(element);
    return selected.encoder->Encode(element);
}

// EncodeElement's text.
void WriteElement(const Value& element, const TypeInfo* declared, const SelectedEncoder& selected,
                  EncoderRepository& repository, JsonWriter& out) {
    if (IsNothing(element)) return out.Null();
    CheckPolymorphicElement(element, declared, repository);
    if (selected.polymorphic) return selected.polymorphic->WriteWithPolymorphism(element, out);
    selected.encoder->Write(element, out);
}

} // namespace

// Gives an empty decoding result a form that fits the declared type. Unknown enum text, for
// example, decodes to an empty Value and becomes the enum's 0 here, whether or not a name stands
// for 0. Lists and maps become empty ones, optionals become unset, and other types get a null of
// their type.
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
    // Only a real subclass of the declared type is questioned. An element of exactly that type, or
    // of a type not assignable to it, passes.
    if (!actual || actual == declaredType || !declaredType->IsAssignableFrom(actual)) return;
    // A type id is enough, since Decode can find the class again by it. Without one, the class
    // must carry the attribute that waives this check.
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
void StringEncoder::Write(const Value& data, JsonWriter& out) const {
    if (IsNothing(data)) return out.Null();
    // Text that can be reached in place is written without a copy; As serves values that give no
    // string pointer.
    if (const std::string* text = data.TryGet<std::string>()) return out.String(*text);
    out.String(data.As<std::string>());
}
std::string StringEncoder::Read(const JsonValue& data) const {
    if (const std::string* s = data.tryString()) return *s;
    // Null reads as empty text, so after decoding the two can no longer be told apart. Encoding
    // does keep them apart.
    if (data.isNull()) return std::string();
    return data.toText();
}

JsonValue BoolEncoder::Encode(const Value& data) const { return JsonValue(data.As<bool>()); }
void BoolEncoder::Write(const Value& data, JsonWriter& out) const { out.Bool(data.As<bool>()); }
bool BoolEncoder::Read(const JsonValue& data) const {
    if (auto b = data.tryBool()) return *b;
    ThrowConversion(data, "bool");
}

JsonValue IntEncoder::Encode(const Value& data) const { return JsonValue(data.As<std::int32_t>()); }
void IntEncoder::Write(const Value& data, JsonWriter& out) const { out.Int(data.As<std::int32_t>()); }
std::int32_t IntEncoder::Read(const JsonValue& data) const {
    // Text that does not parse gives 0 instead of an error: "12" reads as 12 and "abc" as 0.
    if (const std::string* s = data.tryString()) return ParseInt32(*s).value_or(0);
    if (data.isNumber()) {
        // A number that tryInt refuses falls through to the conversion error and is not cut down
        // to fit.
        if (auto i = data.tryInt()) return *i;
    }
    ThrowConversion(data, "int");
}

JsonValue UIntEncoder::Encode(const Value& data) const { return JsonValue(data.As<std::uint32_t>()); }
void UIntEncoder::Write(const Value& data, JsonWriter& out) const { out.Int(data.As<std::uint32_t>()); }
std::uint32_t UIntEncoder::Read(const JsonValue& data) const {
    if (data.isInteger()) {
        std::int64_t v = data.asInt64();
        // The range is checked in 64 bits before narrowing: 4294967295 passes, while -1 and
        // 4294967296 go to the error. Whole numbers do not try the rounding branch, which is for
        // the rest.
        if (v >= 0 && v <= UINT32_MAX) return static_cast<std::uint32_t>(v);
    } else if (auto d = data.tryDouble()) {
        if (auto u = RoundToUInt32(*d)) return *u;
    }
    ThrowConversion(data, "uint");
}

JsonValue LongEncoder::Encode(const Value& data) const { return JsonValue(data.As<std::int64_t>()); }
void LongEncoder::Write(const Value& data, JsonWriter& out) const { out.Int(data.As<std::int64_t>()); }
std::int64_t LongEncoder::Read(const JsonValue& data) const {
    if (auto i = data.tryInt64()) return *i;
    ThrowConversion(data, "long");
}

JsonValue FloatEncoder::Encode(const Value& data) const { return JsonValue(data.As<float>()); }
void FloatEncoder::Write(const Value& data, JsonWriter& out) const { out.Double(data.As<float>()); }
float FloatEncoder::Read(const JsonValue& data) const {
    // Asking isNumber first keeps text and other kinds away from asFloat; they raise the
    // conversion error.
    if (data.isNumber()) return data.asFloat();
    ThrowConversion(data, "float");
}

JsonValue DoubleEncoder::Encode(const Value& data) const { return JsonValue(data.As<double>()); }
void DoubleEncoder::Write(const Value& data, JsonWriter& out) const { out.Double(data.As<double>()); }
double DoubleEncoder::Read(const JsonValue& data) const {
    if (auto d = data.tryDouble()) return *d;
    ThrowConversion(data, "double");
}

template <class Container> JsonValue ContainerEncoder<Container>::Encode(const Value& data) const {
    if (IsNothing(data)) return JsonValue();
    return JsonValue(data.As<std::shared_ptr<Container>>());
}
template <class Container> Value ContainerEncoder<Container>::Decode(const JsonValue& data) const {
    // The null carries the container's type, unlike the empty Value that ListEncoder and
    // DictionaryEncoder return for null.
    if (data.isNull()) return Value::Null(TypeOf<Container>());
    if constexpr (std::is_same_v<Container, Hashtable>) {
        // The decoded value keeps the container of the tree it came from, so a change made through
        // one may show in the other. DecodedMayShareTree reports these types for that reason.
        if (data.isHashtable()) return Value::From(data.asHashtable());
    } else {
        if (data.isArrayList()) return Value::From(data.asArrayList());
    }
    ThrowConversion(data, std::is_same_v<Container, Hashtable> ? "Hashtable" : "ArrayList");
}
// The member bodies live in this source file, so the two containers in use are instantiated here.
// Another container would need its own line, and Decode would treat it as an ArrayList.
template class ContainerEncoder<Hashtable>;
template class ContainerEncoder<ArrayList>;

JsonValue JsonValueEncoder::Encode(const Value& data) const {
    if (IsNothing(data)) return JsonValue();
    return data.As<JsonValue>();
}
// Every kind is passed through, null included, so nothing here can fail on the kind of data.
Value JsonValueEncoder::Decode(const JsonValue& data) const { return Value::From(data); }

JsonValue ColorEncoder::Encode(const Value& data) const {
    return JsonValue(engine::ColorUtility::ToHtmlStringRGBA(data.As<engine::Color>()));
}
Value ColorEncoder::Decode(const JsonValue& data) const {
    std::string text = data.toText();
    // Each mark is removed wherever it occurs, not only at the front, and the search starts over
    // after each removal. "#FF8000" becomes "FF8000", then gains "FF" for alpha and gives the
    // channels 1, 128/255, 0 and 1.
    for (const char* mark : {"0x", "#"}) {
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.erase(at, std::string(mark).size());
    }
    if (text.size() == 6) text += "FF";
    float channels[4] = {0, 0, 0, 0};
    // Four channels of two digits need eight characters, which keeps the indexes in the loop
    // within the text. Characters after the eighth are ignored.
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
        // A bad digit leaves a meaningless number in this channel, but readable is then false, so
        // the loop ends and the channels are not used.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Unreadable text gives fully transparent black and raises no error.
    if (!readable) return Value::From(engine::Color(0, 0, 0, 0));
    return Value::From(engine::Color(channels[0], channels[1], channels[2], channels[3]));
}

JsonValue MiniJsonValueEncoder::Encode(const Value& data) const {
    const MiniJSONValue* wrapper = IsNothing(data) ? nullptr : data.TryGet<MiniJSONValue>();
    // A missing wrapper and a wrapper around null are both errors here, whereas the other
    // container encoders write null.
    if (!wrapper || wrapper->IncomingValue.isNull()) throw JsonException("MiniJsonValue data cannot be null");
    if (!wrapper->IncomingValue.isContainer())
        throw JsonException("MiniJsonValue data must be an ArrayList or a Hashtable, not " + std::string(KindName(wrapper->IncomingValue)));
    return wrapper->IncomingValue;
}
Value MiniJsonValueEncoder::Decode(const JsonValue& data) const {
    // The data is wrapped whatever its kind; the demand for a list or table is made only when
    // encoding.
    return Value::From(std::make_shared<MiniJSONValue>(MiniJSONValue{data}));
}

JsonValue NullableEncoder::Encode(const Value& data) const {
    if (IsNothing(data)) return JsonValue();
    // The value may arrive already unwrapped, with the inner type instead of the optional one.
    // optionalOps works on the optional itself, so such a value goes straight to the inner
    // encoder.
    if (data.Type() != type_) return inner_->Encode(data);
    if (!type_->optionalOps->hasValue(data)) return JsonValue();
    return inner_->Encode(type_->optionalOps->get(data));
}
void NullableEncoder::Write(const Value& data, JsonWriter& out) const {
    if (IsNothing(data)) return out.Null();
    if (data.Type() != type_) return inner_->Write(data, out);
    if (!type_->optionalOps->hasValue(data)) return out.Null();
    inner_->Write(type_->optionalOps->get(data), out);
}
Value NullableEncoder::Decode(const JsonValue& data) const {
    if (data.isNull()) return type_->optionalOps->wrap(Value());
    // The inner decoder can return an empty Value, as for unknown enum text; wrapping it gives an
    // unset optional, the same as for null.
    return type_->optionalOps->wrap(inner_->Decode(data));
}

// ---- enums -------------------------------------------------------------------------

JsonValue EnumEncoder::Encode(const Value& data) const {
    // Enums are written as their number, cut to 32 bits, not by name. Decode accepts both forms.
    return JsonValue(static_cast<std::int32_t>(t->enumOps->toInteger(data)));
}

Value EnumEncoder::Decode(const JsonValue& data) const {
    const auto& names = t->enumOps->names;
    std::string s = data.toText();
    // Working from text lets the number 2 and the text "2" take the same path. Names are compared
    // only when the text is not a whole number.
    if (std::optional<std::int32_t> number = ParseInt32(s)) {
        bool defined = false;
        for (const auto& [name, value] : names) defined = defined || value == *number;
        // Flags may be combined, so a number without a name is accepted for them. With names for 1
        // and 2 only, 3 decodes for a flags enum and is refused for a plain one.
        if (!defined && !t->HasAttribute<FlagsAttribute>()) {
            engine::Debug::LogError("EnumEncoder: Could not parse enum: " + t->fullName + " (int value: " +
                                    std::to_string(*number) + ")");
            // The caller decides what an empty Value means: Settable makes it 0 in lists,
            // dictionaries and objects, and NullableEncoder leaves the optional unset.
            return Value();
        }
        return t->enumOps->fromInteger(*number);
    }
    for (const auto& [name, value] : names) {
        if (name == s) return t->enumOps->fromInteger(value);
    }
    for (const auto& [name, value] : names) {
        // Reached only by text that matches no name exactly, case included. A number without a
        // name has returned above and does not fall back to "Unknown".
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

const SelectedEncoder& ListEncoder::ElementEncoder() const {
    // The element encoder is looked up at first use, not in the constructor, and again once a
    // custom encoder has been registered.
    return elementEncoder_.Get(encoderRepository.Generation(), [this] { return encoderRepository.Select(declaredInnerType); });
}

JsonValue ListEncoder::Encode(const Value& data) const {
    if (IsNothing(data)) return JsonValue();
    const SelectedEncoder& encoder = RequireEncoder(ElementEncoder(), declaredInnerType);
    std::size_t count = t->listOps->size(data);
    auto list = std::make_shared<ArrayList>();
    list->reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        list->push_back(EncodeElement(t->listOps->at(data, i), declaredInnerType, encoder, encoderRepository));
    return list;
}

void ListEncoder::Write(const Value& data, JsonWriter& out) const {
    if (IsNothing(data)) return out.Null();
    // This check comes before BeginArray, so a missing encoder leaves no half-open array in the
    // writer.
    const SelectedEncoder& encoder = RequireEncoder(ElementEncoder(), declaredInnerType);
    std::size_t count = t->listOps->size(data);
    out.BeginArray();
    for (std::size_t i = 0; i < count; ++i)
        WriteElement(t->listOps->at(data, i), declaredInnerType, encoder, encoderRepository, out);
    out.EndArray();
}

Value ListEncoder::Decode(const JsonValue& data) const {
    if (data.isNull()) return Value();
    if (!data.isArrayList()) ThrowConversion(data, t->fullName);
    // Decoding needs no polymorphic face: ObjectEncoder::Decode reads the type key out of the
    // element by itself.
    const IEncoder& encoder = *RequireEncoder(ElementEncoder(), declaredInnerType).encoder;
    Value list = t->listOps->makeEmpty();
    for (const JsonValue& element : *data.asArrayList()) {
        // Null elements bypass the encoder and take the default from Settable, so [2, null] read
        // as a list of enums gives 2 and 0. The list keeps its length and positions.
        Value decoded = element.isNull() ? Value() : encoder.Decode(element);
        t->listOps->pushBack(list, Settable(std::move(decoded), declaredInnerType));
    }
    return list;
}

DictionaryEncoder::DictionaryEncoder(const TypeInfo* type, EncoderRepository& encoderRepository)
    : type(type), entryType(type->genericArguments.at(1)), encoderRepository(encoderRepository) {}

const SelectedEncoder& DictionaryEncoder::EntryEncoder() const {
    return entryEncoder_.Get(encoderRepository.Generation(), [this] { return encoderRepository.Select(entryType); });
}

JsonValue DictionaryEncoder::Encode(const Value& data) const {
    if (IsNothing(data)) return JsonValue();
    const SelectedEncoder& encoder = RequireEncoder(EntryEncoder(), entryType);
    auto table = std::make_shared<Hashtable>();
    auto add = [&](const Value& key, const Value& value) {
        // Table keys are text; other keys go by their decimal text.
        const std::string* text = key.Type() && key.Type()->kind == TypeKind::String ? key.TryGet<std::string>() : nullptr;
        // A text key is used as it stands, and an integer key 7 becomes "7". Decode accepts text
        // keys only, so a dictionary with integer keys can be written but not filled from JSON.
        table->set(text ? *text : std::to_string(key.ToInt64()), EncodeElement(value, entryType, encoder, encoderRepository));
    };
    // Walked in place where the map can be: copying every entry into boxes first would cost
    // as much as the encoding itself.
    if (type->mapOps->forEach) {
        // Size is optional among the map operations and serves only to reserve room.
        if (type->mapOps->size) table->reserve(type->mapOps->size(data));
        type->mapOps->forEach(data, add);
    } else {
        for (const auto& [key, value] : type->mapOps->entries(data)) add(key, value);
    }
    return table;
}

void DictionaryEncoder::Write(const Value& data, JsonWriter& out) const {
    if (IsNothing(data)) return out.Null();
    // Fractional keys can share a decimal text, and the table keeps one entry for them: only
    // text and whole-number keys are sure to be distinct and can be written as they come.
    const TypeKind keyKind = type->genericArguments.at(0)->kind;
    if (keyKind == TypeKind::Float || keyKind == TypeKind::Double) return out.Write(Encode(data));
    const SelectedEncoder& encoder = RequireEncoder(EntryEncoder(), entryType);
    auto add = [&](const Value& key, const Value& value) {
        // Keys follow the same rule as in Encode; the two must agree, or the written text would
        // differ from the tree.
        const std::string* text = key.Type() && key.Type()->kind == TypeKind::String ? key.TryGet<std::string>() : nullptr;
        if (text) out.Key(*text);
        else out.Key(std::to_string(key.ToInt64()));
        WriteElement(value, entryType, encoder, encoderRepository, out);
    };
    out.BeginObject();
    if (type->mapOps->forEach) {
        type->mapOps->forEach(data, add);
    } else {
        for (const auto& [key, value] : type->mapOps->entries(data)) add(key, value);
    }
    out.EndObject();
}

Value DictionaryEncoder::Decode(const JsonValue& data) const {
    if (data.isNull()) return Value();
    if (!data.isHashtable()) ThrowConversion(data, type->fullName);
    // Tested before any entry is read, so an empty table raises this too. Null has already
    // returned above.
    if (type->genericArguments.at(0)->kind != TypeKind::String)
        throw JsonException("Only dictionaries with text keys can be filled from JSON: " + type->fullName);
    const IEncoder& encoder = *RequireEncoder(EntryEncoder(), entryType).encoder;
    Value map = type->mapOps->makeEmpty();
    const Hashtable& entries = *data.asHashtable();
    // Null entries do go through the encoder here, unlike in a list: a null in a dictionary of
    // strings becomes empty text by way of StringEncoder::Read.
    for (const auto& [key, value] : entries) type->mapOps->insert(map, Value::Borrow(key), Settable(encoder.Decode(value), entryType));
    return map;
}

// ---- objects -----------------------------------------------------------------------

ObjectEncoder::ObjectEncoder(const TypeInfo* declaredType, EncoderRepository& encoderRepository)
    : declaredType(declaredType),
      declaredTypeId(encoderRepository.typeInfoCache.GetTypeId(declaredType)),
      encoderRepository(encoderRepository) {}

ObjectEncoder::Plan ObjectEncoder::MakePlan() const {
    Plan plan;
    plan.type = declaredType;
    plan.properties = &encoderRepository.typeInfoCache.GetProperties(declaredType);
    plan.members.reserve(plan.properties->Entries().size());
    // Each property gets a member at the same index, even one without an encoder. Apply uses the
    // index found in the property table to reach into members, so skipping an entry here would
    // pair keys with the wrong members.
    for (const auto& [name, metadata] : plan.properties->Entries()) {
        // Select makes the encoder of a member's class but not its plan, so a class with a member
        // of its own type does not recurse here.
        SelectedEncoder selected = encoderRepository.Select(metadata.property->propertyType);
        // Without its polymorphic face, a member is encoded by its declared class: what a subclass
        // adds is left out and no type id is written.
        if (!metadata.isPolymorphic) selected.polymorphic = nullptr;
        plan.members.push_back({&name, metadata.property, metadata.omitIfNull, std::move(selected)});
    }
    // Writing members as they come matches the table only if names are distinct and none is
    // "_type_". In a table a repeated name ends as one entry, while a writer would put out both.
    // The pairwise comparison runs once per plan.
    for (std::size_t i = 0; i < plan.members.size() && plan.writesInOrder; ++i) {
        const std::string& name = *plan.members[i].name;
        plan.writesInOrder = name != "_type_";
        for (std::size_t j = 0; j < i && plan.writesInOrder; ++j) plan.writesInOrder = name != *plan.members[j].name;
    }
    plan.takesCallbacks = ReachesThroughBases(declaredType, TypeOf<IJsonSerializationCallback>());
    for (const auto& candidate : declaredType->constructors) {
        if (!candidate.parameterTypes.empty()) continue;
        // A public parameterless constructor replaces a non-public one found earlier; a non-public
        // one is taken only while there is no other. With neither, the pointer keeps its initial
        // state and Decode reports the lack.
        if (!plan.constructor || candidate.visibility == core::reflection::Visibility::Public) plan.constructor = &candidate;
    }
    return plan;
}

const ObjectEncoder::Plan& ObjectEncoder::OwnPlan() const {
    return plan_.Get(encoderRepository.Generation(), [this] { return MakePlan(); });
}

const ObjectEncoder::Plan& ObjectEncoder::PlanOf(const TypeInfo* type) const {
    if (type == declaredType) return OwnPlan();
    // Another class's plan belongs to that class's own object encoder, which keeps it for later
    // calls. This holds even when Get would choose a custom encoder for the class.
    return encoderRepository.ObjectEncoderOf(type).OwnPlan();
}

// Uses the declared class's plan even for an object of a subclass. As the id passed is the
// declared one, WritesTypeId is false and no "_type_" appears.
JsonValue ObjectEncoder::Encode(const Value& data) const { return EncodeAs(data, OwnPlan(), declaredTypeId); }

JsonValue ObjectEncoder::EncodeWithPolymorphism(const Value& data) const {
    if (IsNothing(data)) return JsonValue();
    const TypeInfo* actual = data.Type();
    if (actual == declaredType) return EncodeAs(data, OwnPlan(), declaredTypeId);
    // The object's own class supplies both the members and the id. A class without an id gives
    // null here, and no "_type_" is written.
    return EncodeAs(data, PlanOf(actual), encoderRepository.typeInfoCache.GetTypeId(actual));
}

void ObjectEncoder::Write(const Value& data, JsonWriter& out) const { WriteAs(data, OwnPlan(), declaredTypeId, out); }

void ObjectEncoder::WriteWithPolymorphism(const Value& data, JsonWriter& out) const {
    if (IsNothing(data)) return out.Null();
    const TypeInfo* actual = data.Type();
    if (actual == declaredType) return WriteAs(data, OwnPlan(), declaredTypeId, out);
    WriteAs(data, PlanOf(actual), encoderRepository.typeInfoCache.GetTypeId(actual), out);
}

namespace {

// The object's own class decides; the plan knows the answer for objects of its class.
void PreSerialize(const Value& data, const ObjectEncoder::Plan& plan) {
    // The plan can only rule out the callback for objects of its own class. A subclass object
    // under this plan might add the interface, so it is asked directly.
    if (data.Type() != plan.type || plan.takesCallbacks) {
        if (void* callback = data.RawAs(TypeOf<IJsonSerializationCallback>()))
            static_cast<IJsonSerializationCallback*>(callback)->PreSerialize();
    }
}

// Whether the member is read at all; one that is but has no encoder stops the encoding.
bool IsEncoded(const ObjectEncoder::Plan::Member& member, const ObjectEncoder::Plan& plan) {
    // Tested before the encoder, so a member that cannot be read is passed over even when its type
    // has no encoder.
    if (!member.property->CanRead()) return false;
    if (!member.selected.encoder)
        throw JsonException("No encoder found for property " + *member.name + " of " + plan.type->fullName);
    return true;
}

JsonValue EncodeMember(const ObjectEncoder::Plan::Member& member, const Value& value) {
    return member.selected.polymorphic ? member.selected.polymorphic->EncodeWithPolymorphism(value)
                                       : member.selected.encoder->Encode(value);
}

} // namespace

// A class without an id of its own reads back as the declared class: writing an empty
// "_type_" would make it read back as nothing.
bool ObjectEncoder::WritesTypeId(const std::string* id) const { return id && (!declaredTypeId || *id != *declaredTypeId); }

JsonValue ObjectEncoder::EncodeAs(const Value& data, const Plan& plan, const std::string* id) const {
    if (IsNothing(data)) return JsonValue();
    // The callback runs before any member is read, so changes it makes to the object are part of
    // the result.
    PreSerialize(data, plan);
    auto table = std::make_shared<Hashtable>();
    table->reserve(plan.members.size() + 1);
    // Written only when the id differs from the declared class's: an object with id "b" in a place
    // declared with id "a" gets "_type_": "b", and one with id "a" gets nothing.
    if (WritesTypeId(id)) table->set("_type_", *id);
    for (const Plan::Member& member : plan.members) {
        if (!IsEncoded(member, plan)) continue;
        // The member itself: a copy of a large member (a map) would cost more than its encoding.
        JsonValue encoded = EncodeMember(member, member.property->GetReference(data));
        // A null result leaves the key out only for members marked so; for others the key is
        // written with null.
        if (encoded.isNull() && member.omitIfNull) continue;
        table->set(*member.name, std::move(encoded));
    }
    return table;
}

// EncodeAs's text, in the same order of callbacks, checks and members.
void ObjectEncoder::WriteAs(const Value& data, const Plan& plan, const std::string* id, JsonWriter& out) const {
    // The choice is made before the callback runs, since EncodeAs runs it too and it would
    // otherwise be called twice.
    if (!plan.writesInOrder) return out.Write(EncodeAs(data, plan, id));
    if (IsNothing(data)) return out.Null();
    PreSerialize(data, plan);
    out.BeginObject();
    if (WritesTypeId(id)) {
        out.Key("_type_");
        out.String(*id);
    }
    for (const Plan::Member& member : plan.members) {
        if (!IsEncoded(member, plan)) continue;
        Value value = member.property->GetReference(data);
        // Whether a member that may be left out is left out shows only once it is written: it is
        // written in place and taken back when null, which costs less than a tree of it first.
        const JsonWriter::Mark before = out.Position();
        out.Key(*member.name);
        if (member.selected.polymorphic) member.selected.polymorphic->WriteWithPolymorphism(value, out);
        else member.selected.encoder->Write(value, out);
        // The mark was taken before the key, so key and null go together. After {"a":1, a null "b"
        // is written and then taken back, leaving the text as it was before "b".
        if (member.omitIfNull && out.WroteNull()) out.Rewind(before);
    }
    out.EndObject();
}

Value ObjectEncoder::Decode(const JsonValue& data) const {
    if (data.isNull()) return Value();
    if (!data.isHashtable()) ThrowConversion(data, declaredType->fullName);
    const Hashtable& table = *data.asHashtable();
    const TypeInfo* actual = declaredType;
    // "$type" wins when both keys are present, although the encoders here write only "_type_".
    const JsonValue* typeKey = table.find("$type");
    if (!typeKey) typeKey = table.find("_type_");
    if (typeKey) {
        actual = encoderRepository.typeInfoCache.GetType(typeKey->toText(), declaredType);
        // When the type name leads to no class, the whole object decodes to nothing; it is not
        // read as the declared class instead.
        if (!actual) return Value();
    }
    // Constructor and members come from the class named in the data, so the instance can be a
    // subclass of the declared type.
    const Plan& plan = PlanOf(actual);
    if (!plan.constructor) throw JsonException("No parameterless constructor to decode " + actual->fullName);
    Value instance = plan.constructor->Invoke({});
    Apply(instance, table);
    return instance;
}

void ObjectEncoder::Apply(const Value& target, const Hashtable& table) const {
    // Goes by the target's own class, not the declared one. Members whose keys are missing from
    // the table keep the values they have.
    const Plan& plan = PlanOf(target.Type());
    std::size_t next = 0;
    for (const auto& [key, value] : table) {
        // The position after the last match is passed along as a hint. For a table in member order
        // the hints run 0, 1, 2 and fit each time.
        const std::size_t at = plan.properties->IndexOf(key, next);
        // Keys without a property are ignored, which also covers the type keys unless the class
        // has a member of that name.
        if (at == PropertyTable::npos) continue;
        next = at + 1;
        const Plan::Member& member = plan.members[at];
        // Comes before the encoder check, so a read-only member in the data is skipped even when
        // its type has no encoder.
        if (!member.property->CanWrite()) continue;
        const PropertyInfo& property = *member.property;
        if (!member.selected.encoder)
            throw JsonException("No encoder found for property " + key + " of " + target.Type()->fullName);
        // A data member of a scalar type takes its value in place, without a boxed copy.
        if (property.address && member.selected.encoder->DecodeInto(value, property.propertyType, property.address(target)))
            continue;
        Value decoded = Settable(member.selected.encoder->Decode(value), property.propertyType);
        try {
            property.SetValue(target, std::move(decoded));
        } catch (const core::reflection::BadValueCast& error) {
            // Adds the property and class to the message when the decoded value does not fit.
            // Errors raised by Decode itself lie outside the try and pass on unchanged.
            throw JsonException("Cannot set property " + key + " of " + target.Type()->fullName + ": " + error.what());
        }
    }
    // The callback comes after the last member is set, so it sees the filled object. An exception
    // above skips it and leaves the target partly filled.
    if (target.Type() != plan.type || plan.takesCallbacks) {
        if (void* callback = target.RawAs(TypeOf<IJsonSerializationCallback>()))
            static_cast<IJsonSerializationCallback*>(callback)->PostDeserialize();
    }
}

} // namespace VantrelModules::JSON
