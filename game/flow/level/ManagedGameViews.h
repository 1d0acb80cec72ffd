// The game view as the view manager shows it: the play-level implementation's game-view port over
// OmbrelUI's view manager and the level screen's GameView.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/flow/level/PlayLevelPorts.h"

#include <memory>

namespace gameview {
class GameView;
}
namespace OmbrelUI {
class UIViewState;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

// One showing of the game view for one session. The view is pooled and may serve the next level
// afterwards, so the showing reaches it only while it still shows this session.
class ManagedGameView final : public IShownGameView {
public:
    ManagedGameView(std::shared_ptr<OmbrelUI::UIViewState> state, gameview::GameView& view, board::LevelSession& session);
    ManagedGameView(const ManagedGameView&) = delete;
    ManagedGameView& operator=(const ManagedGameView&) = delete;

    // Raised with the view's pause press while the view shows this session.
    engine::EventView<> OnPauseButtonClicked() override { return pause_; }
    // Asks the view manager for the layer that holds the view and closes it at once.
    void CloseLayerImmediately() override;
    // Through the view and the booster resolver of its environment, while it shows this session.
    Fibers::Coroutine WaitForBoardEffects() override;
    Fibers::Coroutine ResolveBooster(std::string item) override;
    Fibers::Coroutine ResolveBoosterTemplate(std::string templateName) override;

    // The view while it shows this session; none afterwards.
    gameview::GameView* View() const;
    const std::shared_ptr<OmbrelUI::UIViewState>& State() const { return state_; }

private:
    std::shared_ptr<OmbrelUI::UIViewState> state_;
    engine::Ref<gameview::GameView> view_;
    board::LevelSession* session_;
    engine::Event<> pause_;
    // Last, so that it goes first.
    engine::Subscription viewPause_;
};

// Shows the game view through the current view manager (UIViewManager::Instance) with the session
// as its one parameter. Throws std::runtime_error when there is no manager or the view cannot be
// shown: a level without its view cannot be played.
class ManagedGameViews final : public IGameViewShower {
public:
    std::shared_ptr<IShownGameView> ShowGameView(board::LevelSession& session) override;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
