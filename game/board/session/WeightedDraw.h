// One weighted draw from a list of (item, weight) tickets on a given random stream.
#pragma once

#include "runtime/util/random/IRandom.h"

#include <utility>
#include <vector>

namespace board {

// r = uniform [0, 1] × total weight; the first ticket, in order, at which the running sum reaches
// r wins. No ticket gives the default item; one draw is made only when there are tickets.
template <typename T>
T WeightedDraw(const std::vector<std::pair<T, float>>& tickets, VantrelModules::Random::IRandom& random) {
    if (tickets.empty()) return T{};
    float total = 0.0f;
    for (const auto& t : tickets) total += t.second;
    const float r = random.GetNextFloat() * total;
    float sum = 0.0f;
    for (const auto& t : tickets) {
        sum += t.second;
        if (r <= sum) return t.first;
    }
    return tickets.back().first;
}

}  // namespace board
