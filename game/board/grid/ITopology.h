// The grid arithmetic that the board reaches through: index, coordinate, position, neighbour.
#pragma once

#include "game/board/grid/Coord.h"
#include "game/board/grid/Direction.h"
#include "game/board/grid/FixedList.h"
#include "engine/math/Math.h"

#include <array>

namespace board {

class ITopology {
public:
    virtual ~ITopology() = default;

    virtual int GetIndexFromCoord(Coord c) const = 0;
    virtual Coord GetCoordFromIndex(int index) const = 0;
    // The neighbour's index, or -1 when it lies off the grid.
    virtual int GetNeighbourIndex(int originIndex, Direction dir) const = 0;
    // Centre of the tile in grid units: tile (0, 0) at the origin, rows going down into negative y.
    virtual engine::Vector2 GetPositionFromTile(int index) const = 0;
    virtual int Count() const = 0;
    virtual Direction ApproximateFromAngle(float degrees) const = 0;
    // Right, RightUp, LeftUp, Left, LeftDown, RightDown.
    virtual std::array<Direction, 6> AllDirections() const = 0;
    // The neighbours in AllDirections order, leaving out those off the grid.
    virtual FixedList<int, 6> AllValidNeighbours(int originIndex) const {
        FixedList<int, 6> result;
        for (Direction d : AllDirections()) {
            const int n = GetNeighbourIndex(originIndex, d);
            if (n != -1) result.push_back(n);
        }
        return result;
    }
};

}  // namespace board
