// The random source over the engine's global generator, which cannot be seeded from here.
#pragma once

#include "runtime/util/random/IRandom.h"

namespace VantrelModules::Random {

class EngineRandom final : public IRandom {
public:
    // In [0, 1], both ends included.
    float GetNextFloat() override;
    // In [min, max).
    int Range(int minValue, int maxValue) override;
    // In [min, max], both ends included.
    float RangeFloat(float minValue, float maxValue) override;
};

class EngineRandomFactory final : public IRandomFactory {
public:
    // Only seed 0 is accepted: std::invalid_argument otherwise.
    std::shared_ptr<IRandom> MakeRandom(int seed) override;
};

}  // namespace VantrelModules::Random
