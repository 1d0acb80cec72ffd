// The shared default random source and the integer range of the collection helpers.
#include "runtime/util/collections/CollectionExtensions.h"

#include "runtime/util/random/EngineRandom.h"

namespace runtime::util {

// Keeps one function-local generator, built on the first call and shared by later ones, and
// returns new vectors by value for the other two helpers.
VantrelModules::Random::IRandom& CollectionExtensions::DefaultRandom() {
    static VantrelModules::Random::EngineRandom random;
    return random;
}

// A null type gives an empty vector, as the base-type walk then has nothing to visit.
std::vector<std::string> CollectionExtensions::GetNonEmptyConstStringValues(const core::reflection::TypeInfo* type) {
    std::vector<std::string> names;
    std::vector<std::string> values;
    GetConstNamesAndValues(type, names, values);
    std::erase_if(values, [](const std::string& value) { return value.empty(); });
    return values;
}

std::vector<int> CollectionExtensions::Range(int start, int count) {
    if (count < 0) throw std::length_error("Range: count must not be negative");
    std::vector<int> values(static_cast<size_t>(count));
    // Range(5, 3) gives 5, 6, 7; start + count - 1 must fit in an int.
    for (int i = 0; i < count; ++i) values[static_cast<size_t>(i)] = start + i;
    return values;
}

}  // namespace runtime::util
