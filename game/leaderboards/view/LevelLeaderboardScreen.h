// The leaderboard after a signed-in player's win, as the victory screen asks for it: the view
// manager fades and switches to the level leaderboard view, and the routine ends once the view closes.
#pragma once

#include <memory>

#include "game/leaderboards/fwd.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/map/victory/VictoryViewsOnScreen.h"

namespace OmbrelUI {
class UIViewManager;
}

namespace VantrelModules::PuzzleCloud {

// Lifetime: the view manager outlives the screen and every routine it hands out.
class LevelLeaderboardScreen final : public SagaCore::ILevelLeaderboardScreen {
public:
    LevelLeaderboardScreen(OmbrelUI::UIViewManager& views, std::shared_ptr<SagaCore::ILeaderboards> leaderboards,
                           std::shared_ptr<IAccount> account);
    Fibers::Coroutine Show(levels::LevelProxy level, SagaCore::CloudScores oldScores) override;

private:
    OmbrelUI::UIViewManager& views;
    std::shared_ptr<SagaCore::ILeaderboards> leaderboards;
    std::shared_ptr<IAccount> account;
};

}  // namespace VantrelModules::PuzzleCloud
