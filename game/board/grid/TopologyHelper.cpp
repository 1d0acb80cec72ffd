// The shape walks, extremes and groupings of TopologyHelper.
#include "game/board/grid/TopologyHelper.h"

#include "game/board/grid/BubbleTopology.h"

#include <cfloat>
#include <cmath>

namespace board {

namespace {

// Relative difference below 1e-6, or both values essentially zero.
bool Approximately(float a, float b) {
    // The FLT_MIN floor is what lets two zeros pass, as the comparison is strict and their
    // relative tolerance would be 0. For values near 1000 the tolerance is about 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8.0f);
}

// Tile equality looks at the index alone, so a tile with index -1 is invalid even when it carries
// a board.
bool IsValid(const Tile& tile) { return !(tile == Tile::Invalid); }

// One row up (or down): the left neighbour when it exists, else the right one.
Tile StepVertically(const Tile& from, Direction left, Direction right) {
    if (!IsValid(from)) return Tile::Invalid;
    // Left is tried first on every step, so repeated steps drift sideways instead of rising
    // straight; a row with a limited distance is then measured from the drifted cursor.
    const Tile next = from.GetNeighbour(left);
    return IsValid(next) ? next : from.GetNeighbour(right);
}

// Two cursors leave the origin, the first on odd steps and the second on even ones, for count - 1
// steps in all; each place a cursor reaches gets a shape. A cursor off the grid stays off it.
template <typename Step, typename Add>
void Alternate(const Tile& origin, int count, Step&& step, Add&& add) {
    Tile first = origin;
    Tile second = origin;
    // With count 4 the first cursor moves at steps 1 and 3 and the second at step 2. A count of 1
    // or less moves neither.
    for (int i = 1; i < count; ++i) {
        const bool odd = i % 2 == 1;
        Tile& cursor = odd ? first : second;
        // A lost cursor still uses up its turns: with count 5 and no room for the second cursor,
        // the first still makes just two steps.
        if (!IsValid(cursor)) continue;
        cursor = step(cursor, odd);
        if (IsValid(cursor)) add(cursor);
    }
}

}  // namespace

void TopologyHelper::AddTile(const Tile& tile) {
    if (tile.Index == -1) return;
    // The set decides and the vector keeps the order, so both must change together here.
    if (members_.insert(tile.Index).second) tiles_.push_back(tile);
}

void TopologyHelper::AddRay(const Tile& origin, Direction direction, int distance) {
    Tile t = origin;
    for (int i = 1; IsValid(t); ++i) {
        AddTile(t);
        // i counts the tiles visited, the origin among them: distance 3 gives the origin and two
        // more. Tiles already in the set use up distance too.
        if (distance > 0 && i >= distance) break;
        t = t.GetNeighbour(direction);
    }
}

void TopologyHelper::AddRow(const Tile& origin, int distance) {
    // Both rays start at the origin, whose second addition is ignored, so distance 3 gives at most
    // 5 tiles: the origin, two to the left, then two to the right.
    AddRay(origin, BubbleTopology::Left, distance);
    AddRay(origin, BubbleTopology::Right, distance);
}

void TopologyHelper::AddRow(const Tile& origin, int height, int distance) {
    AddRow(origin, distance);
    Alternate(origin, height, [&](const Tile& cursor, bool odd) {
        return odd ? StepVertically(cursor, BubbleTopology::LeftUp, BubbleTopology::RightUp)
                   : StepVertically(cursor, BubbleTopology::LeftDown, BubbleTopology::RightDown);
    }, [&](const Tile& cursor) { AddRow(cursor, distance); });
}

// Each pass handles one row, switching between a single tile and a pair. With height 2, pass 1
// adds the origin, pass 2 the pair above it and pass 3 the single tile above that, where 3 > 2
// ends the walk.
void TopologyHelper::AddColumn(const Tile& origin, int height) {
    Tile cur = origin;
    bool single = true;
    for (int i = 1; IsValid(cur); ++i) {
        if (single) {
            AddTile(cur);
        } else {
            const Tile b = cur.GetNeighbour(BubbleTopology::LeftUp);
            const Tile a = cur.GetNeighbour(BubbleTopology::RightUp);
            if (!IsValid(b) && !IsValid(a)) break;
            if (IsValid(b)) {
                AddTile(b);
                // Left-up then right-up leads to the tile straight above cur, two rows up. When
                // the left tile is missing, the mirrored path through the right one is used
                // instead. If that tile is off the grid, the loop condition ends the column after
                // this pair.
                cur = b.GetNeighbour(BubbleTopology::RightUp);
            }
            if (IsValid(a)) {
                AddTile(a);
                if (!IsValid(b)) cur = a.GetNeighbour(BubbleTopology::LeftUp);
            }
        }
        if (i > height) break;
        single = !single;
    }
}

void TopologyHelper::AddColumn(const Tile& origin, int width, int height) {
    AddColumn(origin, height);
    // Width 3 gives the origin's column, one to its right and one to its left. The sideways steps
    // stay in the origin's row, so all columns start level.
    Alternate(origin, width, [](const Tile& cursor, bool odd) {
        return cursor.GetNeighbour(odd ? BubbleTopology::Right : BubbleTopology::Left);
    }, [&](const Tile& cursor) { AddColumn(cursor, height); });
}

void TopologyHelper::AddCircle(const Tile& center, int radius) {
    AddTile(center);
    if (radius <= 0) return;
    // The centre seeds the ring even if an earlier shape had already added it, so the first step
    // always expands from it.
    std::vector<Tile> ring{center};
    std::vector<Tile> next;
    for (int step = 0; step < radius; ++step) {
        next.clear();
        for (const Tile& t : ring) {
            for (const Tile& n : t.GetNeighbours()) {
                // This keeps the walk from turning back inward and from queuing a tile twice when
                // two ring tiles touch it. On an open grid with an empty set, radius 2 gives 1 + 6
                // + 12 = 19 tiles.
                if (Contains(n)) continue;
                next.push_back(n);
                AddTile(n);
            }
        }
        ring.swap(next);
    }
}

Tile TopologyHelper::ExtremeByX(float yPosition, float sign) const {
    if (tiles_.empty()) return Tile::Invalid;
    // Comes first in the sort order: x in the wanted direction, near-equal x by vertical nearness.
    const auto before = [&](const Tile& a, const Tile& b) {
        const engine::Vector3 pa = a.LocalPosition();
        const engine::Vector3 pb = b.LocalPosition();
        // Near-equality does not carry over from one pair to the next, so this is no strict
        // ordering fit for std::sort; the single pass below makes no such demand.
        if (Approximately(pa.x, pb.x)) return std::fabs(pa.y - yPosition) < std::fabs(pb.y - yPosition);
        // A sign of -1 turns the order round: for x values 2 and 5 it compares -2 with -5, so 5
        // comes first.
        return sign * pa.x < sign * pb.x;
    };
    Tile best = tiles_.front();
    // Only a tile strictly before the best replaces it, so a full tie keeps the one added earlier.
    for (const Tile& t : tiles_)
        if (before(t, best)) best = t;
    return best;
}

Tile TopologyHelper::GetLeftMostTile(float yPosition) const { return ExtremeByX(yPosition, 1.0f); }
Tile TopologyHelper::GetRightMostTile(float yPosition) const { return ExtremeByX(yPosition, -1.0f); }

// Heights are compared exactly, without the tolerance used for x; among equal ones the earliest
// added wins.
Tile TopologyHelper::GetBottomMostTile() const {
    if (tiles_.empty()) return Tile::Invalid;
    Tile best = tiles_.front();
    for (const Tile& t : tiles_)
        if (t.LocalPosition().y < best.LocalPosition().y) best = t;
    return best;
}

float TopologyHelper::Distance(const Tile& a, const Tile& b) {
    const engine::Vector3 pa = a.LocalPosition();
    const engine::Vector3 pb = b.LocalPosition();
    const float dx = pa.x - pb.x;
    const float dy = pa.y - pb.y;
    const float dz = pa.z - pb.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

std::vector<TopologyHelper::DistanceTile> TopologyHelper::GetDistanceTiles(const Tile& origin) const {
    return GetDistanceTiles(origin, &TopologyHelper::Distance);
}

// The origin is passed as the first argument, which matters for an asymmetric function. Results
// keep set order and are not sorted by distance. An empty function throws once there is a tile to
// measure.
std::vector<TopologyHelper::DistanceTile> TopologyHelper::GetDistanceTiles(const Tile& origin,
                                                                           const DistanceFunction& distance) const {
    std::vector<DistanceTile> result;
    result.reserve(tiles_.size());
    for (const Tile& t : tiles_) result.push_back(DistanceTile{t, distance(origin, t)});
    return result;
}

std::vector<std::vector<Tile>> TopologyHelper::GetRowTiles() const {
    std::vector<std::vector<Tile>> rows;
    std::vector<int> rowNumbers;
    for (const Tile& t : tiles_) {
        const int row = t.Coord().y;
        // rowNumbers runs parallel to rows, so a position found in one indexes the other. Tiles in
        // rows 4, 5, 4 give two lists, the first holding two tiles.
        const auto it = std::find(rowNumbers.begin(), rowNumbers.end(), row);
        if (it == rowNumbers.end()) {
            rowNumbers.push_back(row);
            rows.push_back({t});
        } else {
            rows[static_cast<std::size_t>(it - rowNumbers.begin())].push_back(t);
        }
    }
    return rows;
}

}  // namespace board
