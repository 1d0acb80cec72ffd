// A two-word handle (board, index) through which code reads one tile of a board.
#pragma once

#include "game/board/grid/Coord.h"
#include "game/board/grid/Direction.h"
#include "game/board/grid/FixedList.h"
#include "game/board/grid/IBoardTileAccess.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace board {

class Board;
class Piece;

class Tile {
public:
    constexpr Tile() = default;
    constexpr Tile(board::Board* owner, int index) : board_(owner), Index(index) {}

    // No board and index -1: stands for a tile that does not exist.
    static const Tile Invalid;
    // Shared by every tile without pieces; never modified.
    static const PieceList staticEmptyDummyList;

    board::Board* Board() const { return board_; }

    // Highest layer first; the shared empty list when the tile holds nothing or has no board.
    const PieceList& Pieces() const;
    // The main piece: the first piece of layer 0, or none.
    board::Piece* Piece() const;
    // Every piece but the main one, in list order.
    std::vector<board::Piece*> PieceAttachments() const;
    template <typename T>
    T* FindPiece() const {
        for (board::Piece* p : Pieces())
            if (T* found = dynamic_cast<T*>(p)) return found;
        return nullptr;
    }

    bool Disabled() const;
    // The board's GetTilePosition; zero without a board.
    engine::Vector3 LocalPosition() const;
    // LocalPosition through the board's Root; the local position when the board has no Root.
    engine::Vector3 WorldPosition() const;
    board::Coord Coord() const;

    // Existing neighbours in the order Right, RightUp, LeftUp, Left, LeftDown, RightDown.
    FixedList<Tile, 6> GetNeighbours() const;
    FixedList<int, 6> GetNeighbourIndexes() const;
    // The same, keeping occupied tiles only (disabled tiles are not filtered out).
    FixedList<Tile, 6> GetOccupiedNeighbours() const;
    FixedList<int, 6> GetOccupiedNeighbourIndexes() const;
    Tile GetNeighbour(board::Direction dir) const;
    // Only a negative index counts as off the board: past a row's end is the next row.
    Tile GetRelative(board::Coord offset) const;

    IBoardTileAccess* BoardPrivateAccess() const;

    // Tiles compare by index alone, whatever their boards.
    friend constexpr bool operator==(const Tile& a, const Tile& b) { return a.Index == b.Index; }

    board::Board* board_ = nullptr;
    int Index = -1;
};

}  // namespace board

template <>
struct std::hash<board::Tile> {
    std::size_t operator()(const board::Tile& tile) const noexcept { return static_cast<std::size_t>(tile.Index); }
};
