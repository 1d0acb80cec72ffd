/*
 * Gates ads by the player's farthest unlocked level, has an interstitial loaded at each level
 * start and shows one on demand. Loading and showing meet in the presenter: the requester asks it
 * for an ad from a hook on every new play flow, and the controller runs its show coroutine on a
 * fiber of its own.
 */
#include "game/ads/AdsForSagaGame.h"

#include "game/flow/api/ICorePlayFlow.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "services/ads/AdConfiguration.h"

namespace VantrelModules::PuzzleGame::Ad::Requirements {

bool RewardedVideoLevelRequirement::MeetsRequirement(const Ads::Analytics::AdGroupContext& context) {
    const auto entry = configuration->GetRewardedVideoPlacementConfig(context);
    // Counts from 1: a LevelRequired of 10 is met once level 10 is unlocked.
    return entry && mainProgression->GetFarthestUnlockedLevelHumanNumber() >= entry->LevelRequired;
}

bool InterstitialLevelRequirement::RequirementIsMet(const Ads::InterstitialProviderManagerData&) {
    const auto rules = configuration->ActiveInterstitialConfiguration();
    // Counts from 0: a required value of 10 is met only at the eleventh level.
    return rules && mainProgression->GetFarthestUnlockedLevelIndex() >= rules->LevelRequiredForInterstitials;
}

}  // namespace VantrelModules::PuzzleGame::Ad::Requirements

namespace VantrelModules::SagaGame::AdsForSagaGame {

void InterstitialController::TryShowInterstitial() {
    if (CanShowInterstitial()) ShowInterstitial();
}

bool InterstitialController::CanShowInterstitial() {
    // Asking changes state: the first call is refused and spends the flag, so a second call can
    // already answer true.
    if (!hasAvoidedFirstTime) {
        hasAvoidedFirstTime = true;
        return false;
    }
    return executionFiber.IsTerminated() && availability->AreInterstitialsEnabled();
}

void InterstitialController::ShowInterstitial() {
    // The presenter lives for the run and outlives the fiber's coroutine.
    executionFiber.Start(presenter->ShowInterstitial());
}

InterstitialRequester::InterstitialRequester(std::shared_ptr<Ads::IInterstitialPresenter> presenter,
                                             PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents)
    : presenter(std::move(presenter)) {
    created = playFlowEvents.PlayFlowCreated().Subscribe([this](const std::shared_ptr<PuzzleCore::LevelPlaying::ICorePlayFlow>& flow) {
        if (!flow) return;
        // The flow keeps the hook and may outlive this requester, so the token is checked before
        // this is touched.
        const std::weak_ptr<int> alive = lifeline;
        (void)flow->LevelStartedHook().Register([this, alive](PuzzleCore::LevelPlaying::AttemptPtr) {
            if (!alive.expired()) this->presenter->RequestInterstitial();
            return Fibers::Coroutine();
        });
    });
}

}  // namespace VantrelModules::SagaGame::AdsForSagaGame
