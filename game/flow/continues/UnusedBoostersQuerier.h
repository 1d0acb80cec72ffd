// UnusedBoostersQuerier: the in-level boosters a special continue hands out, those the level does
// not have running yet.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace board {
class IBoostersForSaga;
class LevelSession;
}  // namespace board
namespace VantrelModules::Random {
class IRandom;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

// One for the run, shared by every offer.
class UnusedBoostersQuerier {
public:
    using InventoryItem = std::string;

    // `boosters` tells which boosters the player has unlocked (none: no booster is); it is asked at
    // the index `farthestUnlockedLevelIndex` gives, or, when that is empty, at the played level's
    // index for a main level and 0 for any other.
    explicit UnusedBoostersQuerier(std::shared_ptr<board::IBoostersForSaga> boosters,
                                   std::function<int()> farthestUnlockedLevelIndex = nullptr);

    // A new list in this order: the triple queue, super aim, the shield, each when it may be added.
    std::vector<InventoryItem> GetUnusedBoostersForLevelSession(const board::LevelSession& session) const;
    // One of that list by `random`; "" when it is empty.
    InventoryItem GetRandomUnusedBoosterForLevelSession(const board::LevelSession& session, Random::IRandom& random) const;

    bool CanAddTripleSwapBooster(const board::LevelSession& session) const;
    bool CanAddSuperAimBooster(const board::LevelSession& session) const;
    bool CanAddShieldBooster(const board::LevelSession& session) const;
    // The level holds a minus piece or a death piece.
    static bool ArePiecesToDefendFrom(const board::LevelSession& session);
    bool IsBoosterUnlocked(const board::LevelSession& session, const InventoryItem& item) const;

private:
    std::shared_ptr<board::IBoostersForSaga> boosters_;
    std::function<int()> farthestUnlockedLevelIndex_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
