// Index, coordinate and neighbour arithmetic of the hexagonal grid.
#include "game/board/grid/BubbleTopology.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace board {

namespace {

// Row parity that also holds for negative rows.
constexpr int Parity(int y) { return (y % 2 != 0) ? 1 : 0; }

// Rounds halves to even; values outside 32 bits (and NaN) give INT_MIN, as the platform's
// float-to-int conversion did.
int RoundToInt(float v) {
    const float r = std::nearbyint(v);
    // Written as a negated range test because NaN fails both comparisons. The upper bound is
    // exclusive: 2^31 is a float, but one past the largest int.
    if (!(r >= -2147483648.0f && r < 2147483648.0f)) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

}  // namespace

BubbleTopology::BubbleTopology(int numx, int numy, float tileRadius)
    : numX_(numx), numY_(numy), tileRadius_(tileRadius) {
    // The sum of Count(), taken in 64 bits so that huge sizes cannot wrap before the limit is
    // tested: 3 by 4 gives 12 - 2 = 10. Returning here leaves both tables empty, and the neighbour
    // queries then compute their answers.
    const std::int64_t count = std::int64_t{numx} * numy - numy / 2;
    if (numx <= 0 || numy <= 0 || count <= 0 || count > kMaxTabledTiles) return;
    neighbours_.resize(static_cast<std::size_t>(count) * 6);
    validNeighbours_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < static_cast<int>(count); ++i)
        for (int slot = 0; slot < 6; ++slot) {
            const int n = ComputeNeighbourIndex(i, slot);
            neighbours_[static_cast<std::size_t>(i) * 6 + slot] = n;
            // Slots run in AllDirections order, so this list has the order that the fallback in
            // AllValidNeighbours produces.
            if (n != -1) validNeighbours_[static_cast<std::size_t>(i)].push_back(n);
        }
}

BubbleTopology BubbleTopology::CreateFromTotal(int numx, int total, float tileRadius) {
    BubbleTopology probe(numx, 0, tileRadius);
    // The probe can have no rows because GetCoordFromIndex reads only the row width. With numx 3
    // and total 6, index 5 lies at (0, 2), so the grid gets 3 rows and 8 tiles.
    return BubbleTopology(numx, probe.GetCoordFromIndex(total - 1).y + 1, tileRadius);
}

// A pair of rows holds 2 * numX_ - 1 tiles: with numX_ 3, (1, 3) gives 1 + 3 + 1 * 5 = 9.
int BubbleTopology::GetIndexFromCoord(Coord c) const {
    // Wide arithmetic, wrapped back to 32 bits, so absurd coordinates cannot overflow.
    const std::int64_t index = std::int64_t{c.x} + std::int64_t{numX_} * (c.y % 2) +
                               std::int64_t{c.y / 2} * NumTilesInTwoRows();
    return static_cast<int>(static_cast<std::uint32_t>(index));
}

Coord BubbleTopology::GetCoordFromIndex(int index) const {
    const int twoRows = NumTilesInTwoRows();
    // Undoes GetIndexFromCoord: with numX_ 3, index 9 gives q 1 and r 4, past the long row, hence
    // (1, 3). Division truncates toward zero, so -1 becomes (-1, 0).
    const int q = index / twoRows;
    const int r = index % twoRows;
    if (r < numX_) return {r, 2 * q};
    return {r - numX_, 2 * q + 1};
}

int BubbleTopology::GetNeighbourIndex(int originIndex, Direction dir) const {
    if (dir.Value < 0 || dir.Value >= 360)
        throw std::out_of_range("Direction " + std::to_string(dir.Value) + " is outside the neighbour table");
    // Dividing by 60 rounds down, so 0 to 59 all mean Right. An origin outside the table is
    // computed instead.
    if (originIndex >= 0 && static_cast<std::size_t>(originIndex) * 6 < neighbours_.size())
        return neighbours_[static_cast<std::size_t>(originIndex) * 6 + static_cast<std::size_t>(dir.Value / 60)];
    return ComputeNeighbourIndex(originIndex, dir.Value / 60);
}

