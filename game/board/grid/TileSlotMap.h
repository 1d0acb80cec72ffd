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

    // The tile's list, or none when the tile holds nothing.
    PieceList* Find(int tileIndex);
    const PieceList* Find(int tileIndex) const;
    // The tile's list, creating an empty entry when missing.
    PieceList& GetOrAdd(int tileIndex);
    // Drops the tile's entry; returns false when it had none.
    bool Remove(int tileIndex);
    void Clear();

    int Size() const { return static_cast<int>(slotOf_.size()); }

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

    std::vector<Slot> slots_;
    std::unordered_map<int, int> slotOf_;
    int freeHead_ = -1;
};

}  // namespace board
