#include "game/leaderboards/view/LevelLeaderboardScreen.h"

#include <stdexcept>

#include "game/leaderboards/view/LevelLeaderboardView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace VantrelModules::PuzzleCloud {

LevelLeaderboardScreen::LevelLeaderboardScreen(OmbrelUI::UIViewManager& views, std::shared_ptr<SagaCore::ILeaderboards> leaderboards,
                                               std::shared_ptr<IAccount> account)
    : views(views), leaderboards(std::move(leaderboards)), account(std::move(account)) {
    if (!this->leaderboards || !this->account) throw std::invalid_argument("The leaderboard screen needs the leaderboards and the account");
}

Fibers::Coroutine LevelLeaderboardScreen::Show(levels::LevelProxy level, SagaCore::CloudScores oldScores) {
    // The scores from before the attempt are always there, possibly empty: a first fetch shows the
    // player climbing from the last row.
    LevelLeaderboardView::LevelLeaderboardData data{std::move(level), std::move(oldScores), leaderboards, account};
    // A fade and switch, not a plain show: the victory has faded the front fill to black, and only
    // the switch fades it back up over the view.
    views.FadeAndSwitchView<LevelLeaderboardView>(OmbrelUI::ViewParameters{std::move(data)});
    co_yield views.WaitForFadeDown();
    co_yield views.WaitForFadeAndSwitch();
    engine::Ref<LeaderboardView> shown(views.FindView<LeaderboardView>());
    while (shown && !shown->IsClosing()) co_yield nullptr;
}

}  // namespace VantrelModules::PuzzleCloud
