// Grid coordinate of a tile on the hexagonal board: column within its row, and row.
#pragma once

#include <cstdint>
#include <string>

namespace board {

struct Coord {
    std::int32_t x = 0;  // column inside the row, 0 = leftmost
    std::int32_t y = 0;  // row, 0 = top, counted downward

    constexpr Coord() = default;
    constexpr Coord(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    friend constexpr Coord operator+(Coord a, Coord b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Coord operator-(Coord a, Coord b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr bool operator==(Coord a, Coord b) = default;

    // "[x,y]", x first.
    std::string ToString() const { return "[" + std::to_string(x) + "," + std::to_string(y) + "]"; }
};

}  // namespace board
