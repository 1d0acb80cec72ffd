// Slot bookkeeping of the per-tile piece lists.
#include "game/board/grid/TileSlotMap.h"

namespace board {

TileSlotMap::PieceList* TileSlotMap::Find(int tileIndex) {
    const auto it = slotOf_.find(tileIndex);
    return it == slotOf_.end() ? nullptr : &slots_[it->second].pieces;
}

const TileSlotMap::PieceList* TileSlotMap::Find(int tileIndex) const {
    const auto it = slotOf_.find(tileIndex);
    return it == slotOf_.end() ? nullptr : &slots_[it->second].pieces;
}

TileSlotMap::PieceList& TileSlotMap::GetOrAdd(int tileIndex) {
    if (PieceList* existing = Find(tileIndex)) return *existing;
    int slot;
    if (freeHead_ != -1) {
        slot = freeHead_;
        freeHead_ = slots_[slot].nextFree;
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.tileIndex = tileIndex;
    s.used = true;
    s.nextFree = -1;
    s.pieces.clear();
    slotOf_.emplace(tileIndex, slot);
    return s.pieces;
}

bool TileSlotMap::Remove(int tileIndex) {
    const auto it = slotOf_.find(tileIndex);
    if (it == slotOf_.end()) return false;
    Slot& s = slots_[it->second];
    s.used = false;
    s.tileIndex = -1;
    s.pieces.clear();
    s.nextFree = freeHead_;
    freeHead_ = it->second;
    slotOf_.erase(it);
    return true;
}

void TileSlotMap::Clear() {
    slots_.clear();
    slotOf_.clear();
    freeHead_ = -1;
}

}  // namespace board
