// The reengagement manager behind the level session's port. Header-only: map_features does not
// link the gameplay library; the composition that links both includes this.
#pragma once

#include <memory>

#include "game/board/session/LevelSessionPorts.h"
#include "game/map/features/reengagement/ReengagementLevelCompletions.h"
#include "game/map/features/reengagement/ReengagementRewardManager.h"

namespace VantrelModules::PuzzleGame::ReengagementRewards {

// The level session adds one "BoosterExtraMoves" to the pre-game boosters of the reengagement level.
class ReengagementSessionPort final : public board::IReengagementRewardManager {
public:
    explicit ReengagementSessionPort(std::shared_ptr<ReengagementRewards::IReengagementRewardManager> manager) : manager(std::move(manager)) {}
    bool IsActiveOnLevel(int levelIndex) const override { return manager && manager->IsActiveOnLevel(levelIndex); }

private:
    std::shared_ptr<ReengagementRewards::IReengagementRewardManager> manager;
};

}  // namespace VantrelModules::PuzzleGame::ReengagementRewards
