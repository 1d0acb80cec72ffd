// Colour names of the power colours and the size of a combination.
#include "game/powers/cats/PowerCombination.h"

#include <iterator>

namespace powers {

namespace {
constexpr PowerColor kColors[] = {PowerColor::Yellow, PowerColor::Red, PowerColor::Blue, PowerColor::Green};
// Every colour once; Green is the last.
static_assert(std::size(kColors) == static_cast<std::size_t>(PowerColor::Green) + 1);
}

board::MatchFlag ToMatchFlag(PowerColor color) {
    switch (color) {
        case PowerColor::Yellow: return board::MatchFlag::Yellow;
        case PowerColor::Red: return board::MatchFlag::Red;
        case PowerColor::Blue: return board::MatchFlag::Blue;
        case PowerColor::Green: return board::MatchFlag::Green;
    }
    return board::MatchFlag();
}

std::optional<PowerColor> PowerColorFromMatchFlag(const board::MatchFlag& flag) {
    for (PowerColor c : kColors)
        if (ToMatchFlag(c) == flag) return c;
    return std::nullopt;
}

int PowerCombination::Count() const {
    int n = 0;
    for (PowerColor c : kColors)
        if (IsColorEnabled(c)) ++n;
    return n;
}

}  // namespace powers
