// Static helpers for random names, portraits, strings and integers, over one shared seeded generator.
#pragma once

#include "runtime/util/random/SeededRandom.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture;
}

namespace VantrelModules::Random {

// Main thread only. The generator is made on first use (seeded from the platform's entropy) and
// replaced by SetMainSeed, which tests and replays call for a repeatable sequence.
class RandomHelper {
public:
    static constexpr std::size_t NamePoolSize = 199;
    static constexpr std::string_view DefaultCharacterPool = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";

    // The `MainSeed` property: a new generator with this seed.
    static void SetMainSeed(int seed);
    // The `PortraitList` property.
    static void SetPortraitList(std::vector<std::shared_ptr<engine::Texture>> portraits);
    static const std::array<std::string_view, NamePoolSize>& NamePool();

    // A length in [minLength, maxLength), then that many characters of the pool (whole UTF-8
    // characters). std::invalid_argument when minLength > maxLength, or for an empty pool when
    // characters are needed.
    static std::string RandomString(int minLength, int maxLength, std::string_view characterPool = DefaultCharacterPool);
    // The name at |seed mod 199|; -1 picks a random seed below 1000.
    static std::string RandomName(int seed);
    // In [min, max); std::invalid_argument when min > max.
    static int RandomInteger(int min, int max);
    // As RandomName over the portrait list; none, with a warning, when no list was given.
    static std::shared_ptr<engine::Texture> RandomPortrait(int seed);
    // std::invalid_argument for a negative count.
    static std::vector<int> RandomIntegerList(int count, int min, int max);
    // In [0, 1).
    static float RandomFloat();
};

}  // namespace VantrelModules::Random
