#include "game/leaderboards/view/LevelLeaderboardScreen.h"

#include <stdexcept>

#include "game/leaderboards/view/LevelLeaderboardView.h"
#include "ui/toolkit/views/IUIViewManager.h"

namespace VantrelModules::PuzzleCloud {

LevelLeaderboardScreen::LevelLeaderboardScreen(OmbrelUI::IUIViewManager& views, std::shared_ptr<SagaCore::ILeaderboards> leaderboards,
                                               std::shared_ptr<IAccount> account)
    : views(views), leaderboards(std::move(leaderboards)), account(std::move(account)) {
    if (!this->leaderboards || !this->account) throw std::invalid_argument("The leaderboard screen needs the leaderboards and the account");
}

Fibers::Coroutine LevelLeaderboardScreen::Show(levels::LevelProxy level, SagaCore::CloudScores oldScores) {
    // The scores from before the attempt are always there, possibly empty: a first fetch shows the
    // player climbing from the last row.
    LevelLeaderboardView::LevelLeaderboardData data{std::move(level), std::move(oldScores), leaderboards, account};
    auto state = views.ShowView<LevelLeaderboardView>(OmbrelUI::ViewParameters{std::move(data)});
    if (!state) co_return;
    co_yield state->WaitForClose();
}

}  // namespace VantrelModules::PuzzleCloud
