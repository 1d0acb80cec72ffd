#include "game/map/victory/VictoryViewsOnScreen.h"

#include "game/board/session/LevelSession.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/map/streaming/dots/GateUnlockedView.h"
#include "game/presentation/views/LevelResultView.h"
#include "game/screens/menus/Dialogs.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <utility>

namespace VantrelModules::SagaCore {

namespace {

using PuzzleCore::LevelPlaying::ILevelAttempt;
using PuzzleCore::LevelPlaying::PostLevelPlayedAction;

// The board session behind an attempt, when the game's own play implementation ran it.
std::shared_ptr<board::LevelSession> GameSession(const ILevelAttempt& attempt) {
    auto game = std::dynamic_pointer_cast<PuzzleCore::LevelPlaying::IPlayLevelImplementation>(attempt.GameImplementation());
    return game ? game->Session() : nullptr;
}

Fibers::Coroutine NothingToShow() { co_return; }

// Waits, a frame at a time, until the shown result view has a closing result. A view closed by
// force (or gone before it closed) holds no choice of the player's and counts as Exit, so that it
// never starts the next level by itself.
Fibers::Coroutine WaitForResult(OmbrelUI::UIViewManager* manager, std::shared_ptr<board::LevelSession> session,
                                Fibers::EnumeratorResult<PostLevelPlayedAction> result) {
    manager->FadeAndSwitchView<leveldialogs::LevelResultView>(OmbrelUI::ViewParameters{session.get()});
    auto fade = manager->WaitForFadeDown();
    co_yield std::move(fade);
    auto switched = manager->WaitForFadeAndSwitch();
    co_yield std::move(switched);
    engine::Ref<leveldialogs::LevelResultView> view(manager->FindView<leveldialogs::LevelResultView>());
    while (view && !view->IsClosing()) co_yield nullptr;
    const PostLevelPlayedAction* chosen = view ? std::any_cast<PostLevelPlayedAction>(&view->ClosingResult()) : nullptr;
    result.Set(chosen ? *chosen : PostLevelPlayedAction::Exit);
}

Fibers::Coroutine WaitForClose(std::shared_ptr<OmbrelUI::UIViewState> state) {
    if (!state) co_return;
    co_yield state->WaitForClose();
}

}  // namespace

void RegisterVictoryViewTypes(engine::ComponentRegistry&) {
    using Background = PuzzleGame::MapStreaming::GateVictoryBackgroundView;
    OmbrelUI::UIViewTypeNames::Register(typeid(Background), std::string(Background::ClassName));
}

VictoryViewsOnScreen::VictoryViewsOnScreen(OmbrelUI::UIViewManager& manager, std::shared_ptr<ILevelLeaderboardScreen> leaderboard)
    : manager_(manager), leaderboard_(std::move(leaderboard)) {}

bool VictoryViewsOnScreen::IsGamePlay(const ILevelAttempt& attempt) { return GameSession(attempt) != nullptr; }

bool VictoryViewsOnScreen::SessionAskedToSkipLevelResult(const ILevelAttempt& attempt) {
    const auto session = GameSession(attempt);
    return session && session->skipLevelResultFlow;
}

Fibers::Coroutine VictoryViewsOnScreen::FadeFrontFillIn(float seconds) { return manager_.FadeCameraFrontFill(1.0f, seconds, 0); }

Fibers::Coroutine VictoryViewsOnScreen::ShowLevelLeaderboard(levels::LevelProxy level, CloudScores oldScores) {
    if (!leaderboard_) return NothingToShow();
    return leaderboard_->Show(std::move(level), std::move(oldScores));
}

Fibers::Coroutine VictoryViewsOnScreen::ShowLevelResult(std::shared_ptr<ILevelAttempt> attempt,
                                                        Fibers::EnumeratorResult<PostLevelPlayedAction> result) {
    auto session = attempt ? GameSession(*attempt) : nullptr;
    if (!session) {
        // Nothing to count up: no result view, and no choice to go on with.
        result.Set(PostLevelPlayedAction::Exit);
        return NothingToShow();
    }
    return WaitForResult(&manager_, std::move(session), std::move(result));
}

void VictoryViewsOnScreen::ShowGateVictoryBackground() { manager_.ShowView<PuzzleGame::MapStreaming::GateVictoryBackgroundView>(); }

Fibers::Coroutine VictoryViewsOnScreen::ShowMessageBoxAndWait(std::string title, std::string text, std::string button) {
    return WaitForClose(
        manager_.ShowView<menus::MessageBoxView>(OmbrelUI::ViewParameters{std::move(title), std::move(text), std::move(button)}));
}

}  // namespace VantrelModules::SagaCore
