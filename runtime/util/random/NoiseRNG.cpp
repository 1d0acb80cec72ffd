// Range mappings of the noise generator.
#include "runtime/util/random/NoiseRNG.h"

#include <algorithm>
#include <cmath>

namespace VantrelModules::Random {

int NoiseRNGMath::GetIntInRangeFromUint(uint32_t value, int minInclusive, int maxExclusive) {
    const double d = GetDoubleFromUint(value);
    // Rounding up and stepping back by one gives each integer a slice closed at its top: over 0 to
    // 10, the largest value scales to 10 and gives 9, so maxExclusive is not returned.
    const double scaled = std::ceil(d * (static_cast<double>(maxExclusive) - minInclusive) + minInclusive) - 1.0;
    // Value 0 scales to exactly minInclusive, so the step back lands one below it; the clamp
    // brings it back into the range.
    return std::max(static_cast<int>(scaled), minInclusive);
}

float NoiseRNGMath::GetFloatInRangeFromUint(uint32_t value, float minInclusive, float maxInclusive) {
    return (maxInclusive - minInclusive) * static_cast<float>(GetDoubleFromUint(value)) + minInclusive;
}

float NoiseRNG::GetNextFloat() { return static_cast<float>(NoiseRNGMath::GetDoubleFromUint(GetNextValue())); }

int NoiseRNG::Range(int minValue, int maxValue) {
    // Drawn before the range check, so an empty range uses up one position too and later draws
    // keep their places in the sequence.
    const uint32_t value = GetNextValue();
    if (minValue >= maxValue) return minValue;
    return NoiseRNGMath::GetIntInRangeFromUint(value, minValue, maxValue);
}

float NoiseRNG::RangeFloat(float minValue, float maxValue) {
    const uint32_t value = GetNextValue();
    if (minValue >= maxValue) return minValue;
    return NoiseRNGMath::GetFloatInRangeFromUint(value, minValue, maxValue);
}

}  // namespace VantrelModules::Random
