// The flow's run: one session after another while the last one asks to play again, the game
// screen pushed by the first session that plays and popped once at the end.
#include "game/flow/core/CorePlayFlow.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

using Fibers::Coroutine;
using Fibers::EnumeratorResult;

CorePlayFlow::CorePlayFlow(std::shared_ptr<screens::IFullScreenManager> fullScreenManager,
                           std::shared_ptr<IPlayLevelImplementationFactory> playLevelImplementationFactory,
                           levels::LevelProxy levelProxy, std::shared_ptr<IPlayFlowContext> playFlowContext,
                           std::shared_ptr<IControllerFactory> controllerFactory)
    : levelProxy_(std::move(levelProxy)),
      playFlowContext_(std::move(playFlowContext)),
      fullScreenManager_(std::move(fullScreenManager)),
      playLevelImplementationFactory_(std::move(playLevelImplementationFactory)),
      controllerFactory_(std::move(controllerFactory)) {}

Coroutine CorePlayFlow::Run() { return RunFlow(shared_from_this()); }

Coroutine CorePlayFlow::RunFlow(std::shared_ptr<CorePlayFlow> self) {
    self->gameImplementation_ = self->playLevelImplementationFactory_->CreatePlayLevelImplementor(self->levelProxy_);
    if (!self->gameImplementation_) throw std::logic_error("The play-level implementation factory made no implementation");
    self->gameImplementation_->Initialize(self->levelProxy_, self->playFlowContext_);
    int priorSessions = 0;
    for (;;) {
        SessionPtr session = self->controllerFactory_->CreateLevelSessionRunner(self);
        self->currentSession_ = session;
        self->levelSessionStarted_(session);
        EnumeratorResult<AttemptPtr> attempt;
        EnumeratorResult<bool> playAgain(false);
        co_yield session->Run(priorSessions, attempt, playAgain);
        ++priorSessions;
        // A session that played nothing leaves the previous attempt in place.
        if (attempt.value()) self->latestAttempt_ = attempt.value();
        self->levelSessionEnded_(session);
        if (!playAgain.value()) break;
    }
    self->finalPostLevelAction_ = self->currentSession_->EndAction();
    if (self->IsTopOwner()) co_yield self->fullScreenManager_->Pop();
    self->playFlowEnded_();
}

bool CorePlayFlow::IsTopOwner() const {
    return fullScreenManager_->Top().get() == static_cast<const screens::IFullScreenOwner*>(this);
}

Coroutine CorePlayFlow::EnsureGameScreen() { return Ensure(shared_from_this()); }

Coroutine CorePlayFlow::Ensure(std::shared_ptr<CorePlayFlow> self) {
    // Held already: lose it and take it again, so the views are rebuilt for the new start info.
    if (self->IsTopOwner())
        co_yield self->fullScreenManager_->ChangeToSameScreen();
    else
        co_yield self->fullScreenManager_->Push(self);
}

Coroutine CorePlayFlow::ScreenAcquired() { return Acquire(shared_from_this()); }

Coroutine CorePlayFlow::Acquire(std::shared_ptr<CorePlayFlow> self) {
    self->gameImplementation_->CreateViews(self->currentSession_ ? self->currentSession_->LevelStartInfo() : nullptr);
    co_return;
}

void CorePlayFlow::ScreenLost() {
    if (gameImplementation_) gameImplementation_->DestroyViews();
}

Coroutine CorePlayFlow::AttemptStarted(AttemptPtr attempt) { return levelStartedHook_.InvokeAll(std::move(attempt)); }

Coroutine CorePlayFlow::AttemptEnded(AttemptPtr attempt) { return levelEndedHook_.InvokeAll(std::move(attempt)); }

Coroutine CorePlayFlow::AttemptContinued(AttemptPtr attempt, KeepPlayingResult keepPlayingResult) {
    return levelContinuedHook_.InvokeAll(std::move(attempt), std::move(keepPlayingResult));
}

Coroutine CorePlayFlow::ContinueDismissed(AttemptPtr attempt, EnumeratorResult<KeepPlayingResult> keepPlaying) {
    return Dismissed(shared_from_this(), std::move(attempt), std::move(keepPlaying));
}

Coroutine CorePlayFlow::Dismissed(std::shared_ptr<CorePlayFlow> self, AttemptPtr attempt, EnumeratorResult<KeepPlayingResult> keepPlaying) {
    EnumeratorResult<bool> breakOut(false);
    co_yield self->continueDismissedHook_.InvokeAll(attempt, breakOut);
    // Only the decision is written: the moves and the type stay as the continue flow left them.
    keepPlaying.value().shouldContinue = breakOut.value();
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
