// Finding plain bubbles and swapping them for special pieces of their colour.
#include "game/board/modules/TurnModulePieces.h"

#include "engine/scene/GameObject.h"
#include "game/board/grid/Board.h"
#include "game/board/pieces/PieceKinds.h"

namespace board {

std::vector<Tile> BasicNormalTiles(Board& board) {
    std::vector<Tile> out;
    for (const Tile& tile : board.GetOccupiedTiles()) {
        Piece* piece = board.GetPieceFromTile(tile.Index);
        if (dynamic_cast<NormalPiece*>(piece) && piece->IsBasicPiece()) out.push_back(tile);
    }
    return out;
}

Piece* ReplaceMainPiece(Board& board, const Tile& tile, const std::string& typeName) {
    Piece* old = board.GetPieceFromTile(tile.Index);
    if (!old) return nullptr;
    const MatchFlag color = old->MatchFlag();
    const PieceId oldId = old->TypeId();
    const bool active = old->gameObject() ? old->gameObject()->activeSelf() : true;
    board.DespawnPieceAt(tile);
    Piece* spawned = board.SpawnPieceAt(tile.Index, PieceId(typeName, color));
    if (!spawned) {
        // A level without that piece keeps its bubble rather than losing it.
        board.SpawnPieceAt(tile.Index, oldId);
        return nullptr;
    }
    if (spawned->gameObject()) spawned->gameObject()->SetActive(active);
    return spawned;
}

}  // namespace board
