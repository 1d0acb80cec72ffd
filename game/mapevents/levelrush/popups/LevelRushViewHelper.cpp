/*
 * Picks the skin by index; only index 2 needs the configuration: Gold in a list of three, Silver
 * in a list of four.
 */
#include "game/mapevents/levelrush/popups/LevelRushViewHelper.h"

namespace VantrelModules::PuzzleGames::LevelRush {

std::string LevelRushViewHelper::GetSkinNameForReward(int rewardIndex) {
    switch (rewardIndex) {
        case 0: return "Regular";
        case 1: return "Silver";
        case 2: return ReadConfig(configGetter).LevelRushRewards.size() > 3 ? "Silver" : "Gold";
        default: return "Gold";
    }
}

}  // namespace VantrelModules::PuzzleGames::LevelRush
