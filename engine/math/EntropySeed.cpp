/*
 * Hands out 64-bit seeds from one process-wide state behind a mutex: once FixEntropySeeds has
 * stored a value, EntropySeed steps that state, and otherwise it asks std::random_device.
 */
#include "engine/math/EntropySeed.h"

#include <mutex>
#include <random>

namespace engine {

namespace {

std::mutex gMutex;
std::optional<std::uint64_t> gState;

// splitmix64: consecutive states give well-spread, independent seeds.
std::uint64_t Next(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

std::uint64_t EntropySeed() {
    std::lock_guard lock(gMutex);
    if (gState) return Next(*gState);
    std::random_device device;
    // random_device yields 32-bit values, so two draws fill the two halves.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void FixEntropySeeds(std::optional<std::uint64_t> seed) {
    std::lock_guard lock(gMutex);
    gState = seed;
}

}  // namespace engine
