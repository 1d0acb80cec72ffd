#include "game/mapevents/levelrush/popups/LevelRushRewardFlow.h"

#include <stdexcept>

#include "game/map/core/LevelVictoryPorts.h"
#include "services/localisation/L.h"

namespace VantrelModules::PuzzleGames::LevelRush {

LevelRushRewardFlow::LevelRushRewardFlow(std::shared_ptr<SagaCore::IGiftPresenter> gifts, std::shared_ptr<ILevelRushViewHelper> viewHelper)
    : gifts_(std::move(gifts)), viewHelper_(std::move(viewHelper)) {
    if (!gifts_) throw std::invalid_argument("gifts");
    if (!viewHelper_) throw std::invalid_argument("viewHelper");
}

std::string LevelRushRewardFlow::TierForSkin(const std::string& skinName) {
    if (skinName == "Gold") return "GOLD";
    if (skinName == "Silver") return "SILVER";
    return "BRONZE";
}

Fibers::Coroutine LevelRushRewardFlow::Run(std::shared_ptr<ILevelRushActivation> activation, std::shared_ptr<ILevelRushProgression> progression,
                                           std::shared_ptr<IMainMapPlugin> mainMapPlugin, std::shared_ptr<ILevelRushViews>) {
    return Routine(shared_from_this(), std::move(activation), std::move(progression), std::move(mainMapPlugin));
}

Fibers::Coroutine LevelRushRewardFlow::Routine(std::shared_ptr<LevelRushRewardFlow> self, std::shared_ptr<ILevelRushActivation> activation,
                                               std::shared_ptr<ILevelRushProgression> progression, std::shared_ptr<IMainMapPlugin> mainMapPlugin) {
    if (self->running_ || !activation || !progression) co_return;
    self->running_ = true;
    Fibers::OnExitHandler release = [self] { self->running_ = false; };
    co_yield Fibers::Fiber::OnExit(std::move(release));
    while (true) {
        // Claiming is the progression's: it refuses a present that is not reached.
        std::optional<Reward> reward = progression->ClaimNextUnclaimedReward();
        if (!reward) co_return;
        if (mainMapPlugin) mainMapPlugin->RebuildPresents();
        const int rewardIndex = progression->LatestRewardClaimed();
        const std::string tier = TierForSkin(self->viewHelper_->GetSkinNameForReward(rewardIndex));
        auto gift = self->gifts_->GivePresent(reward->Items, Localization::L::Get("Level Rush!"), Localization::L::Get("Look how far mew have come!"),
                                              false, tier, kAnalyticsTag);
        co_yield std::move(gift);
        if (rewardIndex >= progression->RewardCount() - 1) {
            activation->DeactivateLevelRush();
            co_return;
        }
        if (!progression->HasUnclaimedRewards()) co_return;
    }
}

}  // namespace VantrelModules::PuzzleGames::LevelRush
