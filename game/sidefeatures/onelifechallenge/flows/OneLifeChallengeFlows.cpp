/*
 * Takes the player from the challenge map into a level and back. The map flow makes a play flow
 * only for the dot after the farthest completed level, and the play flow runs one attempt at the
 * manager's next level. A hook on that attempt writes the outcome to the manager, and the result
 * view follows. Back on the map, the avatar walks first, then the flow pays the prize, closes a
 * timed-out run or opens the next dot. Both flows ask the shared manager for progress instead of
 * keeping their own copy.
 */
#include "game/sidefeatures/onelifechallenge/flows/OneLifeChallengeFlows.h"

#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/ILevelAttempt.h"
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengeManager.h"
#include "services/localisation/L.h"

namespace Shared::OneLifeChallenge {

using Fablewick::OneLifeChallengeManager;

namespace {

// Its own routine, so the frame keeps the manager by value; held weakly, as the hook list lives
// with the core flow, which holds the play flow.
Fibers::Coroutine HandleLevelEnded(std::weak_ptr<OneLifeChallengeManager> held, lp::AttemptPtr attempt) {
    const auto manager = held.lock();
    if (!manager || !attempt) co_return;
    // An attempt that is neither completed nor played and failed falls through both branches, so
    // the progress stays as it was.
    if (attempt->Completed()) {
        // Finishing level index 2 makes 2 the farthest completed level, and GetNextLevel then
        // gives index 3.
        manager->LevelCompleted(attempt->LevelProxy());
    } else if (attempt->DidPlayAndFail()) {
        manager->SetFailedLevelProxy(attempt->LevelProxy());
        // Puts the progress back to -1, so the next level is index 0 again. The failed proxy has
        // to be kept apart, because after this the progress no longer tells where the run broke.
        manager->ResetProgress();
    }
}

}  // namespace

OneLifeChallengePlayFlow::OneLifeChallengePlayFlow(std::shared_ptr<OneLifeChallengeManager> manager, std::shared_ptr<lp::IPlayFlowFactory> playFlowFactory)
    : manager_(std::move(manager)), playFlowFactory_(std::move(playFlowFactory)) {}

// The coroutine is a static function that takes the flow as a shared pointer, so its frame keeps
// the flow alive until it finishes, even if the caller lets go of it.
Fibers::Coroutine OneLifeChallengePlayFlow::Run() { return RunFlow(shared_from_this()); }

Fibers::Coroutine OneLifeChallengePlayFlow::RunFlow(std::shared_ptr<OneLifeChallengePlayFlow> self) {
    if (!self->manager_ || !self->playFlowFactory_) co_return;
    // The level is settled here, before the hook can move the progress. The flow passes itself
    // along as the context of the attempt.
    std::shared_ptr<lp::ICorePlayFlow> flow = self->playFlowFactory_->CreateCorePlayFlow(self->manager_->GetNextLevel(), self);
    if (!flow) co_return;
    std::weak_ptr<OneLifeChallengeManager> manager = self->manager_;
    (void)flow->LevelEndedHook().Register([manager](lp::AttemptPtr attempt) { return HandleLevelEnded(manager, std::move(attempt)); });
    // The hook has to be registered before the run starts, or the end of the level could pass
    // without being recorded.
    co_yield flow->Run();
    const lp::AttemptPtr attempt = flow->FinalLevelAttempt();
    // Without a finished or failed attempt there is no result to show, so the view is skipped.
    if (!attempt || (!attempt->Completed() && !attempt->DidPlayAndFail())) co_return;
    Fibers::Coroutine result = self->manager_->Provider().ShowLevelResultView();
    co_yield std::move(result);
    // The manager is asked again, because the recorded outcome decides the index: completing index
    // 2 leads to 3, while a failure leads back to 0.
    self->nextDotIndexToOpen_ = self->manager_->GetNextLevel().Index();
}

// Gives 0 when there is no manager or no valid next level.
int OneLifeChallengePlayFlow::DescriptionNumber() const {
    const levels::LevelProxy next = manager_ ? manager_->GetNextLevel() : levels::LevelProxy::Invalid();
    return next.IsValid() ? next.HumanNumber() : 0;
}

std::string OneLifeChallengePlayFlow::GetLevelDescriptionForEndUser() const {
    std::string text = VantrelModules::Localization::L::Get("Level {0}");
    const levels::LevelProxy next = manager_ ? manager_->GetNextLevel() : levels::LevelProxy::Invalid();
    const std::string name = next.IsValid() ? next.DisplayName() : std::string();
    // The search resumes behind the inserted name, so a name that itself holds "{0}" cannot loop
    // forever. With "Level {0}" and the name "7", the match at 6 gives "Level 7" and the search
    // goes on from 7. An empty name just removes the placeholder.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + name.size())) text.replace(at, 3, name);
    return text;
}

OneLifeChallengeMapFlow::OneLifeChallengeMapFlow(std::shared_ptr<OneLifeChallengeManager> manager, std::shared_ptr<lp::IPlayFlowFactory> playFlowFactory,
                                                 std::shared_ptr<VantrelModules::SagaCore::IMapFacade> mapFacade,
                                                 screens::IFullScreenManager& fullScreenManager, screens::IFlowStack& flowStack,
                                                 std::shared_ptr<IOneLifeChallengeMapOverlay> overlay)
    : EventMapFlow(levels::MapIdentifier(std::string(Fablewick::kOneLifeChallengeMapId)), std::move(mapFacade), fullScreenManager, flowStack),
      manager_(std::move(manager)),
      playFlowFactory_(std::move(playFlowFactory)),
      overlay_(std::move(overlay)) {}

// Dots and chain levels share one index. With nothing completed, -1 + 1 opens dot 0; with index 2
// completed, dot 3 is open.
int OneLifeChallengeMapFlow::GetFarthestUnlockedDotIndex() { return manager_->FarthestCompletedLevel() + 1; }

// The avatar stands on the dot to be played next, so a reset after a failure puts it back on dot
// 0.
std::optional<VantrelModules::SagaCore::SagaAvatarInfo> OneLifeChallengeMapFlow::CreateMeAvatarInfo() {
    return VantrelModules::SagaCore::SagaAvatarInfo{nullptr, GetFarthestUnlockedDotIndex()};
}

std::shared_ptr<screens::IFlow> OneLifeChallengeMapFlow::CreateFlowForDot(int dotIndex) {
    // Completed and locked dots play nothing.
    if (dotIndex != GetFarthestUnlockedDotIndex()) return nullptr;
    return std::make_shared<OneLifeChallengePlayFlow>(manager_, playFlowFactory_);
}

// SecondsLeft is also below 1 when no feature is active, as it then gives -1. The check on the
// data keeps that case from counting as a timeout.
bool OneLifeChallengeMapFlow::HasTimedOut() const {
    const auto data = manager_->CustomData();
    return manager_->SecondsLeft() < 1 && data && !data->RewardClaimed;
}

// The order of the checks is the priority. After the last level the next index lies past the chain
// and is still not negative, so the prize has to be tested before the index.
AfterReturn OneLifeChallengeMapFlow::DecideAfterReturn(int nextDotIndexToOpen) const {
    const auto data = manager_->CustomData();
    // The prize is paid also when the time ran out during the last level.
    if (manager_->EventCompleted() && data && !data->RewardClaimed) return AfterReturn::ClaimPrize;
    // Tested before the next level, so a run whose time is up does not lead straight into another
    // try.
    if (HasTimedOut()) return AfterReturn::TimeOut;
    if (nextDotIndexToOpen >= 0) return AfterReturn::StartNextLevel;
    return AfterReturn::Nothing;
}

// The coroutine keeps only a raw pointer to this map flow, so the flow must outlive it.
Fibers::Coroutine OneLifeChallengeMapFlow::PostPlayFlowSequence(int nextDotIndexToOpen) { return AfterReturnSequence(this, nextDotIndexToOpen); }

Fibers::Coroutine OneLifeChallengeMapFlow::AfterReturnSequence(OneLifeChallengeMapFlow* self, int nextDotIndexToOpen) {
    Fibers::Coroutine walk = self->AnimateAvatarProgressIfAny();
    co_yield std::move(walk);
    // Decided only after the walk has ended, so time that runs out during the animation still
    // counts.
    switch (self->DecideAfterReturn(nextDotIndexToOpen)) {
        case AfterReturn::ClaimPrize: {
            Fibers::Coroutine claim = self->manager_->ClaimReward();
            co_yield std::move(claim);
            // The map is left only when the claim has finished, since the claim's coroutine is
            // awaited first.
            self->End();
            break;
        }
        case AfterReturn::TimeOut: {
            Fibers::Coroutine timeOut = TimeOutSequence(self);
            co_yield std::move(timeOut);
            break;
        }
        case AfterReturn::StartNextLevel:
            self->StartFlowForDot(nextDotIndexToOpen);
            break;
        case AfterReturn::Nothing:
            break;
    }
}

Fibers::Coroutine OneLifeChallengeMapFlow::TimeOutSequence(OneLifeChallengeMapFlow* self) {
    // The run is closed before the message appears, so it is already over if the sequence is
    // stopped while the view is open.
    self->manager_->DeactivateFeature();
    Fibers::Coroutine ended = self->manager_->Provider().ShowEventEndedView();
    co_yield std::move(ended);
    self->End();
}

void OneLifeChallengeMapFlow::AfterScreenLost() {
    // The fiber's coroutine holds a raw pointer to this flow, so it is stopped before the base
    // class handles the loss of the screen.
    timeCheckFiber_.Terminate();
    EventMapFlow::AfterScreenLost();
}

void OneLifeChallengeMapFlow::OnApplicationWillEnterForeground() {
    // The time can run out while the application is in the background. The fiber check keeps a
    // second return to the foreground from starting the sequence again while the first still runs.
    if (timeCheckFiber_.IsTerminated() && HasTimedOut()) timeCheckFiber_.Start(TimeOutSequence(this));
}

ControllerFactory::ControllerFactory(std::weak_ptr<OneLifeChallengeManager> manager, std::weak_ptr<lp::IPlayFlowFactory> playFlowFactory,
                                     std::weak_ptr<VantrelModules::SagaCore::IMapFacade> mapFacade, screens::IFullScreenManager& fullScreenManager,
                                     screens::IFlowStack& flowStack, std::shared_ptr<IOneLifeChallengeMapOverlay> overlay)
    : manager_(std::move(manager)),
      playFlowFactory_(std::move(playFlowFactory)),
      mapFacade_(std::move(mapFacade)),
      fullScreenManager_(fullScreenManager),
      flowStack_(flowStack),
      overlay_(std::move(overlay)) {}

// The locked pointers move into the new flow, which then owns these services for as long as it
// lives.
std::shared_ptr<OneLifeChallengeMapFlow> ControllerFactory::CreateMapFlow() const {
    auto manager = manager_.lock();
    auto factory = playFlowFactory_.lock();
    auto facade = mapFacade_.lock();
    // The overlay is required too, because the map flow dereferences it without a check.
    if (!manager || !factory || !facade || !overlay_) return nullptr;
    return std::make_shared<OneLifeChallengeMapFlow>(std::move(manager), std::move(factory), std::move(facade), fullScreenManager_, flowStack_, overlay_);
}

std::shared_ptr<OneLifeChallengeSystem> OneLifeChallengeSystemBuilder::Build(const std::shared_ptr<OneLifeChallengeManager>& manager,
                                                                             const std::shared_ptr<VantrelModules::SagaCore::IMapFacade>& mapFacade,
                                                                             const std::shared_ptr<lp::IPlayFlowFactory>& playFlowFactory,
                                                                             screens::IFullScreenManager& fullScreenManager,
                                                                             screens::IFlowStack& flowStack,
                                                                             std::shared_ptr<IOneLifeChallengeMapOverlay> overlay) {
    // The shared pointers become weak ones here, so the system does not keep the manager, the
    // factory or the map facade alive. The overlay is the exception: it is owned.
    return std::make_shared<OneLifeChallengeSystem>(manager, ControllerFactory(manager, playFlowFactory, mapFacade, fullScreenManager, flowStack, std::move(overlay)));
}

}  // namespace Shared::OneLifeChallenge
