// A random source over a seeded standard generator (Mersenne Twister).
#pragma once

#include "runtime/util/random/IRandom.h"

#include <cmath>
#include <random>

namespace VantrelModules::Random {

class SeededRandom final : public IRandom {
public:
    explicit SeededRandom(int seed) : generator_(static_cast<uint32_t>(seed)) {}

    // In [0, 1).
    float GetNextFloat() override { return ToFloatBelowOne(NextDouble()); }
    // In [min, max); min when min == max; std::invalid_argument when min > max.
    int Range(int minValue, int maxValue) override;
    // Draws first, then min when min >= max, else (max − min) · d + min.
    float RangeFloat(float minValue, float maxValue) override;

    double NextDouble();
    // A double in [0, 1) as a float; values just below 1 would round up to 1, so they give the
    // largest float below 1 instead.
    static float ToFloatBelowOne(double d) {
        const float f = static_cast<float>(d);
        return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
    }

private:
    std::mt19937 generator_;
};

class SeededRandomFactory final : public IRandomFactory {
public:
    std::shared_ptr<IRandom> MakeRandom(int seed) override { return std::make_shared<SeededRandom>(seed); }
};

}  // namespace VantrelModules::Random
