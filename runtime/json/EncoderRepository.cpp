// Encoder selection by declared type, with the shared and cached encoders.
#include "runtime/json/EncoderRepository.h"

#include <mutex>

#include "engine/math/Math.h"
#include "runtime/json/MiniJSONValue.h"

namespace VantrelModules::JSON {

using core::reflection::TypeKind;
using core::reflection::TypeOf;

// Maps a type description to the encoder for its values. Scalar, container and color encoders are
// made once and shared; list, nullable and object encoders are made on first demand and kept in
// maps under one mutex, while enum and dictionary encoders are made anew for each Get. Registering
// a custom encoder raises a generation counter, which tells encoders holding an earlier choice to
// choose again. DecodedMayShareTree repeats the order of tests in Get, so a change to one has to
// be carried over to the other.
EncoderRepository::EncoderRepository()
    : stringEncoder(std::make_shared<StringEncoder>()),
      boolEncoder(std::make_shared<BoolEncoder>()),
      intEncoder(std::make_shared<IntEncoder>()),
      uintEncoder(std::make_shared<UIntEncoder>()),
      longEncoder(std::make_shared<LongEncoder>()),
      floatEncoder(std::make_shared<FloatEncoder>()),
      doubleEncoder(std::make_shared<DoubleEncoder>()),
      hashtableEncoder(std::make_shared<HashtableEncoder>()),
      arrayListEncoder(std::make_shared<ArrayListEncoder>()),
      jsonValueEncoder(std::make_shared<JsonValueEncoder>()),
      colorEncoder(std::make_shared<ColorEncoder>()),
      miniJsonValueEncoder(std::make_shared<MiniJsonValueEncoder>()) {}

void EncoderRepository::RegisterCustomEncoder(const TypeInfo* type, std::shared_ptr<const IEncoder> encoder) {
    std::unique_lock lock(mutex_);
    // Assignment replaces an earlier custom encoder for the same type. The counter goes up only
    // after the store, so whoever sees the new number finds the new encoder.
    encoderCache[type] = std::move(encoder);
    // Encoders that picked another encoder for this type pick again.
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

SelectedEncoder EncoderRepository::Select(const TypeInfo* type) {
    SelectedEncoder selected;
    selected.encoder = Get(type);
    // Stays null when there is no encoder or it has no polymorphic face; callers then use the
    // plain encoder.
    selected.polymorphic = dynamic_cast<const IPolymorphicEncoder*>(selected.encoder.get());
    return selected;
}

const ObjectEncoder& EncoderRepository::ObjectEncoderOf(const TypeInfo* type) {
    // The cast holds because objectEncoders is filled only by the last branch of Cached. The
    // reference outlives the temporary pointer because the map keeps the encoder and nothing here
    // erases entries.
    return static_cast<const ObjectEncoder&>(*Cached(objectEncoders, type));
}

std::shared_ptr<const IEncoder> EncoderRepository::Cached(
    std::unordered_map<const TypeInfo*, std::shared_ptr<const IEncoder>>& cache, const TypeInfo* type) {
    {
        std::shared_lock lock(mutex_);
        if (auto it = cache.find(type); it != cache.end()) return it->second;
    }
    // Made outside the lock (an object encoder reads the type ids); when two threads
    // race, both encoders are equivalent and the first stored wins.
    std::shared_ptr<const IEncoder> made;
    // The address of the map decides what is made; a map that is neither of the first two gets an
    // object encoder.
    if (&cache == &listEncoders) {
        made = std::make_shared<ListEncoder>(type, *this);
    } else if (&cache == &nullableEncoders) {
        // Get takes the same mutex, which is not recursive, so this call must stay outside the
        // lock. When the inner type has no encoder, nothing is stored and the next request asks
        // again.
        auto inner = Get(type->genericArguments.at(0));
        if (!inner) return nullptr;
        made = std::make_shared<NullableEncoder>(type, std::move(inner));
    } else {
        made = std::make_shared<ObjectEncoder>(type, *this);
    }
    std::unique_lock lock(mutex_);
    return cache.emplace(type, std::move(made)).first->second;
}

std::shared_ptr<const IEncoder> EncoderRepository::Get(const TypeInfo* type) {
    if (!type) return nullptr;
    switch (type->kind) {
    case TypeKind::String: return stringEncoder;
    case TypeKind::Bool: return boolEncoder;
    case TypeKind::UInt32: return uintEncoder;
    case TypeKind::Int32: return intEncoder;
    case TypeKind::Float: return floatEncoder;
    case TypeKind::Int64: return longEncoder;
    case TypeKind::Double: return doubleEncoder;
    case TypeKind::Optional: return Cached(nullableEncoders, type);
    default: break;
    }
    if (type == TypeOf<Hashtable>()) return hashtableEncoder;
    if (type == TypeOf<ArrayList>()) return arrayListEncoder;
    if (type == TypeOf<JsonValue>()) return jsonValueEncoder;
    if (type == TypeOf<engine::Color>()) return colorEncoder;
    // Enums are settled before the custom encoders are looked up, so a custom encoder registered
    // for an enum type is not reached. The same goes for the scalars and fixed types above.
    if (type->enumOps) return std::make_shared<EnumEncoder>(type);
    if (type == TypeOf<MiniJSONValue>()) return miniJsonValueEncoder;
    {
        std::shared_lock lock(mutex_);
        // Found before lists, maps and objects, so a custom encoder can take the place of the
        // built-in one for those.
        if (auto it = encoderCache.find(type); it != encoderCache.end()) return it->second;
    }
    if (type->kind == TypeKind::List && type->listOps) return Cached(listEncoders, type);
    if (type->kind == TypeKind::Map && type->mapOps) return std::make_shared<DictionaryEncoder>(type, *this);
    if (type->IsPrimitive() || type->kind == TypeKind::Void) return nullptr;
    return Cached(objectEncoders, type);
}

bool EncoderRepository::DecodedMayShareTree(const TypeInfo* type) {
    std::unordered_set<const TypeInfo*> seen;
    return DecodedMayShareTree(type, seen);
}

// Follows Get's choice of encoder for each type reached.
bool EncoderRepository::DecodedMayShareTree(const TypeInfo* type, std::unordered_set<const TypeInfo*>& seen) {
    if (!type) return false;
    switch (type->kind) {
    case TypeKind::String:
    case TypeKind::Bool:
    case TypeKind::UInt32:
    case TypeKind::Int32:
    case TypeKind::Float:
    case TypeKind::Int64:
    case TypeKind::Double: return false;
    case TypeKind::Optional: return DecodedMayShareTree(type->genericArguments.at(0), seen);
    default: break;
    }
    if (type == TypeOf<Hashtable>() || type == TypeOf<ArrayList>() || type == TypeOf<JsonValue>() ||
        type == TypeOf<MiniJSONValue>())
        return true;
    if (type == TypeOf<engine::Color>() || type->enumOps) return false;
    {
        std::shared_lock lock(mutex_);
        // What a custom encoder keeps cannot be known here, so the answer is the cautious one.
        if (encoderCache.count(type)) return true;
    }
    if (type->kind == TypeKind::List && type->listOps) return DecodedMayShareTree(type->genericArguments.at(0), seen);
    if (type->kind == TypeKind::Map && type->mapOps) return DecodedMayShareTree(type->genericArguments.at(1), seen);
    // No encoder: nothing decodes.
    if (type->IsPrimitive() || type->kind == TypeKind::Void) return false;
    // A class met again adds nothing new.
    if (!seen.insert(type).second) return false;
    for (const ObjectEncoder::Plan::Member& member : ObjectEncoderOf(type).OwnPlan().members) {
        if (member.property->CanWrite() && DecodedMayShareTree(member.property->propertyType, seen)) return true;
    }
    for (const TypeInfo* subclass : typeInfoCache.TypedClassesOf(type)) {
        if (DecodedMayShareTree(subclass, seen)) return true;
    }
    return false;
}

} // namespace VantrelModules::JSON
