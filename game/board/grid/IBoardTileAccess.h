// The door through which tiles and pieces reach a board's per-tile storage.
#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace board {

class Piece;

using PieceList = std::vector<Piece*>;

class IBoardTileAccess {
public:
    virtual ~IBoardTileAccess() = default;

    virtual void SetPieceTileIndex(Piece& piece, int newIndex) = 0;
    // The tile's topmost piece, or none.
    virtual Piece* GetPieceAtTileIndex(int index) const = 0;
    virtual bool TileIndexDisabled(int index) const = 0;
    // The tile's centre in board-local space.
    virtual engine::Vector3 GetTilePosition(int index) const = 0;
    // The tile's pieces, highest layer first, or none when it holds nothing.
    virtual const PieceList* GetPiecesAtTileIndex(int index) const = 0;
};

}  // namespace board
