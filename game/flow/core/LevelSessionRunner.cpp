/*
 * Plays one pass of a level as a chain of coroutines. RunSession gets a go-ahead from one of two
 * start paths, runs the attempt, charges a life where one is due, and shows the victory screen
 * after a completed level. Steps report back through EnumeratorResult arguments whose starting
 * values stand for the outcome of an early exit, so a coroutine that returns early need not write
 * anything. The coroutines are static and take the runner and the flow as shared pointers, which
 * keeps both alive while they are suspended.
 */
#include "game/flow/core/LevelSessionRunner.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

using Fibers::Coroutine;
using Fibers::EnumeratorResult;

// The flow must not be null: its level and game implementation are read here once and kept, so
// they remain available after the flow itself has gone.
LevelSessionRunner::LevelSessionRunner(const std::shared_ptr<ICorePlayFlow>& corePlayFlow, std::shared_ptr<ILivesManager> livesManager,
                                       std::shared_ptr<IControllerFactory> controllerFactory, std::shared_ptr<ILivesChecker> livesChecker,
                                       std::string sessionId)
    : sessionId_(std::move(sessionId)),
      levelProxy_(corePlayFlow->LevelProxy()),
      gameImplementation_(corePlayFlow->GameImplementation()),
      playFlow_(corePlayFlow),
      livesManager_(std::move(livesManager)),
      controllerFactory_(std::move(controllerFactory)),
      livesChecker_(std::move(livesChecker)) {}

// This is a plain function, not a coroutine, so a missing flow throws at the call and not at the
// first resume. The locked pointer then moves into the coroutine, which holds the flow for the
// whole pass.
Coroutine LevelSessionRunner::Run(int priorAttempts, EnumeratorResult<std::shared_ptr<ILevelAttempt>> attempt,
                                  EnumeratorResult<bool> playLevelAgain) {
    Flow flow = playFlow_.lock();
    if (!flow) throw std::logic_error("A level session ran without its play flow");
    return RunSession(shared_from_this(), std::move(flow), priorAttempts, std::move(attempt), std::move(playLevelAgain));
}

Coroutine LevelSessionRunner::RunSession(Self self, Flow flow, int priorAttempts, EnumeratorResult<std::shared_ptr<ILevelAttempt>> attempt,
                                         EnumeratorResult<bool> playLevelAgain) {
    const std::shared_ptr<IPlayFlowContext> context = flow->PlayFlowContext();
    // Starts false and is set true as the last step of either start path. A dismissed view or
    // missing lives therefore ends the pass here, with the attempt unset and playLevelAgain
    // untouched.
    EnumeratorResult<bool> plays(false);
    if (context->SkipLevelStartView())
        co_yield StartWithoutStartView(self, flow, plays);
    else
        co_yield ShowStartViewOrOutOfLives(self, flow, priorAttempts, plays);
    if (!plays.value()) co_return;

    co_yield flow->EnsureGameScreen();
    std::shared_ptr<ILevelAttempt> played = self->controllerFactory_->CreateLevelAttempt(flow, self);
    // Yielding the attempt runs it to its end, continues included, so the results read below are
    // final and the caller receives the attempt after it has finished.
    co_yield played;
    attempt.Set(played);
    // After the attempt's LevelEndedHook, before the victory screen.
    if (played->DidPlayAndFail() && context->ConsumesNormalLives()) self->livesManager_->UseLifeIfNotUnlimited("");
    // A failed attempt asks for another pass here and then leaves at the next line, because the
    // victory screen is for completed levels.
    if (played->FinalEndState() == LevelEndState::Failed && context->AllowRetries()) playLevelAgain.Set(true);
    if (!played->Completed()) co_return;

    EnumeratorResult<PostLevelPlayedAction> chosen(PostLevelPlayedAction::Exit);
    co_yield context->ShowVictoryScreenAndChooseAction(played, chosen);
    // The hook gets the choice as an argument because endAction_ is stored after it: a listener
    // that reads EndAction during the hook still sees the earlier value, Exit on a first run.
    co_yield flow->ResultsShownHook().InvokeAll(flow, chosen.value());
    self->endAction_ = chosen.value();
    if (chosen.value() == PostLevelPlayedAction::Retry) playLevelAgain.Set(true);
}

