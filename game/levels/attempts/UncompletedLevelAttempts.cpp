/*
 * Follows level attempts through the hooks of their play flow and keeps one record, data_, which
 * is saved after each change. The first move marks the attempt pending and counts it; its end
 * clears the mark and sends out the count. Boot completion reports an attempt still pending from
 * an earlier run and closes it as a failure. Initialize has to run before that, or a new record,
 * whose levelAttemptEnded is false, would look pending.
 */
#include "game/levels/attempts/UncompletedLevelAttempts.h"

#include "services/diagnostics/crash/CrashRepository.h"

#include <algorithm>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// storage_ is declared before data_, so it is already set when Load runs; the parameter has been
// moved from by then.
UncompletedLevelAttempts::UncompletedLevelAttempts(std::shared_ptr<UncompletedLevelAttemptStorage> storage, IPlayFlowEvents& playFlowEvents,
                                                   ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycleEvents,
                                                   std::shared_ptr<CrashReporting::ICrashReporter> crashReporter)
    : storage_(std::move(storage)), crashReporter_(std::move(crashReporter)), data_(storage_->Load()) {
    playFlowCreated_ =
        playFlowEvents.PlayFlowCreated().Subscribe([this](const std::shared_ptr<ICorePlayFlow>& flow) { OnPlayFlowCreated(flow); });
    bootCompleted_ = lifeCycleEvents.BootCompleted().Subscribe([this] { OnBootCompleted(); });
}

void UncompletedLevelAttempts::Initialize() {
    // A record set up earlier is left alone, so an attempt pending from the last run survives this
    // call.
    if (data_.isInitialized) return;
    data_.isInitialized = true;
    data_.levelAttemptEnded = true;
    Save();
}

void UncompletedLevelAttempts::Register(std::shared_ptr<IUncompletedLevelAttemptsObserver> observer) {
    if (!observer || std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) return;
    observers_.push_back(std::move(observer));
}

void UncompletedLevelAttempts::OnPlayFlowCreated(const std::shared_ptr<ICorePlayFlow>& flow) {
    const std::weak_ptr<int> alive = lifeline_;
    // Held weakly because the hook belongs to the flow: a strong capture would let the flow keep
    // itself alive.
    const std::weak_ptr<ICorePlayFlow> weakFlow = flow;
    (void)flow->LevelStartedHook().Register([this, alive, weakFlow](AttemptPtr attempt) {
        if (!alive.expired()) OnLevelStarted(weakFlow, attempt);
        return Fibers::Coroutine();
    });
    (void)flow->LevelEndedHook().Register([this, alive](AttemptPtr attempt) {
        if (!alive.expired()) {
            // An attempt that ended before its first move still listens for one: stop, so that
            // the next attempt's first move is not counted twice.
            movesUsedSubscription_.Unsubscribe();
            EndAttempt(attempt && attempt->Completed());
            currentAttempt_.reset();
        }
        return Fibers::Coroutine();
    });
}

void UncompletedLevelAttempts::OnLevelStarted(const std::weak_ptr<ICorePlayFlow>& flow, const AttemptPtr& attempt) {
    currentFlow_ = flow;
    currentAttempt_ = attempt;
    movesUsed_ = 0;
    movesUsedSubscription_.Unsubscribe();
    if (!attempt) return;
    if (const std::shared_ptr<IPlayLevel> game = attempt->GameImplementation())
        movesUsedSubscription_ = game->MovesUsed().Subscribe([this](std::int32_t moves) { OnMovesUsed(moves); });
}

void UncompletedLevelAttempts::OnMovesUsed(std::int32_t moves) {
    // The first positive value ends the subscription, so this tells whether a move was made and is
    // not a running total.
    movesUsed_ = moves;
    if (moves <= 0) return;
    // Unsubscribing inside the raise is safe; this handler is not called again.
    movesUsedSubscription_.Unsubscribe();
    data_.levelAttemptEnded = false;
    const std::shared_ptr<ICorePlayFlow> flow = currentFlow_.lock();
    const std::shared_ptr<IPlayFlowContext> context = flow ? flow->PlayFlowContext() : nullptr;
    data_.consumesNormalLives = context && context->ConsumesNormalLives();
    const std::shared_ptr<ILevelSessionRunner> session = currentAttempt_ ? currentAttempt_->LevelSession() : nullptr;
    data_.levelSessionId = session ? session->SessionId() : std::string();
    data_.levelHumanNumber = currentAttempt_ ? currentAttempt_->LevelProxy().HumanNumber() : 0;
    data_.levelAttemptTimeStamp = runtime::util::DateTime::UtcNow();
    ++data_.levelAttemptCount;
    Save();
}

// Two losses and a win, each with moves, raise 1, 2 and 3, and the count is then 0. If the win had
// no move, the count is still 2 on entry and becomes 3 before the event.
void UncompletedLevelAttempts::EndAttempt(bool completed) {
    data_.levelAttemptEnded = true;
    if (completed) {
        // A win without a move was never counted as begun.
        if (movesUsed_ == 0) ++data_.levelAttemptCount;
        // Raised before the reset so that listeners get the full count; one that reads Data()
        // meanwhile sees levelAttemptEnded already true.
        levelAttemptEnded_(data_.levelAttemptCount);
        data_.levelAttemptCount = 0;
    } else {
        levelAttemptEnded_(data_.levelAttemptCount);
    }
    Save();
}

void UncompletedLevelAttempts::OnBootCompleted() {
    // After a crash the record stays pending, so a later start-up can still report it unless
    // another attempt makes a move or ends first. A null crash reporter counts as no crash.
    if (data_.levelAttemptEnded || (crashReporter_ && crashReporter_->DidCrashInLastSession())) return;
    const UncompletedLevelAttempt attempt = UncompletedLevelAttempt::From(data_);
    // A copy: an observer may register another while it is told.
    const std::vector<std::shared_ptr<IUncompletedLevelAttemptsObserver>> observers = observers_;
    for (const auto& observer : observers) observer->HandleUncompletedLevelAttempt(attempt);
    // Ended as a failure: the count stays as it was.
    EndAttempt(false);
}

void UncompletedLevelAttempts::Save() { storage_->Save(data_); }

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
