// The nested template of a piece, made on first use.
#include "game/presentation/pieces/PieceInstantiator.h"

namespace piecepresentation {

engine::GameObject* PieceInstantiator::GetInstanceObject() {
    if (!GetInstance()) CreateInstance();
    return GetInstance();
}

}  // namespace piecepresentation
