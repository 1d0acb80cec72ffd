// The random-source interface the game draws chance from, and the factory that makes sources by seed.
#pragma once

#include <memory>

namespace VantrelModules::Random {

class IRandom {
public:
    virtual ~IRandom() = default;
    virtual float GetNextFloat() = 0;
    // Maximum exclusive.
    virtual int Range(int minValue, int maxValue) = 0;
    virtual float RangeFloat(float minValue, float maxValue) = 0;
};

class IRandomFactory {
public:
    virtual ~IRandomFactory() = default;
    virtual std::shared_ptr<IRandom> MakeRandom(int seed) = 0;
};

}  // namespace VantrelModules::Random
