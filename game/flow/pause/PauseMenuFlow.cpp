/*
 * Runs the pause menu as a coroutine: it shows the menu, waits for the choice and returns at once
 * unless that choice is the map. Leaving then either ends the level directly or first asks through
 * the quit dialog, and both ways meet in ExitLevel.
 */
#include "game/flow/pause/PauseMenuFlow.h"

#include "game/board/session/LevelSession.h"
#include "game/progression/quit/IQuitConsequences.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

PauseMenuFlow::PauseMenuFlow(IPauseControllersFactory& playLevelControllersFactory, board::LevelSession& session,
                             std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController)
    : playLevelControllersFactory_(playLevelControllersFactory),
      session_(session),
      quitConsequencesController_(std::move(quitConsequencesController)) {
    if (!quitConsequencesController_) throw std::invalid_argument("PauseMenuFlow needs the quit consequences");
}

Fibers::Coroutine PauseMenuFlow::Run() { return RunBody(this); }

Fibers::Coroutine PauseMenuFlow::RunBody(PauseMenuFlow* self) {
    // A fresh result for each run, so a choice left from an earlier run cannot be taken for this
    // one.
    self->closingResult_ = Fibers::EnumeratorResult<PauseMenuViewController::ClosingResult>();
    const std::shared_ptr<PauseMenuViewController> menu = self->playLevelControllersFactory_.CreatePauseMenuViewController(self->session_);
    if (!menu) throw std::logic_error("PauseMenuFlow: the factory made no pause menu controller");
    co_yield menu->ShowView(self->closingResult_);
    if (!self->IsQuitingLevel()) co_return;
    if (self->QuitLevelHasConsequences()) co_yield self->RunQuitLevel();
    else self->ExitLevel();
}

// With no moves used the controller is not asked at all; with one or more, its plugins decide.
bool PauseMenuFlow::QuitLevelHasConsequences() const { return session_.MovesUsed != 0 && quitConsequencesController_->WillAnyShow(); }

Fibers::Coroutine PauseMenuFlow::RunQuitLevel() { return RunQuitLevelBody(this); }

Fibers::Coroutine PauseMenuFlow::RunQuitLevelBody(PauseMenuFlow* self) {
    const std::shared_ptr<QuitLevelViewController> dialog = self->playLevelControllersFactory_.CreateQuitLevelViewController(self->session_);
    if (!dialog) throw std::logic_error("PauseMenuFlow: the factory made no quit dialog controller");
    // Starts as false, so a dialog that closes without setting a result leaves the level running.
    Fibers::EnumeratorResult<bool> confirmed(false);
    co_yield dialog->ShowView(confirmed);
    if (confirmed.value()) self->ExitLevel();
}

// The state is tested at the moment of leaving, because it may have changed while the menu or
// dialog was open.
void PauseMenuFlow::ExitLevel() {
    // The level goes on beside the menu: one that ended meanwhile keeps its own end.
    if (session_.SessionState != board::LevelSessionState::Playing) return;
    session_.SetState(board::LevelSessionState::Abandoned);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
