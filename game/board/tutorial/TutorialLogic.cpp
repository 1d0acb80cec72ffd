// The tutorial's step loop, its event waits and the wait of each dismiss type.
#include "game/board/tutorial/TutorialLogic.h"

#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/powers/cats/GamePowers.h"

#include <algorithm>
#include <utility>

namespace board {

TutorialLogicBase::TutorialLogicBase(TutorialServices services) : services_(std::move(services)) {}

TutorialLogicBase::~TutorialLogicBase() { Destroy(); }

// The gates are kept as lookups rather than pointers, because the cannon, queue or powers may be
// null now. A lookup runs when a ControlLock is built, and a null result means that gate is
// skipped.
void TutorialLogicBase::Initialize(LevelSession& session) {
    session_ = &session;
    TutorialControls controls;
    controls.input = [s = &session]() -> NestedEnabler* { return s->Cannon() ? &s->Cannon()->InputEnabled() : nullptr; };
    controls.swapping = [s = &session]() -> NestedEnabler* {
        return s->BallQueue() ? &s->BallQueue()->SwappingEnabled : nullptr;
    };
    controls.charging = [s = &session]() -> NestedEnabler* { return s->Powers() ? &s->Powers()->ChargingEnabled : nullptr; };
    const auto json = session.GetTutorialSteps();
    Initialize(TutorialStepsFromJson(json.get()), std::move(controls));
}

void TutorialLogicBase::Initialize(std::vector<TutorialStep> newSteps, TutorialControls controls) {
    steps = std::move(newSteps);
    controls_ = std::move(controls);
    // The Connected check keeps a repeated Initialize from subscribing twice and recording an
    // event two times.
    if (services_.events && !eventsSubscription_.Connected())
        eventsSubscription_ = services_.events->Subscribe([this](const GameEvent& e) { HandleGameEvent(e.type); });
}

// With no steps the fiber never starts, so neither TutorialStarted nor a step change is sent.
void TutorialLogicBase::Begin() {
    if (!HasSteps()) return;
    fiber.Start(RunAllSteps());
}

void TutorialLogicBase::Destroy() {
    eventsSubscription_.Unsubscribe();
    if (!fiber.IsTerminated()) fiber.Terminate();
}

// Null past the end is what stops RunAllSteps: with three steps, index 2 is the last valid one and
// index 3 gives null.
const TutorialStep* TutorialLogicBase::CurrentTutorialStep() const {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<std::size_t>(currentIndex)];
}

std::string TutorialLogicBase::Message(const TutorialStep& step) const {
    return services_.translate ? services_.translate(step.message) : step.message;
}

// Announces the start once, then for each step notifies the listeners, runs its wait and moves on.
// When the steps run out, listeners get a final null step.
Fibers::Coroutine TutorialLogicBase::RunAllSteps() {
    if (services_.events) services_.events->Emit(GameEventType::TutorialStarted);
    for (;;) {
        const TutorialStep* step = CurrentTutorialStep();
        if (!step) {
            changedStep_(nullptr);
            co_return;
        }
        changedStep_(step);
        // The steps list does not change while the tutorial runs, so the step stays valid.
        Fibers::Coroutine wait = WaitForStep(*step);
        co_yield std::move(wait);
        // Advanced after the wait, so CurrentTutorialStep still returns the running step while its
        // wait is in progress.
        ++currentIndex;
    }
}

// Clearing first means an event recorded before this wait began does not end it. The whole list is
// searched, so the awaited type is found even when other events came with it.
Fibers::Coroutine TutorialLogicBase::WaitForGameEvents(GameEventType type) {
    lastGameEvents.clear();
    for (;;) {
        if (std::find(lastGameEvents.begin(), lastGameEvents.end(), type) != lastGameEvents.end()) co_return;
        co_yield nullptr;
    }
}

TutorialLogicBase::ControlLock::ControlLock(const TutorialControls& controls, bool input, bool swapping,
                                            bool charging) {
    const auto take = [this](bool wanted, const std::function<NestedEnabler*()>& find) {
        if (!wanted || !find) return;
        if (NestedEnabler* gate = find()) {
            // A gate is pushed and remembered together, so that Release pops exactly what this
            // lock pushed.
            gate->Push();
            held_.push_back(gate);
        }
    };
    take(input, controls.input);
    take(swapping, controls.swapping);
    take(charging, controls.charging);
}

// Emptying the list makes a second Release harmless to the nesting counts. The gates are raw
// pointers and must outlive the lock.
void TutorialLogicBase::ControlLock::Release() {
    for (NestedEnabler* gate : held_) gate->Pop();
    held_.clear();
}

// ---------------------------------------------------------------------------------------------

Fibers::Coroutine TutorialLogic::WaitForStep(const TutorialStep& step) {
    switch (step.dismissType) {
        case DismissType::TapToContinue: return WaitTapToContinue();
        case DismissType::TapToContinueTight: return WaitTapToContinueTight();
        case DismissType::Shoot:
            // The flags are input, swapping, charging. Input is not locked here because the player
            // has to shoot; the other two stay held until the board is ready again.
            return HintUntil({false, true, true}, GameEventType::ShotFired, 0.0f, GameEventType::BoardReadyForNextMove);
        case DismissType::WaitATurn: return WaitForGameEvents(GameEventType::BoardReadyForNextMove);
        case DismissType::SwapQueue: return HintUntil({true, false, true}, GameEventType::SwappedQueue, 1.0f, {});
        case DismissType::UseBooster: return HintUntil({true, true, true}, GameEventType::BoosterUsed, 2.0f, {});
        case DismissType::WaitForClickingBeehive:
            return HintUntil({true, true, false}, GameEventType::BeehiveClicked, 0.0f, {});
        case DismissType::WaitForFreePowerClaimed: return WaitForFreePowerClaimed();
        case DismissType::UsePower: return WaitUsePower();
        case DismissType::BossNewStage: return WaitBossNewStage(step.highlightBoss);
    }
    // An unknown type ends the step at once.
    return EndAtOnce();
}

