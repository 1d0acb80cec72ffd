// The counter-based noise generator: its n-th value is a pure hash of the seed and n.
#pragma once

#include "runtime/util/random/IRandom.h"

#include <cstdint>

namespace VantrelModules::Random {

// The hash and the mappings of a hash value to unit, integer and float ranges, on 32-bit unsigned arithmetic.
struct NoiseRNGMath {
    static constexpr uint32_t Noise1 = 0xB529711Du;
    static constexpr uint32_t Noise2 = 0x5BC2D348u;
    static constexpr uint32_t Noise3 = 0x1B56C4F5u;

    static constexpr uint32_t Value(uint32_t position, uint32_t seed) {
        uint32_t m = position * Noise1 + seed;
        m ^= m >> 8;
        m += Noise2;
        m ^= m << 8;
        m *= Noise3;
        m ^= m >> 8;
        return m;
    }
    static constexpr uint32_t Value(uint32_t position, int seed) { return Value(position, static_cast<uint32_t>(seed)); }

    // 0 maps to 0 and 4294967295 to 1.
    static double GetDoubleFromUint(uint32_t value) { return static_cast<double>(value) / 4294967295.0; }
    // In [minInclusive, maxExclusive − 1].
    static int GetIntInRangeFromUint(uint32_t value, int minInclusive, int maxExclusive);
    // In [minInclusive, maxInclusive]; both ends can be reached.
    static float GetFloatInRangeFromUint(uint32_t value, float minInclusive, float maxInclusive);
};

class NoiseRNG final : public IRandom {
public:
    NoiseRNG() = default;
    explicit NoiseRNG(int seed) : seed(static_cast<uint32_t>(seed)) {}

    // Every draw advances the position first, so the first value is Value(1, seed).
    uint32_t GetNextValue() { return NoiseRNGMath::Value(++position, seed); }
    float GetNextFloat() override;
    // min when min >= max (the position still advances).
    int Range(int minValue, int maxValue) override;
    float RangeFloat(float minValue, float maxValue) override;

    uint32_t seed = 0;
    uint32_t position = 0;
};

class NoiseRNGFactory final : public IRandomFactory {
public:
    std::shared_ptr<IRandom> MakeRandom(int seed) override { return std::make_shared<NoiseRNG>(seed); }
};

}  // namespace VantrelModules::Random
