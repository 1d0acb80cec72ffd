// The serializer facade and its two halves over one encoder repository.
#include "runtime/json/JsonSerializer.h"

#include <mutex>

namespace VantrelModules::JSON {

namespace {
[[noreturn]] void ThrowNoEncoder() { throw JsonException("No encoder found!"); }
// An empty Value and a Value holding null count alike as nothing. Encode, Apply, ObjectToHashtable
// and WriteObject test for this before they ask the value for its Type().
bool IsNothing(const Value& v) { return !v.HasValue() || v.IsNull(); }
} // namespace

// Compact text is written straight from the object into one string. Pretty text goes through a
// JsonValue tree first, because the indentation is applied by MiniJSON::jsonEncode, which takes a
// tree.
std::string Json::Encode(const Value& o, bool prettyPrint, int indent) {
    if (IsNothing(o)) return MiniJSON::jsonEncode(JsonValue(), prettyPrint, indent);
    const TypeInfo* serializationClass = o.Type();
    // Climbs while the class has both a base and a type id. With C derived from B derived from A,
    // and ids on C and B only, it stops at A. A root class that has an id is used as it is. Only
    // the encoder lookup changes: the value passed on is still o.
    while (serializationClass->baseType && repository_->typeInfoCache.GetTypeId(serializationClass))
        serializationClass = serializationClass->baseType;
    auto encoder = repository_->Get(serializationClass);
    if (!encoder) ThrowNoEncoder();
    // Points into the object that encoder owns, so encoder must stay alive while it is used. Null
    // means the encoder has no polymorphic form, and the plain Write or Encode is called instead.
    auto polymorphic = dynamic_cast<const IPolymorphicEncoder*>(encoder.get());
    if (!prettyPrint) {
        std::string text;
        text.reserve(MiniJSON::BUILDER_CAPACITY);
        {
            // The inner scope destroys the writer before text is returned, so nothing in its
            // destructor can run after the string has been handed back.
            JsonWriter writer(text);
            if (polymorphic) polymorphic->WriteWithPolymorphism(o, writer);
            else encoder->Write(o, writer);
        }
        return text;
    }
    JsonValue tree;
    if (polymorphic) tree = polymorphic->EncodeWithPolymorphism(o);
    else tree = encoder->Encode(o);
    return MiniJSON::jsonEncode(tree, prettyPrint, indent);
}

// The encoder is looked up before the text is read, so a type without one throws even when the
// text is unreadable.
Value Json::Decode(std::string_view s, const TypeInfo* t) {
    auto encoder = repository_->Get(t);
    if (!encoder) ThrowNoEncoder();
    return encoder->Decode(MiniJSON::jsonDecode(s));
}

Value Json::DecodeStrict(std::string_view s, const TypeInfo* t) {
    auto encoder = repository_->Get(t);
    if (!encoder) ThrowNoEncoder();
    std::optional<JsonValue> tree = MiniJSON::jsonDecodeStrict(s);
    // An empty optional means the text was ill formed. The text null is well formed: it gives a
    // tree holding nothing, which still goes to the encoder.
    if (!tree) return Value();
    return encoder->Decode(*tree);
}

Value PartialSerialization::HashtableToObject(const TypeInfo* t, const JsonValue& obj) {
    auto encoder = repository_->Get(t);
    if (!encoder) ThrowNoEncoder();
    return encoder->Decode(obj);
}

Value PartialSerialization::ApplyHashtableToObject(const Value& obj, const HashtablePtr& hashtable) {
    // Tested before the object, so a missing table returns nothing even when obj is nothing too,
    // while a real table with no object throws.
    if (!hashtable) return Value();
    if (IsNothing(obj)) throw JsonException("Cannot apply a table to nothing");
    auto encoder = repository_->Get(obj.Type());
    // The cast of a null pointer gives null, so a type without an encoder and a type whose encoder
    // is not an ObjectEncoder end in the same exception below.
    auto objectEncoder = dynamic_cast<const ObjectEncoder*>(encoder.get());
    if (!objectEncoder) throw JsonException("Cannot apply a table to a value of type " + obj.Type()->fullName);
    objectEncoder->Apply(obj, *hashtable);
    return obj;
}

// Looks up the value's own type, without the climb to a base that Json::Encode makes, and calls
// the plain Encode.
JsonValue PartialSerialization::ObjectToHashtable(const Value& obj) {
    if (IsNothing(obj)) return JsonValue();
    auto encoder = repository_->Get(obj.Type());
    if (!encoder) ThrowNoEncoder();
    return encoder->Encode(obj);
}

void PartialSerialization::WriteObject(const Value& obj, JsonWriter& out) {
    if (IsNothing(obj)) return out.Null();
    auto encoder = repository_->Get(obj.Type());
    if (!encoder) ThrowNoEncoder();
    encoder->Write(obj, out);
}

bool PartialSerialization::DecodedMayShareTree(const TypeInfo* t) { return repository_->DecodedMayShareTree(t); }

} // namespace VantrelModules::JSON

