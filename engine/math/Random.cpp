// The xorshift128 stream behind engine::Random.
#include "engine/math/Random.h"

#include "engine/scene/Engine.h"

namespace engine {

// Four 32-bit words hold the whole generator, and NextUInt is the step that advances them. Both
// value and the Range overloads take their numbers from it, so they share one stream and the order
// of calls decides who gets which number. Putting back a saved state replays the same sequence,
// and the static Random methods forward to the stream of Engine::Current().
void RandomState::InitState(std::uint32_t seed) {
    // Spread the seed over the four words with the Mersenne-Twister initialiser.
    state_.s0 = seed;
    state_.s1 = state_.s0 * 1812433253u + 1u;
    state_.s2 = state_.s1 * 1812433253u + 1u;
    state_.s3 = state_.s2 * 1812433253u + 1u;
    if ((state_.s0 | state_.s1 | state_.s2 | state_.s3) == 0) state_.s3 = 1;
}

void RandomState::SetState(State state) {
    state_ = state;
    // The all-zero state would only ever give zeros.
    if ((state_.s0 | state_.s1 | state_.s2 | state_.s3) == 0) state_.s3 = 1;
}

std::uint32_t RandomState::NextUInt() {
    // Taken before the shift below, which overwrites s0.
    std::uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float RandomState::value() {
    // 23 random bits over 2^23 - 1, so 0 and 1 are both reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int RandomState::Range(int minInclusive, int maxExclusive) {
    // Returns without drawing, so an empty range leaves the stream where it was, and the modulo
    // below never sees a span of zero.
    if (minInclusive == maxExclusive) return minInclusive;
    std::uint32_t r = NextUInt();
    if (maxExclusive > minInclusive) {
        // The subtraction is done in 64 bits because the full int range, a span of 4294967295,
        // overflows an int.
        auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
    }
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(minInclusive) - maxExclusive);
    // Range(5, 2) has span 3 and so gives 5, 4 or 3.
    return static_cast<int>(minInclusive - static_cast<std::int64_t>(r % span));
}

float RandomState::Range(float minInclusive, float maxInclusive) {
    float t = value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

void Random::InitState(int seed) { Engine::Current().random().InitState(static_cast<std::uint32_t>(seed)); }
RandomState::State Random::state() { return Engine::Current().random().GetState(); }
void Random::SetState(RandomState::State state) { Engine::Current().random().SetState(state); }
float Random::value() { return Engine::Current().random().value(); }
int Random::Range(int minInclusive, int maxExclusive) { return Engine::Current().random().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) {
    return Engine::Current().random().Range(minInclusive, maxInclusive);
}

}  // namespace engine
