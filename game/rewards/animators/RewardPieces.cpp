/*
 * Turns a reward's change into a piece count and a whole amount per piece, by matching the
 * preferred amounts against the allowed number of pieces. Integer division can leave a remainder
 * that the pieces don't carry.
 */
#include "game/rewards/animators/RewardPieces.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace VantrelModules::Rewards {

namespace {

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

bool IsUnlimitedRewardItem(std::string_view itemId) {
    std::string lower(itemId);
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("unlimited") != std::string::npos;
}

// With diff 12, maxPieces 5 and amounts {1, 5, 10}, 5 is the first to fit (3 pieces) but doesn't
// divide 12, so the search falls back to 1; the cap then gives 5 pieces of 2.
RewardPieces SplitIntoPieces(int diff, int maxPieces, std::vector<int>& preferredAmounts, bool unlimited) {
    if (unlimited || diff <= 0) return {1, unlimited ? diff : std::max(diff, 0)};
    const int m = std::max(maxPieces, 1);
    std::sort(preferredAmounts.begin(), preferredAmounts.end());
    const std::vector<int>& a = preferredAmounts;
    int perPiece = 1;
    if (a.size() == 1) {
        perPiece = std::max(1, a[0]);
    } else if (a.size() >= 2) {
        perPiece = std::max(1, a.back());
        for (std::size_t j = 1; j < a.size(); ++j) {
            if (a[j] <= 0 || CeilDiv(diff, a[j]) > m) continue;
            perPiece = a[j];
            // Without a divisor at or below a[j] the chosen amount stays; the end amount corrects.
            for (std::size_t k = j + 1; k-- > 0;)
                if (a[k] > 0 && diff % a[k] == 0) {
                    perPiece = a[k];
                    break;
                }
            break;
        }
    }
    const int count = std::min(m, CeilDiv(diff, perPiece));
    return {count, diff / count};
}

}  // namespace VantrelModules::Rewards