std::shared_ptr<ILevelStartInfo> LevelSessionRunner::NewStartInfo() const {
    std::shared_ptr<ILevelStartInfo> startInfo = gameImplementation_->CreateLevelStartInfo();
    if (!startInfo) throw std::logic_error("The play-level implementation made no level start info");
    return startInfo;
}

Coroutine LevelSessionRunner::ShowStartViewOrOutOfLives(Self self, Flow flow, int priorAttempts, EnumeratorResult<bool> plays) {
    std::shared_ptr<ILevelStartInfo> startInfo = self->NewStartInfo();
    std::shared_ptr<ILevelStartViewController> controller = self->controllerFactory_->CreateLevelStartViewController();
    LevelStartViewOptions options;
    // With 0 prior attempts the view opens as a first try; from 1 upwards it opens as a retry.
    options.isRetrying = priorAttempts > 0;
    co_yield controller->WaitForLevelStartView(self->levelProxy_, options, startInfo, flow);
    // The boosters and the unlimited time are written before DidStart is tested, so they are
    // filled in even when the player dismissed the view.
    WriteSelectedBoosters(*startInfo, self->gameImplementation_->GetBoosterInfo());
    startInfo->SetUnlimitedLivesTimeLeft(self->livesManager_->GetTimeLeftForInfiniteLives());
    if (!startInfo->DidStart()) co_return;
    EnumeratorResult<bool> enough(true);
    co_yield EnsureLives(self, flow, enough);
    if (!enough.value()) co_return;
    // Published once the player has started and has the lives, so LevelStartInfo stays empty on a
    // new runner whose start was abandoned.
    self->levelStartInfo_ = startInfo;
    plays.Set(true);
}

Coroutine LevelSessionRunner::StartWithoutStartView(Self self, Flow flow, EnumeratorResult<bool> plays) {
    // No boosters are written and the unlimited time stays as the game made it.
    std::shared_ptr<ILevelStartInfo> startInfo = self->NewStartInfo();
    EnumeratorResult<bool> enough(true);
    co_yield EnsureLives(self, flow, enough);
    if (!enough.value()) co_return;
    self->levelStartInfo_ = startInfo;
    plays.Set(true);
}

// Writes to "enough" just to make it false, so callers must pass it in as true. The hook at the
// end also runs when the view was not cancelled but the second check still finds too few lives.
Coroutine LevelSessionRunner::EnsureLives(Self self, Flow flow, EnumeratorResult<bool> enough) {
    if (self->livesChecker_->HasEnoughLivesForPlayFlow(*flow)) co_return;
    EnumeratorResult<bool> didCancel(false);
    co_yield self->gameImplementation_->ShowOutOfLivesView(didCancel);
    // Not cancelled: the player may have got lives in the view, so the checker is asked again.
    if (didCancel.value() || !self->livesChecker_->HasEnoughLivesForPlayFlow(*flow)) {
        enough.Set(false);
        co_yield flow->UserDismissedOutOfLives().InvokeAll(self);
    }
}

void LevelSessionRunner::WriteSelectedBoosters(ILevelStartInfo& startInfo, const std::vector<BoosterInfo>& boosters) {
    startInfo.SelectedRegularPregameBoosters().clear();
    startInfo.SelectedUnlimitedPregameBoosters().clear();
    for (const BoosterInfo& booster : boosters) {
        if (booster.isSelected)
            (booster.isUnlimited ? startInfo.SelectedUnlimitedPregameBoosters() : startInfo.SelectedRegularPregameBoosters()).push_back(booster);
        // A selected, regular pre-game booster with 3 in stock is listed as 2. If it is unlimited,
        // unselected or not a pre-game booster, it stays 3. The entry is added for unselected
        // boosters too, so the inventory covers the whole input list.
        const bool spent = booster.isSelected && booster.isPregame && !booster.isUnlimited;
        startInfo.BoosterInventory().emplace_back(booster.id, spent ? booster.inventoryAmount - 1 : booster.inventoryAmount);
    }
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
