// The hand-out of reached presents: each one claimed and taken off the map, then given; the run
// ends with the last present of the list. The game gives each as a gift whose tier follows its
// look; the module's default adds the items itself and shows the reward view.
#pragma once

#include <memory>

#include "game/mapevents/levelrush/popups/LevelRushPopupPorts.h"

namespace VantrelModules::SagaCore {
class IGiftPresenter;
}

namespace VantrelModules::PuzzleGames::LevelRush {

// One run at a time: a run asked for while another still hands out presents ends at once, so a
// second tap on a present never claims twice.
class RewardHandOut : public IRewardFlow, public std::enable_shared_from_this<RewardHandOut> {
public:
    static constexpr const char* kAnalyticsTag = "LevelRushReward";

    Fibers::Coroutine Run(std::shared_ptr<ILevelRushActivation> activation, std::shared_ptr<ILevelRushProgression> progression,
                          std::shared_ptr<IMainMapPlugin> mainMapPlugin, std::shared_ptr<ILevelRushViews> views) final;
    bool IsRunning() const { return running_; }

protected:
    // Gives the claimed present; the routine ends when the player has seen it.
    virtual Fibers::Coroutine Give(Reward reward, int rewardIndex, std::shared_ptr<ILevelRushProgression> progression,
                                   std::shared_ptr<ILevelRushViews> views) = 0;

private:
    static Fibers::Coroutine Routine(std::shared_ptr<RewardHandOut> self, std::shared_ptr<ILevelRushActivation> activation,
                                     std::shared_ptr<ILevelRushProgression> progression, std::shared_ptr<IMainMapPlugin> mainMapPlugin,
                                     std::shared_ptr<ILevelRushViews> views);
    bool running_ = false;
};

class LevelRushRewardFlow final : public RewardHandOut {
public:
    // std::invalid_argument naming the first missing service.
    LevelRushRewardFlow(std::shared_ptr<SagaCore::IGiftPresenter> gifts, std::shared_ptr<ILevelRushViewHelper> viewHelper);

    // "GOLD", "SILVER", or "BRONZE" for any other skin.
    static std::string TierForSkin(const std::string& skinName);

private:
    Fibers::Coroutine Give(Reward reward, int rewardIndex, std::shared_ptr<ILevelRushProgression> progression,
                           std::shared_ptr<ILevelRushViews> views) override;

    std::shared_ptr<SagaCore::IGiftPresenter> gifts_;
    std::shared_ptr<ILevelRushViewHelper> viewHelper_;
};

// Adds the items to the inventory under "LevelRushReward" and shows the reward view.
class LevelRushDefaultRewardFlow final : public RewardHandOut {
private:
    Fibers::Coroutine Give(Reward reward, int rewardIndex, std::shared_ptr<ILevelRushProgression> progression,
                           std::shared_ptr<ILevelRushViews> views) override;
};

}  // namespace VantrelModules::PuzzleGames::LevelRush