Fibers::Coroutine TutorialLogic::EndAtOnce() { co_return; }

// Null without a view service. The callers cope: WaitUntilClosed then ends at once and CloseHint
// does nothing.
std::shared_ptr<ITutorialView> TutorialLogic::ShowView(const char* name) {
    return Services().views ? Services().views->Show(name, Session()) : nullptr;
}

// Polls a raw pointer, so the calling coroutine must keep its shared_ptr until this wait ends.
Fibers::Coroutine TutorialLogic::WaitUntilClosed(const ITutorialView* view) {
    while (view && !view->IsClosed()) co_yield nullptr;
}

// A view that is already closed is left alone, so its result is not overwritten with 0.
void TutorialLogic::CloseHint(const std::shared_ptr<ITutorialView>& view) {
    if (view && !view->IsClosed()) view->Close(0);
}

// No game view counts as nothing charged, which lets the waits for ActivatePower end after the
// first activation.
bool TutorialLogic::PowersLeftCharged() const {
    ITutorialGameView* view = Services().findGameView ? Services().findGameView() : nullptr;
    return view && view->PowerAreaHasChargedPowers();
}

Fibers::Coroutine TutorialLogic::WaitTapToContinue() {
    auto view = ShowView(kTutorialMessageView);
    co_yield WaitUntilClosed(view.get());
}

Fibers::Coroutine TutorialLogic::WaitTapToContinueTight() {
    ControlLock lock(Controls(), true, true, true);
    auto view = ShowView(kTutorialHintView);
    co_yield WaitUntilClosed(view.get());
    lock.Release();
}

// The event closes the hint, but the locks last through the second wait and the pause. For
// SwapQueue that is SwappedQueue, hint closed, one second, then release.
Fibers::Coroutine TutorialLogic::HintUntil(Locks locks, GameEventType event, float pause,
                                            std::optional<GameEventType> then) {
    ControlLock lock(Controls(), locks.input, locks.swapping, locks.charging);
    auto view = ShowView(kTutorialHintView);
    co_yield WaitForGameEvents(event);
    CloseHint(view);
    if (then) co_yield WaitForGameEvents(*then);
    if (pause > 0.0f) co_yield Fibers::Wait(pause);
    lock.Release();
}

// Here the hint closes on the claim, before the power is used; the locks stay until no charged
// power is left.
Fibers::Coroutine TutorialLogic::WaitForFreePowerClaimed() {
    ControlLock lock(Controls(), true, true, false);
    auto view = ShowView(kTutorialHintView);
    co_yield WaitForGameEvents(GameEventType::FreePowerClaimed);
    CloseHint(view);
    co_yield WaitForGameEvents(GameEventType::ActivatePower);
    while (PowersLeftCharged()) co_yield WaitForGameEvents(GameEventType::ActivatePower);
    // The pause is skipped on the last step, as no further step follows it.
    if (!IsInLastStep()) co_yield Fibers::Wait(3.5f);
    lock.Release();
}

// Unlike the free power step, the hint stays up until the charged powers are used. With two
// charged, the first activation leaves one, so the loop waits for another.
Fibers::Coroutine TutorialLogic::WaitUsePower() {
    ControlLock lock(Controls(), true, true, false);
    auto view = ShowView(kTutorialHintView);
    co_yield WaitForGameEvents(GameEventType::ActivatePower);
    while (PowersLeftCharged()) co_yield WaitForGameEvents(GameEventType::ActivatePower);
    CloseHint(view);
    if (!IsInLastStep()) co_yield Fibers::Wait(3.5f);
    lock.Release();
}

// The boss is looked up once and the pointer is used across the waits. With highlightBoss it is
// INACTIVE while the tight hint shows and ACTIVE afterwards; without a boss the waits still run.
Fibers::Coroutine TutorialLogic::WaitBossNewStage(bool highlightBoss) {
    ITutorialBoss* boss = Services().findBoss ? Services().findBoss() : nullptr;
    if (boss) boss->SetState(BossCharacterState::ACTIVE);
    co_yield WaitForGameEvents(GameEventType::BossNewStage);
    if (boss && highlightBoss) boss->SetState(BossCharacterState::INACTIVE);
    co_yield WaitTapToContinueTight();
    if (boss && highlightBoss) boss->SetState(BossCharacterState::ACTIVE);
}

std::function<std::unique_ptr<ISessionTutorial>(LevelSession&)> MakeTutorialFactory(TutorialServices services) {
    // The services are copied into each tutorial, so the factory can be called again. The tutorial
    // comes back initialized but not running until Begin.
    return [services = std::move(services)](LevelSession& session) -> std::unique_ptr<ISessionTutorial> {
        auto tutorial = std::make_unique<TutorialLogic>(services);
        tutorial->Initialize(session);
        return tutorial;
    };
}

}  // namespace board
