// PauseMenuFlow: one press of the pause button: the menu, and on the way to the map the quit
// dialog when leaving costs something; it ends the level only by setting the session Abandoned.
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "game/flow/pause/PauseMenuViewController.h"
#include "game/screens/flows/hooks/IFlow.h"

#include <memory>

namespace board {
class LevelSession;
}
namespace VantrelModules::PlayLevel {
class IQuitConsequencesController;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

// The menu's and the dialog's makers, beside the in-level flows of IPlayLevelControllersFactory.
// The session outlives what they make (the play-level implementation keeps it).
class IPauseControllersFactory {
public:
    virtual ~IPauseControllersFactory() = default;
    virtual std::shared_ptr<PauseMenuViewController> CreatePauseMenuViewController(board::LevelSession& session) = 0;
    virtual std::shared_ptr<QuitLevelViewController> CreateQuitLevelViewController(board::LevelSession& session) = 0;
};

// Run on the play-level implementation's pause fiber beside the level, which keeps the session
// and the factory alive while it runs.
class PauseMenuFlow final : public screens::IFlow {
public:
    // std::invalid_argument without the quit consequences.
    PauseMenuFlow(IPauseControllersFactory& playLevelControllersFactory, board::LevelSession& session,
                  std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController);

    [[nodiscard]] Fibers::Coroutine Run() override;
    void OnExit() override {}

    bool IsQuitingLevel() const { return closingResult_.value() == PauseMenuViewController::ClosingResult::GoToMap; }
    // A move was made and some consequence applies: before the first shot leaving costs nothing.
    bool QuitLevelHasConsequences() const;
    // Over `this`, which the fiber's runnable keeps alive.
    [[nodiscard]] Fibers::Coroutine RunQuitLevel();
    void ExitLevel();

    PauseMenuViewController::ClosingResult Choice() const { return closingResult_.value(); }

private:
    static Fibers::Coroutine RunBody(PauseMenuFlow* self);
    static Fibers::Coroutine RunQuitLevelBody(PauseMenuFlow* self);

    IPauseControllersFactory& playLevelControllersFactory_;
    board::LevelSession& session_;
    std::shared_ptr<PlayLevel::IQuitConsequencesController> quitConsequencesController_;
    Fibers::EnumeratorResult<PauseMenuViewController::ClosingResult> closingResult_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
