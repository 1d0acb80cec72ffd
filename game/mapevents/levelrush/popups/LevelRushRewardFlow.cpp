/*
 * Runs the loop that claims one present, rebuilds the map, gives the present and goes on while
 * another is reached. RewardHandOut owns this loop and its guard against overlapping runs, and the
 * derived flows only supply Give. A present is claimed before it is given, and the loop waits for
 * Give to end before it claims the next.
 */
#include "game/mapevents/levelrush/popups/LevelRushRewardFlow.h"

#include <stdexcept>

#include "game/map/core/LevelVictoryPorts.h"
#include "services/localisation/L.h"

namespace VantrelModules::PuzzleGames::LevelRush {

namespace {
// A coroutine that ends at once, for when there is no view to wait for.
Fibers::Coroutine Nothing() { co_return; }
}  // namespace

Fibers::Coroutine RewardHandOut::Run(std::shared_ptr<ILevelRushActivation> activation, std::shared_ptr<ILevelRushProgression> progression,
                                     std::shared_ptr<IMainMapPlugin> mainMapPlugin, std::shared_ptr<ILevelRushViews> views) {
    // Passing shared_from_this keeps the flow alive while the routine is suspended; it requires
    // that the flow is owned by a shared_ptr.
    return Routine(shared_from_this(), std::move(activation), std::move(progression), std::move(mainMapPlugin), std::move(views));
}

Fibers::Coroutine RewardHandOut::Routine(std::shared_ptr<RewardHandOut> self, std::shared_ptr<ILevelRushActivation> activation,
                                         std::shared_ptr<ILevelRushProgression> progression, std::shared_ptr<IMainMapPlugin> mainMapPlugin,
                                         std::shared_ptr<ILevelRushViews> views) {
    if (self->running_ || !activation || !progression) co_return;
    self->running_ = true;
    // The flag is released by an exit handler of the fiber, so the several co_return paths below
    // need not reset it.
    Fibers::OnExitHandler release = [self] { self->running_ = false; };
    co_yield Fibers::Fiber::OnExit(std::move(release));
    while (true) {
        // Claiming is the progression's: it refuses a present that is not reached.
        std::optional<Reward> reward = progression->ClaimNextUnclaimedReward();
        if (!reward) co_return;
        if (mainMapPlugin) mainMapPlugin->RebuildPresents();
        // Read right after the claim, so it is the index of the present just claimed; searching by
        // content could find an earlier equal one.
        const int rewardIndex = progression->LatestRewardClaimed();
        auto given = self->Give(*reward, rewardIndex, progression, views);
        co_yield std::move(given);
        // With four presents, index 3 is the last one and ends the run; index 2 goes on to the
        // check below.
        if (rewardIndex >= progression->RewardCount() - 1) {
            activation->DeactivateLevelRush();
            co_return;
        }
        if (!progression->HasUnclaimedRewards()) co_return;
    }
}

LevelRushRewardFlow::LevelRushRewardFlow(std::shared_ptr<SagaCore::IGiftPresenter> gifts, std::shared_ptr<ILevelRushViewHelper> viewHelper)
    : gifts_(std::move(gifts)), viewHelper_(std::move(viewHelper)) {
    if (!gifts_) throw std::invalid_argument("gifts");
    if (!viewHelper_) throw std::invalid_argument("viewHelper");
}

std::string LevelRushRewardFlow::TierForSkin(const std::string& skinName) {
    if (skinName == "Gold") return "GOLD";
    if (skinName == "Silver") return "SILVER";
    // "Regular" ends up here, as does any unknown name.
    return "BRONZE";
}

Fibers::Coroutine LevelRushRewardFlow::Give(Reward reward, int rewardIndex, std::shared_ptr<ILevelRushProgression>, std::shared_ptr<ILevelRushViews>) {
    const std::string tier = TierForSkin(viewHelper_->GetSkinNameForReward(rewardIndex));
    return gifts_->GivePresent(reward.Items, Localization::L::Get("Level Rush!"), Localization::L::Get("Look how far mew have come!"), false, tier,
                               kAnalyticsTag);
}

Fibers::Coroutine LevelRushDefaultRewardFlow::Give(Reward reward, int rewardIndex, std::shared_ptr<ILevelRushProgression> progression,
                                                   std::shared_ptr<ILevelRushViews> views) {
    // The items are added before the view opens, so they are granted even without views.
    progression->AddRewardToInventory(reward);
    if (!views) return Nothing();
    return views->ShowRewardView(std::move(reward), rewardIndex);
}

}  // namespace VantrelModules::PuzzleGames::LevelRush
