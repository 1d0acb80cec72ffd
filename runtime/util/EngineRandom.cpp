// EngineRandom: forwards to the engine's generator.
#include "runtime/util/EngineRandom.h"

#include <random>
#include <stdexcept>

namespace VantrelModules::Random {

namespace {
// Stand-in until the engine's generator is linked.
std::mt19937& Generator() {
    // Draws floats and integers from one process-wide Mersenne Twister with a fixed seed, so all
    // EngineRandom objects share a single sequence and a draw through one moves it on for the
    // others.
    static std::mt19937 generator(0);
    return generator;
}
}  // namespace

// 4294967295 is the generator's largest output, so the result runs from 0 to 1 with both ends
// included.
float EngineRandom::GetNextFloat() { return static_cast<float>(Generator()() / 4294967295.0); }

int EngineRandom::Range(int minValue, int maxValue) {
    // An empty or reversed range gives minValue and draws nothing from the sequence.
    if (minValue >= maxValue) return minValue;
    // The upper bound is exclusive: Range(0, 3) gives 0, 1 or 2.
    return static_cast<int>(std::uniform_int_distribution<long long>(minValue, static_cast<long long>(maxValue) - 1)(Generator()));
}

float EngineRandom::RangeFloat(float minValue, float maxValue) { return minValue + (maxValue - minValue) * GetNextFloat(); }

std::shared_ptr<IRandom> EngineRandomFactory::MakeRandom(int seed) {
    if (seed != 0) throw std::invalid_argument("EngineRandom does not support seeds: the engine's generator cannot be seeded per source (seed " + std::to_string(seed) + ")");
    return std::make_shared<EngineRandom>();
}

}  // namespace VantrelModules::Random
