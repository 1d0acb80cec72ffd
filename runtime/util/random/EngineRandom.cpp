// EngineRandom: forwards to the current engine's generator.
#include "runtime/util/random/EngineRandom.h"

#include "engine/math/Random.h"

#include <stdexcept>
#include <string>

namespace VantrelModules::Random {

// Holds no state of its own: each draw goes straight to the engine's static generator, so separate
// instances, including those from the factory, advance the same sequence.
float EngineRandom::GetNextFloat() { return engine::Random::value(); }

int EngineRandom::Range(int minValue, int maxValue) { return engine::Random::Range(minValue, maxValue); }

float EngineRandom::RangeFloat(float minValue, float maxValue) { return engine::Random::Range(minValue, maxValue); }

std::shared_ptr<IRandom> EngineRandomFactory::MakeRandom(int seed) {
    // Only seed 0 gets past this check; another value throws before an object is made.
    if (seed != 0) throw std::invalid_argument("EngineRandom does not support seeds (seed " + std::to_string(seed) + "): the engine's generator is shared");
    return std::make_shared<EngineRandom>();
}

}  // namespace VantrelModules::Random
