// Slot bookkeeping of the per-tile piece lists.
#include "game/board/grid/TileSlotMap.h"

namespace board {

// A negative slot forgets the tile: its map entry goes, or its table entry returns to -1.
void TileSlotMap::SetSlotOf(int tileIndex, int slot) {
    if (!IsFlat(tileIndex)) {
        if (slot < 0) outside_.erase(tileIndex);
        else outside_[tileIndex] = slot;
        return;
    }
    const auto at = static_cast<std::size_t>(tileIndex);
    if (at >= flatSlotOf_.size()) {
        // Past the table's end a tile already reads as having no slot, so forgetting it needs no
        // growth.
        if (slot < 0) return;
        // Grown to the level grid's size at once, so a board being set up resizes once or twice.
        std::size_t size = flatSlotOf_.empty() ? 2048 : flatSlotOf_.size();
        while (size <= at) size *= 2;
        // New entries must be -1, since 0 is a real slot. Doubling from 2048 ends exactly at
        // kFlatIndexes (index 5000 gives 8192), so the table never covers an index that belongs to
        // the map.
        flatSlotOf_.resize(size, -1);
    }
    flatSlotOf_[at] = slot;
}

// The returned reference points into slots_, so a later call that appends a slot can leave it
// dangling.
TileSlotMap::PieceList& TileSlotMap::GetOrAdd(int tileIndex) {
    if (PieceList* existing = Find(tileIndex)) return *existing;
    int slot;
    if (freeHead_ != -1) {
        slot = freeHead_;
        freeHead_ = slots_[static_cast<std::size_t>(slot)].nextFree;
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.tileIndex = tileIndex;
    s.used = true;
    s.nextFree = -1;
    s.pieces.clear();
    SetSlotOf(tileIndex, slot);
    ++size_;
    return s.pieces;
}

bool TileSlotMap::Remove(int tileIndex) {
    const int slot = SlotOf(tileIndex);
    if (slot < 0) return false;
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.used = false;
    s.tileIndex = -1;
    s.pieces.clear();
    // Freed slots form a stack: after slots 2 and 5 are freed in that order, new tiles take 5,
    // then 2.
    s.nextFree = freeHead_;
    freeHead_ = slot;
    SetSlotOf(tileIndex, -1);
    --size_;
    return true;
}

void TileSlotMap::Clear() {
    slots_.clear();
    flatSlotOf_.clear();
    outside_.clear();
    // The free chain must go with the slots it indexes.
    freeHead_ = -1;
    size_ = 0;
}

}  // namespace board
