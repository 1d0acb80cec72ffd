// What the play-level implementation reaches outside the play flow (besides the request hold of
// game/flow/api): the game view, the music, the out-of-lives view, the in-level flows and the aiming timer.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/IFiberRunnable.h"
#include "engine/scene/Event.h"
#include "game/flow/api/IRequestHold.h"
#include "game/flow/api/PlayFlowValues.h"

#include <memory>
#include <string>

namespace board {
class ILevelProxy;
class ISessionCannon;
class LevelSession;
}  // namespace board

namespace VantrelModules::PuzzleCore::LevelPlaying {

// The game view as shown for one session.
class IShownGameView {
public:
    virtual ~IShownGameView() = default;
    virtual engine::EventView<> OnPauseButtonClicked() = 0;
    // Closes the view layer that holds the view at once, without animation; nothing when the view
    // is in no layer any more.
    virtual void CloseLayerImmediately() = 0;

    // What the continue flows do on the view. The view outlives each coroutine (the implementation
    // holds it while a flow runs); a view without a board waits for nothing and resolves nothing.
    // Ends once the board camera, the falling pieces and the pooled effects are still.
    [[nodiscard]] virtual Fibers::Coroutine WaitForBoardEffects() { co_return; }
    // Runs the in-level booster of the item against the shown session to its end.
    [[nodiscard]] virtual Fibers::Coroutine ResolveBooster(std::string item) {
        (void)item;
        co_return;
    }
    // The same with a booster-logic template by name.
    [[nodiscard]] virtual Fibers::Coroutine ResolveBoosterTemplate(std::string templateName) {
        (void)templateName;
        co_return;
    }
};

// Shows the game view with one parameter, the session, which outlives the showing.
// Port: filled by game/flow/level/ManagedGameViews.h (the GameView through the view manager); stand-in: tests/game/flow/level/PlayLevelFakes.h (RecordingGameViews).
class IGameViewShower {
public:
    virtual ~IGameViewShower() = default;
    virtual std::shared_ptr<IShownGameView> ShowGameView(board::LevelSession& session) = 0;
};

// The audio manager's music, as far as a level uses it.
// Port: filled by game/audio/client (DatabaseLevelMusic); stand-in: tests/game/flow/level/PlayLevelFakes.h (RecordingMusic).
class ILevelMusic {
public:
    virtual ~ILevelMusic() = default;
    // The sound database's in-level music, looping.
    virtual void PlayInGameMusic() = 0;
    // No music.
    virtual void StopMusic() = 0;
};

// The out-of-lives view: closes with 1 when the player got lives, 0 in every other case.
// Port: filled by game/store/lives/NoMoreLivesOnScreen.h (the store's NoMoreLivesView, composed by
// the boot), tests/game/flow/level/PlayLevelFakes.h (ScriptedNoMoreLives).
class INoMoreLivesView {
public:
    virtual ~INoMoreLivesView() = default;
    // The view outlives the returned coroutine: the composition holds it for the run.
    [[nodiscard]] virtual Fibers::Coroutine Show(bool isTournament, Fibers::EnumeratorResult<int> closedWith) = 0;
};

// The maker of the in-level flows, each new per occasion. Each flow fills its result holder and
// sets the session's state; the session and the view outlive the run (the implementation owns
// them).
// Port: filled by game/flow/continues/PlayLevelControllersFactory.h (made by the play-level builder); stand-in:
// tests/game/flow/level/PlayLevelFakes.h (ScriptedControllers).
class IPlayLevelControllersFactory {
public:
    virtual ~IPlayLevelControllersFactory() = default;
    virtual std::shared_ptr<Fibers::IFiberRunnable> CreateOutOfMovesFlow(IShownGameView& gameView, board::LevelSession& session,
                                                                         Fibers::EnumeratorResult<KeepPlayingResult> result) = 0;
    virtual std::shared_ptr<Fibers::IFiberRunnable> CreateDeathTriggeredFlow(IShownGameView& gameView, board::LevelSession& session,
                                                                             Fibers::EnumeratorResult<KeepPlayingResult> result) = 0;
    virtual std::shared_ptr<Fibers::IFiberRunnable> CreatePauseFlow(board::LevelSession& session) = 0;
};

// Measures the seconds spent aiming since the current level's views were made, for analytics.
// Port: filled by game/flow/level/CannonAimingListener.h; stand-in: none, the port may be left empty.
class ICannonAimingListener {
public:
    virtual ~ICannonAimingListener() = default;
    virtual void StartListening(board::ISessionCannon* cannon) = 0;
    virtual float GetTotalAimingTime() const = 0;
};

// Makes one level session for a level.
// Port: filled by game/flow/level/LevelSessionFactory.h; stand-in: tests/game/flow/level/PlayLevelFakes.h (PlainSessions, board-less).
class ILevelSessionFactory {
public:
    virtual ~ILevelSessionFactory() = default;
    virtual std::shared_ptr<board::LevelSession> CreateLevelSession(std::shared_ptr<board::ILevelProxy> level) = 0;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
