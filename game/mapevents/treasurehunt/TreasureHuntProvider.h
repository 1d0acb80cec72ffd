// The game's provider of the hunt: plain level results, and the notification text with the hours
// left.
#pragma once

#include "game/mapevents/treasurehunt/TreasureHuntPorts.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

class TreasureHuntManagerProvider final : public ITreasureHuntProvider {
public:
    static constexpr const char* kNotification = "There is only {0} hours left of the Treasure Hunt!";
    std::shared_ptr<levels::ILevelAccomplishment> NewLevelAccomplishment() override { return std::make_shared<levels::LevelAccomplishment>(); }
    // {0}: the total hours as a number in the invariant form.
    std::string GetNotificationText(const runtime::util::TimeSpan& timeLeft,
                                    const std::shared_ptr<FeatureManager::ActivatedFeatureInstanceData>& instance) override;
};

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
