// Tile index bookkeeping of pieces through the level's board.
#include "game/board/Piece.h"

#include "game/board/Board.h"
#include "game/board/LevelContext.h"

#include <stdexcept>

namespace board {

// Moves a piece between tiles through the static board of the current LevelContext, so a board
// must be set there first.
board::Board* Piece::StaticBoard() { return LevelContext::Current().staticBoard; }

void Piece::SetStaticBoard(board::Board* board) { LevelContext::Current().staticBoard = board; }

void Piece::SetTileIndex(int value) {
    board::Board* owner = StaticBoard();
    if (!owner) throw std::logic_error("A piece cannot change tiles while no board is current");
    // The board is told first, while tileIndex still holds the old tile.
    owner->SetPieceTileIndex(*this, value);
    tileIndex = value;
}

}  // namespace board
