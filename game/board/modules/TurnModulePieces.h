// Board helpers the turn modules share: finding plain bubbles and swapping one for a special piece.
#pragma once

#include "game/board/grid/Tile.h"

#include <string>
#include <vector>

namespace board {

class Board;
class Piece;

// Occupied tiles whose main piece is a basic NormalPiece, in the board's storage order.
std::vector<Tile> BasicNormalTiles(Board& board);

// Takes the main piece off the tile and spawns a piece of `typeName` in its colour there, active
// as the old one was. Null when the board holds no such piece in that colour (the old piece is
// then put back).
Piece* ReplaceMainPiece(Board& board, const Tile& tile, const std::string& typeName);

}  // namespace board
