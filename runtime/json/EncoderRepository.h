// EncoderRepository: picks the encoder for a declared type and keeps the shared ones.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

#include "runtime/json/Encoders.h"
#include "runtime/json/TypeInfoCache.h"

namespace VantrelModules::JSON {

class EncoderRepository {
public:
    EncoderRepository();

    // The encoder for values declared as `type`; nullptr when there is none (8- and
    // 16-bit integers, characters, unsigned 64-bit). Safe from any thread.
    std::shared_ptr<const IEncoder> Get(const TypeInfo* type);
    // An encoder for exactly `type`, consulted after the built-in scalars and enums.
    void RegisterCustomEncoder(const TypeInfo* type, std::shared_ptr<const IEncoder> encoder);
    template <class T> void RegisterCustomEncoder(std::shared_ptr<const IEncoder> encoder) {
        RegisterCustomEncoder(core::reflection::TypeOf<T>(), std::move(encoder));
    }
    // Get() with the encoder's polymorphic face.
    SelectedEncoder Select(const TypeInfo* type);
    // The object encoder of `type`, whatever encoder Get() would pick for it.
    const ObjectEncoder& ObjectEncoderOf(const TypeInfo* type);
    // Whether a value decoded as `type` may hold tables, lists or raw values of the tree it was
    // decoded from: the pass-through encoders keep them, a custom encoder may, and an object
    // may through any member it decodes or any typed subclass a tree may name.
    bool DecodedMayShareTree(const TypeInfo* type);
    // Counts the custom encoders added: what encoders learnt about other encoders holds
    // while it stays the same.
    std::uint64_t Generation() const { return generation_.load(std::memory_order_acquire); }

    TypeInfoCache typeInfoCache;

private:
    bool DecodedMayShareTree(const TypeInfo* type, std::unordered_set<const TypeInfo*>& seen);
    std::shared_ptr<const IEncoder> Cached(std::unordered_map<const TypeInfo*, std::shared_ptr<const IEncoder>>& cache,
                                           const TypeInfo* type);

    std::shared_ptr<const IEncoder> stringEncoder, boolEncoder, intEncoder, uintEncoder, longEncoder, floatEncoder,
        doubleEncoder, hashtableEncoder, arrayListEncoder, jsonValueEncoder, colorEncoder, miniJsonValueEncoder;

    std::atomic<std::uint64_t> generation_{0};
    std::shared_mutex mutex_;
    std::unordered_map<const TypeInfo*, std::shared_ptr<const IEncoder>> encoderCache; // custom encoders
    std::unordered_map<const TypeInfo*, std::shared_ptr<const IEncoder>> listEncoders;
    std::unordered_map<const TypeInfo*, std::shared_ptr<const IEncoder>> objectEncoders;
    std::unordered_map<const TypeInfo*, std::shared_ptr<const IEncoder>> nullableEncoders;
};

} // namespace VantrelModules::JSON
