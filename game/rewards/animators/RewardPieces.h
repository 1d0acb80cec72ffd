// How a reward's change is split into the pieces that fly to its counter.
#pragma once

#include <string_view>
#include <vector>

namespace VantrelModules::Rewards {

struct RewardPieces {
    int count = 1;
    int amountPerPiece = 0;
};

// True when the item id names an unlimited item ("unlimited" in any case).
bool IsUnlimitedRewardItem(std::string_view itemId);

// Sorts `preferredAmounts` ascending in place (the receiver keeps them sorted). `maxPieces` below 1
// counts as 1. An unlimited item, and a change of 0 or below, fly as one piece: there is nothing
// to divide, and the counter is set to the end amount when the piece lands.
RewardPieces SplitIntoPieces(int diff, int maxPieces, std::vector<int>& preferredAmounts, bool unlimited);

}  // namespace VantrelModules::Rewards
