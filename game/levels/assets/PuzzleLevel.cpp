// Copying of tile entries.
#include "game/levels/assets/PuzzleLevel.h"

namespace levels {

void TileInfo::CopyFrom(const TileInfo& source) {
    piece = source.piece;
    attachments = std::vector<TileElementInfo>(source.attachments.begin(), source.attachments.end());
}

}  // namespace levels
