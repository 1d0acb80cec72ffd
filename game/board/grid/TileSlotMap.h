// Per-tile piece lists keyed by tile index, walked in slot order with freed slots reused newest first.
#pragma once

#include <unordered_map>
#include <vector>

namespace board {

class Piece;

// The walk order is part of the board's contract: a new tile takes the slot of the most
// recently removed one, else a fresh slot at the end. Freed slots keep their list's capacity,
// so a board in steady play does not allocate.
class TileSlotMap {
public:
    using PieceList = std::vector<Piece*>;
    // Grid indexes (0 to 2000 on the level grid) find their slot in a flat table grown on demand;
    // an index outside [0, kFlatIndexes) is still accepted, through a map.
    static constexpr int kFlatIndexes = 1 << 14;

    // The tile's list, or none when the tile holds nothing.
    PieceList* Find(int tileIndex) {
        const int slot = SlotOf(tileIndex);
        return slot < 0 ? nullptr : &slots_[static_cast<std::size_t>(slot)].pieces;
    }
    const PieceList* Find(int tileIndex) const {
        const int slot = SlotOf(tileIndex);
        return slot < 0 ? nullptr : &slots_[static_cast<std::size_t>(slot)].pieces;
    }
    // The tile's list, creating an empty entry when missing.
    PieceList& GetOrAdd(int tileIndex);
    // Drops the tile's entry; returns false when it had none.
    bool Remove(int tileIndex);
    void Clear();

    int Size() const { return size_; }

    // Calls fn(tileIndex, list) for every entry in slot order.
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (const Slot& slot : slots_)
            if (slot.used) fn(slot.tileIndex, slot.pieces);
    }

private:
    struct Slot {
        int tileIndex = -1;
        bool used = false;
        int nextFree = -1;
        PieceList pieces;
    };

    static bool IsFlat(int tileIndex) { return tileIndex >= 0 && tileIndex < kFlatIndexes; }
    // The tile's slot, or -1.
    int SlotOf(int tileIndex) const {
        if (static_cast<unsigned>(tileIndex) < flatSlotOf_.size()) return flatSlotOf_[static_cast<std::size_t>(tileIndex)];
        if (outside_.empty() || IsFlat(tileIndex)) return -1;
        const auto it = outside_.find(tileIndex);
        return it == outside_.end() ? -1 : it->second;
    }
    void SetSlotOf(int tileIndex, int slot);

    std::vector<Slot> slots_;
    // Slot per tile index, -1 for none.
    std::vector<int> flatSlotOf_;
    std::unordered_map<int, int> outside_;
    int freeHead_ = -1;
    int size_ = 0;
};

}  // namespace board
