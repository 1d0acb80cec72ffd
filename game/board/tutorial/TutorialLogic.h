// The in-level tutorial: runs a level's scripted steps on a fiber, each waiting on game events or
// views and locking the controls it does not want touched.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/board/session/NestedEnabler.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/board/tutorial/TutorialStep.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace board {

class LevelSession;

inline constexpr const char* kTutorialHintView = "TutorialHintArrowView";
inline constexpr const char* kTutorialMessageView = "TutorialMessageView";

// A view the tutorial opened through the view manager.
// Port: filled by game/presentation/views/TutorialViews.cpp (ShownTutorialView); stand-in: game/board/tutorial/ScriptedTutorialViews.h.
class ITutorialView {
public:
    virtual ~ITutorialView() = default;
    virtual bool IsClosed() const = 0;
    // The tutorial closes a hint with result 0.
    virtual void Close(int result) = 0;
};

// The view manager as the tutorial uses it: views are shown by name with the session as their only
// parameter; they read the current step from the session's tutorial.
// Port: filled by game/presentation/views/TutorialViews.h (ViewTutorialViews); stand-in: game/board/tutorial/ScriptedTutorialViews.h.
class ITutorialViews {
public:
    virtual ~ITutorialViews() = default;
    virtual std::shared_ptr<ITutorialView> Show(const std::string& viewName, LevelSession* session) = 0;
};

// What the tutorial reads of the level screen.
// Port: filled by game/presentation/level/view/GameView; stand-in: tests/game/board/tutorial/TutorialLogicTests.cpp.
class ITutorialGameView {
public:
    virtual ~ITutorialGameView() = default;
    virtual bool PowerAreaHasChargedPowers() const = 0;
};

enum class BossCharacterState : int { INACTIVE = 0, ACTIVE = 1 };

// Port: filled by game/powers/boss/BossLevelController.h (BossTutorialAdapter); stand-in: tests/game/board/tutorial/TutorialLogicTests.cpp.
class ITutorialBoss {
public:
    virtual ~ITutorialBoss() = default;
    virtual void SetState(BossCharacterState state) = 0;
};

// The three gates a step may lock, looked up when a step locks them (the queue and the cannon
// arrive after the tutorial is made). A gate that is not there is skipped.
struct TutorialControls {
    std::function<NestedEnabler*()> input;
    std::function<NestedEnabler*()> swapping;
    std::function<NestedEnabler*()> charging;
};

// Every entry may be empty: without events no event wait ends, without views a view counts as
// closed at once, without a game view no power is charged, without a boss nothing is told.
struct TutorialServices {
    // The game's event bus. The session's shots, swaps, settled turns and powers reach it from the
    // game view's achievements listener, like every other listener's; boosters from the booster bar.
    std::shared_ptr<GameEventBus> events;
    std::shared_ptr<ITutorialViews> views;
    std::function<ITutorialGameView*()> findGameView;
    std::function<ITutorialBoss*()> findBoss;
    // The message's translation; the source text when empty.
    std::function<std::string(const std::string&)> translate;
};

// Runs the steps in order; ChangedStep is raised with each step as it begins and with null at the
// end. Main thread only; the step fiber is stepped once per frame by the update bucket.
class TutorialLogicBase : public ISessionTutorial {
public:
    explicit TutorialLogicBase(TutorialServices services);
    ~TutorialLogicBase() override;
    TutorialLogicBase(const TutorialLogicBase&) = delete;
    TutorialLogicBase& operator=(const TutorialLogicBase&) = delete;

    // Raised by the tutorial; others subscribe.
    engine::EventView<const TutorialStep*> ChangedStep() { return changedStep_; }

    // Takes the session's steps and gates and listens to the game events.
    void Initialize(LevelSession& session);
    // The same without a session.
    void Initialize(std::vector<TutorialStep> steps, TutorialControls controls);
    // Starts the steps; a tutorial without steps does nothing.
    void Begin();
    // Stops listening and ends a running step (its locks are given back).
    void Destroy() override;

    const TutorialStepState* CurrentStep() const override { return CurrentTutorialStep(); }
    const TutorialStep* CurrentTutorialStep() const;
    bool HasSteps() const { return !steps.empty(); }
    bool IsInLastStep() const { return currentIndex + 1 == static_cast<int>(steps.size()); }
    void NextStep() { ++currentIndex; }
    bool IsRunning() const { return !fiber.IsTerminated(); }
    std::string Message(const TutorialStep& step) const;
    LevelSession* Session() const { return session_; }
    const std::vector<GameEventType>& LastGameEvents() const { return lastGameEvents; }

protected:
    // `step` is an element of `steps`, which does not change while the step fiber runs; the
    // fiber is this object's, so the step outlives the wait.
    virtual Fibers::Coroutine WaitForStep(const TutorialStep& step) = 0;

    // Ends once `type` is emitted after the wait began; checked at once and every frame. Each wait
    // of this tutorial names one type.
    Fibers::Coroutine WaitForGameEvents(GameEventType type);

    // Holds the gates a step locks; gives them back when released or when the step's coroutine is
    // ended early.
    class ControlLock {
    public:
        ControlLock(const TutorialControls& controls, bool input, bool swapping, bool charging);
        ~ControlLock() { Release(); }
        ControlLock(const ControlLock&) = delete;
        ControlLock& operator=(const ControlLock&) = delete;
        void Release();

    private:
        std::vector<NestedEnabler*> held_;
    };

    const TutorialServices& Services() const { return services_; }
    const TutorialControls& Controls() const { return controls_; }

private:
    Fibers::Coroutine RunAllSteps();
    void HandleGameEvent(GameEventType type) { lastGameEvents.push_back(type); }

    std::vector<GameEventType> lastGameEvents;
    Fibers::Fiber fiber;
    int currentIndex = 0;
    std::vector<TutorialStep> steps;
    LevelSession* session_ = nullptr;

    TutorialServices services_;
    TutorialControls controls_;
    engine::Event<const TutorialStep*> changedStep_;
    GameEventSubscription eventsSubscription_;
};

// The level session's tutorial factory: a TutorialLogic initialised with the session.
std::function<std::unique_ptr<ISessionTutorial>(LevelSession&)> MakeTutorialFactory(TutorialServices services);

// One wait per dismiss type.
class TutorialLogic : public TutorialLogicBase {
public:
    using TutorialLogicBase::TutorialLogicBase;
    // The session as the game's level session.
    board::LevelSession* LevelSession() const { return Session(); }

protected:
    Fibers::Coroutine WaitForStep(const TutorialStep& step) override;

private:
    std::shared_ptr<ITutorialView> ShowView(const char* name);
    // The caller keeps the view alive.
    static Fibers::Coroutine WaitUntilClosed(const ITutorialView* view);
    static void CloseHint(const std::shared_ptr<ITutorialView>& view);
    static Fibers::Coroutine EndAtOnce();
    Fibers::Coroutine WaitTapToContinue();
    Fibers::Coroutine WaitTapToContinueTight();
    struct Locks {
        bool input, swapping, charging;
    };
    // Locks, shows the hint until `event`, then waits for `then` (when given) and `pause` seconds.
    Fibers::Coroutine HintUntil(Locks locks, GameEventType event, float pause, std::optional<GameEventType> then);
    Fibers::Coroutine WaitForFreePowerClaimed();
    Fibers::Coroutine WaitUsePower();
    Fibers::Coroutine WaitBossNewStage(bool highlightBoss);
    bool PowersLeftCharged() const;
};

}  // namespace board
