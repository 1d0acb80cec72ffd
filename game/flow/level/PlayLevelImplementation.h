// PlayLevelImplementation: the game's play of one level for the play flow. It makes the level
// session, shows the game view with it, holds back web requests while the level is played, turns
// the session's state into the flow's end state, runs the continue flows, opens the pause menu,
// shows the out-of-lives view and hands back the attempt's statistics.
#pragma once

#include "game/sidefeatures/gameevents/GameEventsFwd.h"
#include "core/fibers/Fiber.h"
#include "game/board/session/LevelSessionIdPatchup.h"
#include "game/flow/api/IPlayLevel.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/levels/LevelProxy.h"

#include <functional>
#include <memory>
#include <vector>

namespace board {
using GameEventBus = VantrelModules::GameEvents::GameEventManager;
class ILevelProxy;
class LevelSession;
}  // namespace board

namespace VantrelModules::PuzzleCore::LevelPlaying {

class PlayedLevelResult;

// The pre-game boosters the start view selected.
using BoosterInfoCallback = std::function<std::vector<BoosterInfo>()>;

// The services every implementation takes; shared, and each outlives the implementations.
// `gameEvents`, `music`, `aimingListener` and `noMoreLives` may be left empty (nothing emitted,
// played, measured; the out-of-lives view reads as closed without buying).
struct PlayLevelServices {
    std::shared_ptr<ILevelSessionFactory> levelSessionFactory;
    std::shared_ptr<ICannonAimingListener> aimingListener;
    std::shared_ptr<IPlayLevelControllersFactory> controllers;
    std::shared_ptr<ICurrentLevelSession> currentLevelSession;
    std::shared_ptr<IRequestHold> requestHold;
    std::shared_ptr<IGameViewShower> gameViews;
    std::shared_ptr<ILevelMusic> music;
    std::shared_ptr<INoMoreLivesView> noMoreLives;
    std::shared_ptr<board::GameEventBus> gameEvents;
    // The session's view of the flow's level; a DatabaseLevelProxy (which loads the asset) when empty.
    std::function<std::shared_ptr<board::ILevelProxy>(const levels::LevelProxy&)> makeLevel;
};

// The session is the holder's current one, which is how the session-id patch-up reaches it.
class IPlayLevelImplementation : public IPlayLevel, public board::ILevelSessionHolder {
public:
    virtual std::shared_ptr<LevelStartInfo> CurrentLevelStartInfo() const = 0;
    virtual void RegisterSelectedPregameBoosterCallback(BoosterInfoCallback callback) = 0;
};

// One per play flow, which holds it for its whole run; main thread only. It owns the sessions it
// made and the shown game view; the holder shares the current session and keeps the last.
class PlayLevelImplementation final : public IPlayLevelImplementation {
public:
    PlayLevelImplementation(PlayLevelServices services, BoosterInfoCallback boosterInfo);
    ~PlayLevelImplementation() override;
    PlayLevelImplementation(const PlayLevelImplementation&) = delete;
    PlayLevelImplementation& operator=(const PlayLevelImplementation&) = delete;

    // IPlayLevel
    engine::EventView<std::int32_t> MovesUsed() override { return movesUsed_; }
    LevelInformation GetLevelInformation() override;
    void Initialize(const levels::LevelProxy& levelProxy, std::shared_ptr<IPlayFlowContext> playFlowContext) override;
    void CreateViews(std::shared_ptr<ILevelStartInfo> levelStartInfo) override;
    void DestroyViews() override;
    LevelAttemptInfo StartAttempt() override;
    [[nodiscard]] Fibers::Coroutine PlayUntilImmediateEndState(Fibers::EnumeratorResult<LevelEndResult> outResult) override;
    std::shared_ptr<ILevelSessionStats> ConcludeAttemptAndGetStats() override { return GetStats(); }
    std::shared_ptr<ILevelSessionStats> GetStats() override;
    [[nodiscard]] Fibers::Coroutine RunContinueFlow(Fibers::EnumeratorResult<KeepPlayingResult> result) override;
    [[nodiscard]] Fibers::Coroutine ShowOutOfLivesView(Fibers::EnumeratorResult<bool> outDidCancel) override;
    std::shared_ptr<ILevelStartInfo> CreateLevelStartInfo() override;
    std::vector<BoosterInfo> GetBoosterInfo() override;

    // IPlayLevelImplementation
    std::shared_ptr<board::LevelSession> Session() const override;
    std::shared_ptr<LevelStartInfo> CurrentLevelStartInfo() const override { return levelStartInfo_; }
    void RegisterSelectedPregameBoosterCallback(BoosterInfoCallback callback) override { boosterInfo_ = std::move(callback); }

    // The shown game view; none before CreateViews and after DestroyViews.
    IShownGameView* GameView() const { return gameView_.get(); }
    // The pause press as the game view raises it: opens the pause menu when the session allows.
    void HandleOnPauseButtonClicked();
    // A pause menu may open: no turn resolving, no death trigger, and the session Playing.
    bool CanPause() const;
    bool HoldsRequests() const { return holdingRequests_; }
    Fibers::Fiber& PauseFlowFiber() { return pauseFlowFiber_; }

private:
    std::shared_ptr<board::LevelSession> NewSession();
    const std::shared_ptr<board::ILevelProxy>& BoardLevel();
    // One hold per play segment: taken when play starts or resumes, given back at its end.
    void HoldRequests();
    void ReleaseRequests();
    void EmitLevelEvent(int type);

    static Fibers::Coroutine PlayUntilEnd(PlayLevelImplementation* self, Fibers::EnumeratorResult<LevelEndResult> outResult);
    static Fibers::Coroutine ContinueFlow(PlayLevelImplementation* self, Fibers::EnumeratorResult<KeepPlayingResult> result);
    static Fibers::Coroutine OutOfLives(PlayLevelImplementation* self, Fibers::EnumeratorResult<bool> outDidCancel);

    PlayLevelServices services_;
    BoosterInfoCallback boosterInfo_;
    levels::LevelProxy levelProxy_;
    std::shared_ptr<board::ILevelProxy> boardLevel_;
    std::shared_ptr<LevelStartInfo> levelStartInfo_;
    // Every session made, so that none goes while a view or a flow may still reach it.
    std::vector<std::shared_ptr<board::LevelSession>> sessions_;
    std::shared_ptr<IShownGameView> gameView_;
    bool holdingRequests_ = false;
    engine::Event<std::int32_t> movesUsed_;
    Fibers::Fiber pauseFlowFiber_;
    // Last, so that they go first.
    engine::Subscription pauseSubscription_;
    engine::Subscription shotSubscription_;
};

// Where the start view's owner registers the function that names its selected pre-game boosters.
class ISelectedPregameBoosterCallbackRegister {
public:
    virtual ~ISelectedPregameBoosterCallbackRegister() = default;
    // Replaces the function that later implementations receive.
    virtual void RegisterSelectedPregameBoosterCallback(BoosterInfoCallback callback) = 0;
};

// Makes one implementation per played level, each with the booster-info function registered at
// the time.
class PlayLevelImplementationFactory final : public IPlayLevelImplementationFactory, public ISelectedPregameBoosterCallbackRegister {
public:
    explicit PlayLevelImplementationFactory(PlayLevelServices services) : services_(std::move(services)) {}
    std::shared_ptr<IPlayLevel> CreatePlayLevelImplementor(const levels::LevelProxy& levelProxy) override;
    void RegisterSelectedPregameBoosterCallback(BoosterInfoCallback callback) override { boosterInfo_ = std::move(callback); }

private:
    PlayLevelServices services_;
    BoosterInfoCallback boosterInfo_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
