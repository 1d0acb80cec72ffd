// The leaderboard after a signed-in player's win, as the victory screen asks for it: the level
// leaderboard view shown through the view manager, ended when the view has closed.
#pragma once

#include <memory>

#include "game/leaderboards/fwd.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/map/victory/VictoryViewsOnScreen.h"

namespace OmbrelUI {
class IUIViewManager;
}

namespace VantrelModules::PuzzleCloud {

// Lifetime: the view manager outlives the screen and every routine it hands out.
class LevelLeaderboardScreen final : public SagaCore::ILevelLeaderboardScreen {
public:
    LevelLeaderboardScreen(OmbrelUI::IUIViewManager& views, std::shared_ptr<SagaCore::ILeaderboards> leaderboards,
                           std::shared_ptr<IAccount> account);
    Fibers::Coroutine Show(levels::LevelProxy level, SagaCore::CloudScores oldScores) override;

private:
    OmbrelUI::IUIViewManager& views;
    std::shared_ptr<SagaCore::ILeaderboards> leaderboards;
    std::shared_ptr<IAccount> account;
};

}  // namespace VantrelModules::PuzzleCloud
