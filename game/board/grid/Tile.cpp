// Tile queries: pieces, coordinate and neighbours, read through the tile's board.
#include "game/board/grid/Tile.h"

#include "game/board/grid/Board.h"

#include "engine/scene/Transform.h"

namespace board {

// Answers each query afresh from a board pointer and an index, so a tile holds no copy of what
// stands on it. Pieces come from the board's per-tile storage, coordinates and neighbours from its
// topology. Without a board, queries give empty lists, none, Invalid or a fixed fallback value.
const Tile Tile::Invalid{nullptr, -1};
const PieceList Tile::staticEmptyDummyList{};

const PieceList& Tile::Pieces() const {
    if (!board_) return staticEmptyDummyList;
    const PieceList* list = board_->GetPiecesAtTileIndex(Index);
    return list ? *list : staticEmptyDummyList;
}

// The main piece is the one on layer 0. A tile holding only other layers is occupied, yet gives
// none here.
board::Piece* Tile::Piece() const {
    for (board::Piece* p : Pieces())
        if (p->TileLayer() == 0) return p;
    return nullptr;
}

std::vector<board::Piece*> Tile::PieceAttachments() const {
    // With no main piece this is null, and every piece on the tile counts as an attachment.
    const board::Piece* main = Piece();
    std::vector<board::Piece*> attachments;
    for (board::Piece* p : Pieces())
        if (p != main) attachments.push_back(p);
    return attachments;
}

bool Tile::Disabled() const { return board_ && board_->TileIndexDisabled(Index); }

engine::Vector3 Tile::LocalPosition() const {
    return board_ ? board_->GetTilePosition(Index) : engine::Vector3();
}

engine::Vector3 Tile::WorldPosition() const {
    const engine::Vector3 local = LocalPosition();
    engine::Transform* root = board_ ? board_->Root() : nullptr;
    return root ? root->TransformPoint(local) : local;
}

board::Coord Tile::Coord() const {
    return board_ ? board_->Topology().GetCoordFromIndex(Index) : board::Coord(-1, 0);
}

FixedList<int, 6> Tile::GetNeighbourIndexes() const {
    if (!board_) return {};
    return board_->Topology().AllValidNeighbours(Index);
}

FixedList<Tile, 6> Tile::GetNeighbours() const {
    FixedList<Tile, 6> result;
    for (int n : GetNeighbourIndexes()) result.push_back(Tile(board_, n));
    return result;
}

FixedList<int, 6> Tile::GetOccupiedNeighbourIndexes() const {
    FixedList<int, 6> result;
    // A tile without a board has no neighbours, so the loop body never reaches a null board_.
    for (int n : GetNeighbourIndexes())
        if (board_->IsTileOccupied(n)) result.push_back(n);
    return result;
}

FixedList<Tile, 6> Tile::GetOccupiedNeighbours() const {
    FixedList<Tile, 6> result;
    for (int n : GetOccupiedNeighbourIndexes()) result.push_back(Tile(board_, n));
    return result;
}

Tile Tile::GetNeighbour(board::Direction dir) const {
    if (!board_) return Invalid;
    const int n = board_->Topology().GetNeighbourIndex(Index, dir);
    return n == -1 ? Invalid : Tile(board_, n);
}

Tile Tile::GetRelative(board::Coord offset) const {
    if (!board_) return Invalid;
    const ITopology& topology = board_->Topology();
    // The offset is added to the raw coordinate, so its direction depends on the row: in
    // BubbleTopology (0, 1) is RightDown from an even row and LeftDown from an odd one.
    const int index = topology.GetIndexFromCoord(topology.GetCoordFromIndex(Index) + offset);
    return index >= 0 ? Tile(board_, index) : Invalid;
}

IBoardTileAccess* Tile::BoardPrivateAccess() const { return board_; }

}  // namespace board
