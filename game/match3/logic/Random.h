// Seeded random numbers: a position-based noise generator whose whole state is its seed and its
// position (an 8-byte record), and the simulation's random source over it.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Match3::Logic {

using ByteArray = std::vector<std::uint8_t>;

// A state record that is not one.
class RandomStateError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct NoiseRNGMath {
    static constexpr std::uint32_t Noise1 = 0xB529711Du;
    static constexpr std::uint32_t Noise2 = 0x5BC2D348u;
    static constexpr std::uint32_t Noise3 = 0x1B56C4F5u;

    static constexpr std::uint32_t Value(std::uint32_t position, std::uint32_t seed) {
        std::uint32_t h = position * Noise1 + seed;
        h ^= h >> 8;
        h += Noise2;
        h ^= h << 8;
        h *= Noise3;
        h ^= h >> 8;
        return h;
    }
    static constexpr std::uint32_t Value(std::uint32_t position, std::int32_t seed) {
        return Value(position, static_cast<std::uint32_t>(seed));
    }
    static double GetDoubleFromUint(std::uint32_t value) { return value / 4294967295.0; }
    // In minInclusive..maxExclusive - 1. The span is formed in 64 bits, so the widest range stays
    // inside its bounds; every narrower span gives what it always gave.
    static std::int32_t GetIntInRangeFromUint(std::uint32_t value, std::int32_t minInclusive, std::int32_t maxExclusive);
};

class ISeededRandom {
public:
    virtual ~ISeededRandom() = default;
    virtual float NextFloat() = 0;
    virtual std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive) = 0;
    virtual void Store(ByteArray& state) const = 0;
    // Throws RandomStateError, changing nothing, for a record shorter than 8 bytes.
    virtual void Restore(const ByteArray& state) = 0;
};

class ISeededRandomFactory {
public:
    virtual ~ISeededRandomFactory() = default;
    virtual std::unique_ptr<ISeededRandom> MakeSeededRandom(std::int32_t seed) = 0;
};

class NoiseRNG : public ISeededRandom {
public:
    NoiseRNG() = default;
    explicit NoiseRNG(std::int32_t seed) : seed_(static_cast<std::uint32_t>(seed)) {}

    // The value at the next position; the first after construction is position 1's.
    std::uint32_t NextValue();
    float NextFloat() override;
    // Draws also for an empty range, which gives minInclusive.
    std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive) override;
    // Seed then position, each 4 bytes little-endian.
    void Store(ByteArray& state) const override;
    void Restore(const ByteArray& state) override;

    std::uint32_t Seed() const { return seed_; }
    std::uint32_t Position() const { return position_; }

private:
    std::uint32_t seed_ = 0;
    std::uint32_t position_ = 0;
};

class NoiseRNGFactory : public ISeededRandomFactory {
public:
    std::unique_ptr<ISeededRandom> MakeSeededRandom(std::int32_t seed) override { return std::make_unique<NoiseRNG>(seed); }
};

class IRandom {
public:
    virtual ~IRandom() = default;
    virtual float Value() = 0;
    virtual std::int32_t Range(std::int32_t min, std::int32_t max) = 0;
    virtual void Initialize() = 0;
    virtual void Reset(std::int32_t seed) = 0;
    virtual void StoreState(ByteArray& state) = 0;
    virtual void RestoreState(const ByteArray& state) = 0;

    // Exchanges item i with Range(i, count) for i below count - 1, the count read afresh each time.
    template <class T> void ShuffleList(std::vector<T>& list) {
        for (std::size_t i = 0; list.size() > 0 && i < list.size() - 1; ++i) {
            const auto j = Range(static_cast<std::int32_t>(i), static_cast<std::int32_t>(list.size()));
            std::swap(list[i], list[static_cast<std::size_t>(j)]);
        }
    }
};

class Random : public IRandom {
public:
    explicit Random(std::shared_ptr<ISeededRandomFactory> seededRandomFactory) : factory_(std::move(seededRandomFactory)) {}

    float Value() override { return Generator().NextFloat(); }
    std::int32_t Range(std::int32_t min, std::int32_t max) override { return Generator().Range(min, max); }
    // Seed 0 when there is no generator yet; an existing one stays.
    void Initialize() override;
    // A new generator; a negative seed counts as 0.
    void Reset(std::int32_t seed) override;
    void StoreState(ByteArray& state) override { Generator().Store(state); }
    void RestoreState(const ByteArray& state) override { Generator().Restore(state); }

private:
    // Drawing before Initialize or Reset starts from seed 0 rather than failing.
    ISeededRandom& Generator();

    std::shared_ptr<ISeededRandomFactory> factory_;
    std::unique_ptr<ISeededRandom> rnd_;
};

} // namespace Match3::Logic
