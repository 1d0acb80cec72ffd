// Random: the engine's seedable random numbers (xorshift128), one stream per engine.
#pragma once

#include <cstdint>

namespace engine {

class RandomState {
public:
    struct State {
        std::uint32_t s0, s1, s2, s3;
    };

    explicit RandomState(std::uint32_t seed = 0) { InitState(seed); }
    void InitState(std::uint32_t seed);
    State GetState() const { return state_; }
    void SetState(State state);

    std::uint32_t NextUInt();
    // [0, 1], both ends included.
    float value();
    // [min, max), or min when the range is empty; with min > max, (max, min].
    int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends included.
    float Range(float minInclusive, float maxInclusive);

private:
    State state_{};
};

// Reads the current engine's stream.
class Random {
public:
    static void InitState(int seed);
    static RandomState::State state();
    static void SetState(RandomState::State state);
    static float value();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
};

}  // namespace engine