namespace {

using VantrelModules::JSON::EncoderRepository;

// Both halves are built over the same repository and the three are replaced together, so encoders
// cached for one serve the other.
struct Services {
    std::shared_ptr<EncoderRepository> repository;
    std::shared_ptr<VantrelModules::JSON::Json> json;
    std::shared_ptr<VantrelModules::JSON::PartialSerialization> partial;
};

// Guards both services and customEncoders below.
std::mutex servicesMutex;
std::shared_ptr<Services> services;
// Kept outside Services so that each new repository can be given the same encoders, in the order
// they were added.
std::vector<std::function<void(EncoderRepository&)>> customEncoders;

// The current services, made on first use. Callers hold their own reference, so a
// Reset on another thread never pulls the repository from under a running call.
std::shared_ptr<Services> Current() {
    // Held while everything is built, so two first callers cannot make two repositories.
    // Registrations run under this lock too, and must work only on the repository they are given:
    // a call back into JsonSerializer would lock the same mutex again.
    std::lock_guard lock(servicesMutex);
    if (!services) {
        auto made = std::make_shared<Services>();
        made->repository = std::make_shared<EncoderRepository>();
        for (const auto& registration : customEncoders) registration(*made->repository);
        made->json = std::make_shared<VantrelModules::JSON::Json>(made->repository);
        made->partial = std::make_shared<VantrelModules::JSON::PartialSerialization>(made->repository);
        // Published last: no caller sees a repository that lacks its custom encoders, and if a
        // registration throws, services stays empty and the next call builds afresh.
        services = std::move(made);
    }
    return services;
}

} // namespace

std::string JsonSerializer::Encode(const Value& obj, bool prettyPrint, int indent) {
    // The temporary pointer from Current() lives until the end of the full expression, which
    // covers the whole call. The lock is already released by then, so encoding runs without it.
    // The other forwarding methods work the same way.
    return Current()->json->Encode(obj, prettyPrint, indent);
}

JsonSerializer::Value JsonSerializer::Decode(const TypeInfo* objType, std::string_view jsonString) {
    return Current()->json->Decode(jsonString, objType);
}

JsonSerializer::Value JsonSerializer::DecodeStrict(const TypeInfo* objType, std::string_view jsonString) {
    return Current()->json->DecodeStrict(jsonString, objType);
}

JsonSerializer::Value JsonSerializer::HashtableToObject(const TypeInfo* t, const JsonValue& table) {
    return Current()->partial->HashtableToObject(t, table);
}

JsonSerializer::Value JsonSerializer::ApplyHashtableToObject(const Value& obj, const HashtablePtr& table) {
    return Current()->partial->ApplyHashtableToObject(obj, table);
}

JsonSerializer::JsonValue JsonSerializer::ObjectToHashtable(const Value& obj) {
    return Current()->partial->ObjectToHashtable(obj);
}

void JsonSerializer::WriteObject(const Value& obj, VantrelModules::JSON::JsonWriter& out) {
    Current()->partial->WriteObject(obj, out);
}

bool JsonSerializer::DecodedMayShareTree(const TypeInfo* t) { return Current()->partial->DecodedMayShareTree(t); }

void JsonSerializer::Reset() {
    std::lock_guard lock(servicesMutex);
    // Drops only this reference; customEncoders is left alone, so Current() can replay it.
    services.reset();
}

// The pointer stays valid after a Reset, but it then names the old repository, which later calls
// and registrations no longer use.
std::shared_ptr<EncoderRepository> JsonSerializer::Repository() { return Current()->repository; }

void JsonSerializer::AddCustomEncoder(std::function<void(EncoderRepository&)> registration) {
    std::lock_guard lock(servicesMutex);
    // A live repository gets the encoder at once; otherwise Current() applies it when it builds
    // one. Running it before the push means a registration that throws here is not remembered.
    if (services) registration(*services->repository);
    customEncoders.push_back(std::move(registration));
}