int BubbleTopology::ComputeNeighbourIndex(int originIndex, int slot) const {
    const Coord origin = GetCoordFromIndex(originIndex);
    const Coord offset = NeighboorLookup[Parity(origin.y)][slot];
    const int nx = origin.x + offset.x;
    if (nx < 0) return -1;
    const int ny = origin.y + offset.y;
    if (ny < 0) return -1;
    // Odd rows end one column earlier. With numX_ 3, tile (2, 0) has a LeftDown neighbour (1, 1),
    // but its RightDown candidate (2, 1) is off the grid.
    if (nx < numX_ - Parity(ny) && ny < numY_) return GetIndexFromCoord(Coord(nx, ny));
    return -1;
}

engine::Vector2 BubbleTopology::GetPositionFromTile(int index) const {
    return GetPositionFromCoord(GetCoordFromIndex(index));
}

engine::Vector2 BubbleTopology::GetPositionFromCoord(Coord c) const {
    const float x = static_cast<float>(c.x) + (Parity(c.y) ? 0.5f : 0.0f);
    return {x, -LINE_DIST_FACTOR * static_cast<float>(c.y)};
}

Coord BubbleTopology::GetCoordFromPosition(engine::Vector2 p) const {
    // The row must be known before x is rounded, since its parity decides whether the half-tile
    // shift is taken off: (1.5, -0.87) gives row 1, then column 1.
    const int row = RoundToInt(p.y / -LINE_DIST_FACTOR);
    const float x = Parity(row) ? p.x - 0.5f : p.x;
    return {RoundToInt(x), row};
}

const std::vector<engine::Vector2>& BubbleTopology::Positions() const {
    // An empty list means not built yet; once filled, it is returned as it stands.
    if (tilePositions_.empty() && numY_ > 0) {
        tilePositions_.reserve(static_cast<std::size_t>(Count()));
        for (int i = 0; i < numY_; ++i) {
            const float y = (LINE_DIST_FACTOR * static_cast<float>(numY_ - 1 - i) + 1.0f) * tileRadius_;
            for (int k = 0; k < numX_ - (i % 2); ++k) {
                const float x = (static_cast<float>(k) + ((i % 2) ? 0.5f : 0.0f)) * tileRadius_;
                tilePositions_.push_back({x, y});
            }
        }
    }
    return tilePositions_;
}

int BubbleTopology::GetClosest(engine::Vector2 p, float radius) const {
    const std::vector<engine::Vector2>& positions = Positions();
    // This start value also caps the search: a tile 9999 or more away is not found, however large
    // the radius.
    float best = 9999.0f;
    int result = -1;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const float d = engine::Vector2::Distance(positions[i], p);
        if (d < radius && d < best) {
            best = d;
            result = static_cast<int>(i);
        }
    }
    return result;
}

int BubbleTopology::Count() const {
    // Sum of the row widths: every odd row is one tile short.
    return numX_ * numY_ - numY_ / 2;
}

Direction BubbleTopology::ApproximateFromAngle(float degrees) const {
    // One turn at most is added, so -60 becomes 300 and gives RightDown, while -400 becomes -40
    // and gives Right.
    const float n = degrees < 0.0f ? degrees + 360.0f : degrees;
    Direction result = Right;
    float best = 360.0f;
    for (Direction d : AllDirections()) {
        // Plain difference, no wrap-around: 350 lands on RightDown, not Right.
        const float diff = std::fabs(static_cast<float>(d.Value) - n);
        // Strictly less, so a tie keeps the earlier direction: 30 gives Right, not RightUp.
        if (diff < best) {
            best = diff;
            result = d;
        }
    }
    return result;
}

std::array<Direction, 6> BubbleTopology::AllDirections() const {
    return {Right, RightUp, LeftUp, Left, LeftDown, RightDown};
}

FixedList<int, 6> BubbleTopology::AllValidNeighbours(int originIndex) const {
    if (originIndex >= 0 && static_cast<std::size_t>(originIndex) < validNeighbours_.size())
        return validNeighbours_[static_cast<std::size_t>(originIndex)];
    FixedList<int, 6> result;
    for (Direction d : AllDirections()) {
        const int n = GetNeighbourIndex(originIndex, d);
        if (n != -1) result.push_back(n);
    }
    return result;
}

}  // namespace board
