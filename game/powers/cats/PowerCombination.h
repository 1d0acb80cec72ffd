// The four power colours and a set of them held as one integer of bits.
#pragma once

#include "game/board/pieces/MatchFlag.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>

namespace powers {

enum class PowerColor : int { Yellow = 0, Red = 1, Blue = 2, Green = 3 };

// The colour's name as a match flag: "Yellow", "Red", "Blue", "Green".
board::MatchFlag ToMatchFlag(PowerColor color);
// None for a flag that names no power colour.
std::optional<PowerColor> PowerColorFromMatchFlag(const board::MatchFlag& flag);

// Bit (1 << colour) per colour: Yellow 1, Red 2, Blue 4, Green 8.
struct PowerCombination {
    int colors = 0;

    constexpr PowerCombination() = default;
    constexpr explicit PowerCombination(int bits) : colors(bits) {}
    // Adds rather than sets each bit; callers list a colour at most once.
    constexpr PowerCombination(std::initializer_list<PowerColor> list) {
        for (PowerColor c : list) colors += 1 << static_cast<int>(c);
    }

    static const PowerCombination None;
    static const PowerCombination All;

    constexpr void EnableColor(PowerColor c) { colors += 1 << static_cast<int>(c); }
    constexpr bool IsColorEnabled(PowerColor c) const { return (colors & (1 << static_cast<int>(c))) != 0; }
    // How many of the four colours are in the set.
    int Count() const;

    friend constexpr bool operator==(PowerCombination a, PowerCombination b) { return a.colors == b.colors; }
};

inline constexpr PowerCombination PowerCombination::None{};
inline constexpr PowerCombination PowerCombination::All{PowerColor::Yellow, PowerColor::Red, PowerColor::Blue,
                                                        PowerColor::Green};

}  // namespace powers

template <>
struct std::hash<powers::PowerCombination> {
    std::size_t operator()(powers::PowerCombination c) const noexcept { return std::hash<int>{}(c.colors); }
};
