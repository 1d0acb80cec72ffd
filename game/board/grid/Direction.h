// One of the six neighbour directions of the hexagonal grid, as whole degrees.
#pragma once

#include <cstdint>

namespace board {

// Degrees counter-clockwise from the rightward direction; "up" points toward row 0.
struct Direction {
    std::int32_t Value = 0;

    constexpr Direction() = default;
    constexpr explicit Direction(std::int32_t value) : Value(value) {}

    constexpr Direction Opposite() const { return Direction((Value + 180) % 360); }

    friend constexpr bool operator==(Direction a, Direction b) = default;
};

}  // namespace board
