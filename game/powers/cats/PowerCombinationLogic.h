// What a power does: the hit pattern fired for every non-empty set of power colours.
#pragma once

#include "game/board/grid/Tile.h"
#include "game/powers/cats/PowerCombination.h"

#include <vector>

namespace board {
class IHitResolver;
}

namespace powers {

class PowerCombinationLogic {
public:
    using Pattern = void (*)(const board::Tile& origin, board::IHitResolver& resolver);

    struct Entry {
        PowerCombination combination;
        Pattern pattern;
    };

    // Fires the combination's pattern at the tile; false (and nothing marked) for a combination
    // without an entry, such as the empty set.
    static bool DoPower(PowerCombination combination, const board::Tile& tile, board::IHitResolver& resolver);

    // The fifteen entries, in the order they were added.
    static const std::vector<Entry>& Table();

    // Orders for the tiles of a pattern: nearer column 5 first (the larger column first on a tie,
    // so a long row ends with both its end tiles); bottom-middle-first puts lower rows first.
    static bool MiddleFirst(const board::Tile& a, const board::Tile& b);
    static bool BottomMiddleFirst(const board::Tile& a, const board::Tile& b);
};

}  // namespace powers
