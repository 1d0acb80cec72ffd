/*
 * Draws repeatable random numbers by hashing a seed with a counter that moves on by one per draw.
 * Because nothing else is remembered, storing and restoring those two numbers resumes the same
 * sequence. Random sits on top and makes its generator through the factory on first use or on
 * Reset.
 */
#include "game/match3/logic/Random.h"

#include <cmath>

namespace Match3::Logic {

std::int32_t NoiseRNGMath::GetIntInRangeFromUint(std::uint32_t value, std::int32_t minInclusive, std::int32_t maxExclusive) {
    const auto span = static_cast<double>(std::int64_t{maxExclusive} - std::int64_t{minInclusive});
    // The fraction runs from 0 to 1 with both ends included, hence the ceil - 1 below: for 0..3, a
    // fraction of 0.5 gives 1.5 and so 1, and a fraction of 1 gives 2. Only a fraction of 0 falls
    // below the minimum and is raised to it.
    const double x = value / 4294967295.0 * span + minInclusive;
    const double result = std::ceil(x) - 1;
    return result < minInclusive ? minInclusive : static_cast<std::int32_t>(result);
}

std::uint32_t NoiseRNG::NextValue() {
    ++position_;
    return NoiseRNGMath::Value(position_, seed_);
}

float NoiseRNG::NextFloat() { return static_cast<float>(NextValue() / 4294967295.0); }

std::int32_t NoiseRNG::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    // Drawn before the range check so that an empty range also advances the position and later
    // draws stay in step.
    const std::uint32_t value = NextValue();
    if (minInclusive >= maxExclusive) return minInclusive;
    return NoiseRNGMath::GetIntInRangeFromUint(value, minInclusive, maxExclusive);
}

void NoiseRNG::Store(ByteArray& state) const {
    state.assign(8, 0);
    for (int i = 0; i < 4; ++i) {
        state[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(seed_ >> (8 * i));
        state[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(position_ >> (8 * i));
    }
}

void NoiseRNG::Restore(const ByteArray& state) {
    if (state.size() < 8) throw RandomStateError("a random state record has 8 bytes, this one " + std::to_string(state.size()));
    std::uint32_t seed = 0, position = 0;
    for (int i = 0; i < 4; ++i) {
        seed |= std::uint32_t{state[static_cast<std::size_t>(i)]} << (8 * i);
        position |= std::uint32_t{state[static_cast<std::size_t>(4 + i)]} << (8 * i);
    }
    seed_ = seed;
    position_ = position;
}

void Random::Initialize() {
    if (!rnd_) rnd_ = factory_->MakeSeededRandom(0);
}

void Random::Reset(std::int32_t seed) { rnd_ = factory_->MakeSeededRandom(seed < 0 ? 0 : seed); }

ISeededRandom& Random::Generator() {
    Initialize();
    return *rnd_;
}

} // namespace Match3::Logic
