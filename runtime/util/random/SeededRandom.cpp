// The seeded standard generator behind SeededRandom.
#include "runtime/util/random/SeededRandom.h"

#include <stdexcept>

namespace VantrelModules::Random {

double SeededRandom::NextDouble() {
    // 53 random bits, so the result is uniform in [0, 1) and never reaches 1.
    const uint64_t high = generator_() >> 5;
    const uint64_t low = generator_() >> 6;
    return static_cast<double>(high * 67108864ULL + low) / 9007199254740992.0;
}

int SeededRandom::Range(int minValue, int maxValue) {
    if (minValue > maxValue) throw std::invalid_argument("'minValue' cannot be greater than maxValue.");
    if (minValue == maxValue) return minValue;
    std::uniform_int_distribution<int64_t> distribution(minValue, static_cast<int64_t>(maxValue) - 1);
    return static_cast<int>(distribution(generator_));
}

float SeededRandom::RangeFloat(float minValue, float maxValue) {
    const double d = NextDouble();
    if (minValue >= maxValue) return minValue;
    return static_cast<float>((maxValue - minValue) * d + minValue);
}

}  // namespace VantrelModules::Random
