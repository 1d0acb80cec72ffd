// Tile index bookkeeping of pieces through the level's board.
#include "game/board/pieces/Piece.h"

#include "game/board/grid/Board.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/grid/ZSorter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <stdexcept>

namespace board {

// Keeps a piece's own index and the board's lists in step, and places the object to match. Every
// tile change passes through SetTileIndex, which needs a current board in the level context.
// Changing the index does not move the object; AlignToTile does that afterwards from the stored
// index and direction.
board::Board* Piece::StaticBoard() { return LevelContext::Current().staticBoard; }

void Piece::SetStaticBoard(board::Board* board) { LevelContext::Current().staticBoard = board; }

void Piece::SetTileIndex(int value) {
    board::Board* owner = StaticBoard();
    if (!owner) throw std::logic_error("A piece cannot change tiles while no board is current");
    // The board is called while tileIndex still names the old tile; if it throws, the index stays
    // unchanged.
    owner->SetPieceTileIndex(*this, value);
    tileIndex = value;
}

engine::Transform* Piece::cachedTransform() {
    // A null result is not kept, so the lookup is tried again on the next call.
    if (!cachedTransform_) cachedTransform_ = transform();
    return cachedTransform_;
}

void Piece::SetDirection(int degrees) {
    direction = degrees;
    if (engine::Transform* t = cachedTransform())
        t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(degrees)));
}

void Piece::AlignToTile() {
    board::Board* owner = StaticBoard();
    engine::Transform* t = cachedTransform();
    if (tileIndex < 0 || !owner || !t) return;
    t->SetLocalPosition(owner->GetTilePosition(tileIndex));
    t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(direction)));
    if (engine::Transform* root = owner->Root()) gameObject()->SetLayerRecursively(root->gameObject()->layer());
    // Ink, on tile layer 2, gets depth 200 and so sorts apart from a main piece at 100.
    if (ZSorter* sorter = FindZSorter(*this)) sorter->SetLayerValue(PieceDepthLayer(TileLayer()));
}

void Piece::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<Piece>(className, "prewarmAmount", &Piece::prewarmAmount);
    registry.RegisterField<Piece>(className, "direction", &Piece::direction);
}

}  // namespace board
