// One endless attempt from the level to the leaderboard.
#include "game/powers/endless/EndlessChallengePlayFlow.h"

#include "game/flow/api/ILevelAttempt.h"
#include "game/flow/api/ILevelSessionStats.h"
#include "game/flow/api/ILevelStartInfo.h"

namespace powers {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

EndlessChallengePlayFlow::EndlessChallengePlayFlow(IEndlessChallengeHandler& endlessChallengeHandler, levels::LevelProxy levelToPlay,
                                                   LevelPlaying::IPlayFlowFactory& playFlowFactory, IEndlessFlowViews& views)
    : handler_(endlessChallengeHandler), levelToPlay_(std::move(levelToPlay)), playFlowFactory_(playFlowFactory), views_(views) {}

// Needs a shared_ptr to own the flow already, since shared_from_this() throws otherwise.
Fibers::Coroutine EndlessChallengePlayFlow::Run() { return RunFlow(shared_from_this()); }

// Static with self taken by value, so the coroutine's own frame holds the flow across every yield,
// even if the caller drops its pointer.
Fibers::Coroutine EndlessChallengePlayFlow::RunFlow(std::shared_ptr<EndlessChallengePlayFlow> self) {
    std::shared_ptr<LevelPlaying::ICorePlayFlow> flow = self->playFlowFactory_.CreateCorePlayFlow(self->levelToPlay_, self);
    if (flow) {
        // The hook is registered before the flow runs, so the end of the level finds it in place.
        // If the factory gives no flow, the level is skipped and the leaderboard step still
        // follows.
        flow->LevelEndedHook().Register(self.get(), &EndlessChallengePlayFlow::HandleLevelEnded);
        co_yield flow->Run();
    }
    // Asked only after the level has been played, so a feature that ended meanwhile shows no
    // leaderboard.
    if (self->handler_.ShouldDeactivateFeature()) co_return;
    co_yield self->handler_.TryShowLeaderboard();
}

Fibers::Coroutine EndlessChallengePlayFlow::HandleLevelEnded(AttemptPtr attempt) {
    // Statistics that are not the endless board's (or none yet) cleared nothing.
    const std::shared_ptr<const IEndlessChallengeAttemptStats> endless =
        attempt ? std::dynamic_pointer_cast<const IEndlessChallengeAttemptStats>(attempt->Stats()) : nullptr;
    numRowsClearedByPlayer_ = endless ? endless->NumberOfRowsClearedByPlayer() : 0;
    handler_.TrySetHighestRow(numRowsClearedByPlayer_);
    // The fill goes to full at once, the end view is put up behind it, and only then is the fill
    // cleared; both fades have zero duration.
    views_.FadeFrontFill(1.0f, 0.0f);
    views_.ShowEndView(numRowsClearedByPlayer_);
    views_.FadeFrontFill(0.0f, 0.0f);
    co_yield views_.WaitForEndViewClosed();
    // Copied: the submission may outlive the attempt and its statistics.
    EndlessChallengeSessionStats sessionStats = endless ? endless->EndlessChallengeStats() : EndlessChallengeSessionStats();
    const std::shared_ptr<LevelPlaying::ILevelSessionRunner> session = attempt ? attempt->LevelSession() : nullptr;
    std::string sessionId = session ? session->SessionId() : std::string();
    // Each source may be absent on its own, and its figures then keep their defaults while the
    // submission still goes out.
    EndlessAttemptFigures figures;
    if (endless) figures.goodMoves = endless->GoodMoves();
    if (attempt) {
        figures.secondsPlayed = attempt->SecondsPlayed();
        if (const auto stats = attempt->Stats()) {
            figures.movesUsed = stats->MovesUsed();
            figures.ballsLeft = stats->MovesLeftBeforeAftermath();
            figures.ingameBoostersUsed = stats->IngameBoostersUsed();
        }
        // Start info is reached through the session, so an attempt without one reports no pregame
        // boosters. Regular and unlimited ones are added up: two and one give 3.
        if (const auto startInfo = session ? session->LevelStartInfo() : nullptr)
            figures.pregameBoostersUsed =
                static_cast<int>(startInfo->SelectedRegularPregameBoosters().size() + startInfo->SelectedUnlimitedPregameBoosters().size());
    }
    // Not awaited, so the flow can go on to the leaderboard while the submission is still running.
    views_.RunInBackground(
        handler_.SubmitAndUpdateAfterPlayedLevel(std::move(sessionId), std::move(sessionStats), numRowsClearedByPlayer_, figures));
}

Fibers::Coroutine EndlessChallengePlayFlow::ShowVictoryScreenAndChooseAction(AttemptPtr, Fibers::EnumeratorResult<PostLevelPlayedAction>) {
    co_return;
}

}  // namespace powers
