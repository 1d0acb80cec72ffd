// How far the endless challenge map counts as completed and unlocked.
#include "game/powers/endless/EndlessChallengeLevelDatabase.h"

#include <algorithm>

namespace powers {

int EndlessChallengeLevelDatabase::FarthestCompleteLevelID() const {
    for (int i = 0; i < numberOfAvailableLevels_; ++i)
        if (!isCompleted_ || !isCompleted_(i)) return i - 1;
    return numberOfAvailableLevels_ - 1;
}

int EndlessChallengeLevelDatabase::FarthestUnlockedLevelID() const {
    return std::min(FarthestCompleteLevelID() + 1, numberOfAvailableLevels_ - 1);
}

}  // namespace powers
