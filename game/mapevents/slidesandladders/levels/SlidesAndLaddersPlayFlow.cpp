/*
 * Runs a core play flow for one level and turns its final attempt into a result state for the
 * event. Run hands a shared pointer to itself to the coroutine, which creates the core flow,
 * registers the start hook, waits for the flow to end and then reports.
 */
#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersPlayFlow.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace lp = PuzzleCore::LevelPlaying;

namespace {

// Its own routine, so the frame keeps the progression by value rather than through a lambda's captures.
Fibers::Coroutine MarkFailed(std::weak_ptr<ISlidesAndLaddersFeatureProgression> progression) {
    // If the progression is already gone, nothing is recorded.
    if (const auto held = progression.lock()) held->SetResultState(ResultState::Failed);
    co_return;
}

}  // namespace

SlidesAndLaddersPlayFlow::SlidesAndLaddersPlayFlow(std::shared_ptr<lp::IPlayFlowFactory> playLevelFacade, levels::LevelProxy levelToPlay,
                                                   std::shared_ptr<ISlidesAndLaddersFeatureProgression> featureProgression)
    : playLevelFacade_(std::move(playLevelFacade)), levelToPlay_(std::move(levelToPlay)), featureProgression_(std::move(featureProgression)) {}

// shared_from_this needs an owning shared_ptr to exist already. Passing it by value lets the
// coroutine frame keep this object alive across the wait.
Fibers::Coroutine SlidesAndLaddersPlayFlow::Run() { return RunFlow(shared_from_this()); }

Fibers::Coroutine SlidesAndLaddersPlayFlow::RunFlow(std::shared_ptr<SlidesAndLaddersPlayFlow> self) {
    std::shared_ptr<lp::ICorePlayFlow> flow = self->playLevelFacade_ ? self->playLevelFacade_->CreateCorePlayFlow(self->levelToPlay_, self) : nullptr;
    // Without a factory or a core flow the visit ends here, and the progression's state stays as
    // it was.
    if (!flow) co_return;
    // Held weakly: the flow's hook list lives with the core flow, which holds this flow.
    std::weak_ptr<ISlidesAndLaddersFeatureProgression> progression = self->featureProgression_;
    (void)flow->LevelStartedHook().Register([progression](lp::AttemptPtr) { return MarkFailed(progression); });
    co_yield flow->Run();

    // Stays None when there is no final attempt, or when it was neither failed nor completed.
    // Writing None at the end also clears the Failed mark set at the start.
    ResultState result = ResultState::None;
    if (const lp::AttemptPtr attempt = flow->FinalLevelAttempt()) {
        if (attempt->DidPlayAndFail()) result = ResultState::Failed;
        else if (attempt->Completed()) result = ResultState::Completed;
        const auto session = attempt->LevelSession();
        // An attempt without a session stores an empty string, which differs from the unset
        // optional that means no attempt ended.
        self->playedLevelSessionId_ = session ? session->SessionId() : std::string();
        self->playedLevelNumber_ = self->levelToPlay_.Index();
    }
    if (self->featureProgression_) self->featureProgression_->SetResultState(result);
}

int SlidesAndLaddersPlayFlow::DescriptionNumber() const { return levelToPlay_.HumanNumber() - 1; }

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
