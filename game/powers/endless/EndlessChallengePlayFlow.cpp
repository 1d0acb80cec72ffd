// One endless attempt from the level to the leaderboard.
#include "game/powers/endless/EndlessChallengePlayFlow.h"

namespace powers {

using board::ILevelProxy;

EndlessChallengePlayFlow::EndlessChallengePlayFlow(IEndlessChallengeHandler& endlessChallengeHandler,
                                                   std::shared_ptr<ILevelProxy> levelToPlay,
                                                   IPlayFlowFactory& playFlowFactory, IEndlessFlowViews& views)
    : handler_(endlessChallengeHandler), levelToPlay_(std::move(levelToPlay)), playFlowFactory_(playFlowFactory),
      views_(views) {}

Fibers::Coroutine EndlessChallengePlayFlow::Run() {
    std::unique_ptr<ICorePlayFlow> flow = playFlowFactory_.CreateCorePlayFlow(levelToPlay_, *this);
    if (flow) {
        flow->AddLevelEndedHook([this](ILevelAttempt& attempt) { return HandleLevelEnded(attempt); });
        co_yield flow->Run();
    }
    if (handler_.ShouldDeactivateFeature()) co_return;
    co_yield handler_.TryShowLeaderboard();
}

Fibers::Coroutine EndlessChallengePlayFlow::HandleLevelEnded(ILevelAttempt& attempt) {
    numRowsClearedByPlayer_ = attempt.NumberOfRowsClearedByPlayer();
    handler_.TrySetHighestRow(numRowsClearedByPlayer_);
    views_.FadeFrontFill(1.0f, 0.0f);
    views_.ShowEndView(numRowsClearedByPlayer_);
    views_.FadeFrontFill(0.0f, 0.0f);
    co_yield views_.WaitForEndViewClosed();
    // Copied now: the attempt does not outlive the hook, the submission may.
    views_.RunInBackground(
        handler_.SubmitAndUpdateAfterPlayedLevel(attempt.LevelSessionId(), attempt.EndlessChallengeStats(), numRowsClearedByPlayer_));
}

Fibers::Coroutine EndlessChallengePlayFlow::ShowVictoryScreenAndChooseAction(ILevelAttempt&, Fibers::EnumeratorResult<int>) {
    co_return;
}

}  // namespace powers
