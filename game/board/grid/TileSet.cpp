// Membership marks of the flat tile set.
#include "game/board/grid/TileSet.h"

#include <algorithm>

namespace board {

bool TileSet::InsertGrowing(int tileIndex) {
    if (tileIndex < 0 || tileIndex >= kFlatIndexes) {
        const bool added = outside_.insert(tileIndex).second;
        size_ += added ? 1 : 0;
        return added;
    }
    const auto at = static_cast<std::size_t>(tileIndex);
    // Sized for the level grid at once, so a search grows it once at most; never past the flat
    // indexes, which contains and the in-line insert read from the table alone.
    if (at >= marks_.size()) {
        const std::size_t grown = std::max<std::size_t>({at + 1, marks_.size() * 2, 2048});
        marks_.resize(std::min<std::size_t>(grown, kFlatIndexes), 0u);
    }
    if (marks_[at] == generation_) return false;
    marks_[at] = generation_;
    ++size_;
    return true;
}

void TileSet::clear() {
    size_ = 0;
    if (!outside_.empty()) outside_.clear();
    if (++generation_ != 0) return;
    // After four billion clears old marks could read as current ones.
    std::fill(marks_.begin(), marks_.end(), 0u);
    generation_ = 1;
}

}  // namespace board
