// Point: an integer board coordinate, X to the right and Y down the board as the game reads it.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/reflection/ClassBuilder.h"
#include "runtime/json/JsonAttributes.h"

namespace Match3::Logic {

struct Point {
    static constexpr std::string_view QualifiedName = "Match3.Logic.Point";

    std::int32_t X = 0;
    std::int32_t Y = 0;

    constexpr Point() = default;
    constexpr Point(std::int32_t x, std::int32_t y) : X(x), Y(y) {}
    // One value for both coordinates.
    constexpr Point(std::int32_t v) : X(v), Y(v) {}  // NOLINT(google-explicit-constructor)

    // The sum is formed in 64 bits and cut back by Wrap, so overflow wraps around instead of being
    // undefined: 2147483647 + 1 gives -2147483648.
    friend constexpr Point operator+(Point a, Point b) { return {Wrap(std::int64_t{a.X} + b.X), Wrap(std::int64_t{a.Y} + b.Y)}; }
    friend constexpr Point operator-(Point a, Point b) { return {Wrap(std::int64_t{a.X} - b.X), Wrap(std::int64_t{a.Y} - b.Y)}; }
    // Component by component, not a dot product: (2, 3) * (4, 5) is (8, 15).
    friend constexpr Point operator*(Point a, Point b) { return {Wrap(std::int64_t{a.X} * b.X), Wrap(std::int64_t{a.Y} * b.Y)}; }
    friend constexpr Point operator*(Point a, std::int32_t n) { return a * Point(n); }
    // Truncates toward zero; a zero divisor component gives 0 rather than a fault.
    friend constexpr Point operator/(Point a, Point b) { return {Divide(a.X, b.X), Divide(a.Y, b.Y)}; }
    constexpr Point operator-() const { return Point(0) - *this; }
    friend constexpr bool operator==(Point a, Point b) = default;

    bool Equals(Point other) const { return *this == other; }
    // (17 * 31 + X) * 31 + Y in wrapping 32-bit arithmetic.
    std::int32_t GetHashCode() const {
        // Unsigned arithmetic keeps the wrap-around defined for negative coordinates too. (1, 2)
        // gives 528 * 31 + 2 = 16370. (0, 31) and (1, 0) both give 16368, so equal hashes do not
        // mean equal points.
        std::uint32_t h = 17u * 31u + static_cast<std::uint32_t>(X);
        h = h * 31u + static_cast<std::uint32_t>(Y);
        return static_cast<std::int32_t>(h);
    }
    std::string ToString() const { return "x = " + std::to_string(X) + ", y = " + std::to_string(Y); }
    // A quarter turn about the origin: (1, 0) becomes (0, -1), which is right to up with Y down,
    // the same sense as Rotatable::Rotate90. Four turns give the point back.
    constexpr Point Rotate() const { return {Y, Wrap(-std::int64_t{X})}; }
    float Length() const {
        // The squares are summed in 32 bits, which is exact for coordinates of up to 32767 in
        // magnitude: (3, 4) gives 25 and a length of 5.
        const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(X) * static_cast<std::uint32_t>(X) +
                                                   static_cast<std::uint32_t>(Y) * static_cast<std::uint32_t>(Y));
        return static_cast<float>(std::sqrt(static_cast<double>(sum)));
    }
    // Each coordinate is chosen separately, so the result may be neither input: (1, 5) and (3, 2)
    // give (3, 5).
    constexpr Point Max(Point p) const { return {X > p.X ? X : p.X, Y > p.Y ? Y : p.Y}; }
    constexpr Point Min(Point p) const { return {X < p.X ? X : p.X, Y < p.Y ? Y : p.Y}; }
    // Orthogonal neighbours only: diagonal points are not adjacent.
    static constexpr bool AreAdjacent(Point a, Point b) {
        // 64-bit differences keep the two ends of the range apart; wrapped to 32 bits they would
        // differ by 1. A point is not adjacent to itself.
        const std::int64_t dx = std::int64_t{a.X} - b.X, dy = std::int64_t{a.Y} - b.Y;
        return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
    }

    static void Describe(core::reflection::ClassBuilder<Point>& c) {
        c.Property("X", &Point::X, JsonSerializable("x")).Property("Y", &Point::Y, JsonSerializable("y"));
    }

private:
    static constexpr std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
    static constexpr std::int32_t Divide(std::int32_t a, std::int32_t b) {
        // Dividing in 64 bits keeps -2147483648 / -1 defined; its quotient 2147483648 then wraps
        // back to -2147483648.
        return b == 0 ? 0 : Wrap(std::int64_t{a} / b);
    }
};

} // namespace Match3::Logic

template <> struct std::hash<Match3::Logic::Point> {
    std::size_t operator()(Match3::Logic::Point p) const { return static_cast<std::size_t>(p.GetHashCode()); }
};
