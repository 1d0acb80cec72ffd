// The look of a present by its place in the list: the last one gold, the one before silver when
// there are more than three.
#pragma once

#include "game/mapevents/levelrush/popups/LevelRushPopupPorts.h"

namespace VantrelModules::PuzzleGames::LevelRush {

class LevelRushViewHelper final : public ILevelRushViewHelper {
public:
    explicit LevelRushViewHelper(ConfigGetterPtr configGetter) : configGetter(std::move(configGetter)) {}
    std::string GetSkinNameForReward(int rewardIndex) override;

private:
    ConfigGetterPtr configGetter;
};

}  // namespace VantrelModules::PuzzleGames::LevelRush
