// The game's hand-out of reached presents: each one claimed, taken off the map and given as a gift
// whose tier follows its look; the run ends with the last present of the list.
#pragma once

#include <memory>

#include "game/mapevents/levelrush/popups/LevelRushPopupPorts.h"

namespace VantrelModules::SagaCore {
class IGiftPresenter;
}

namespace VantrelModules::PuzzleGames::LevelRush {

class LevelRushRewardFlow final : public IRewardFlow, public std::enable_shared_from_this<LevelRushRewardFlow> {
public:
    static constexpr const char* kAnalyticsTag = "LevelRushReward";

    // std::invalid_argument naming the first missing service.
    LevelRushRewardFlow(std::shared_ptr<SagaCore::IGiftPresenter> gifts, std::shared_ptr<ILevelRushViewHelper> viewHelper);

    // One run at a time: a run asked for while another still hands out presents ends at once, so
    // a second tap on a present never claims twice.
    Fibers::Coroutine Run(std::shared_ptr<ILevelRushActivation> activation, std::shared_ptr<ILevelRushProgression> progression,
                          std::shared_ptr<IMainMapPlugin> mainMapPlugin, std::shared_ptr<ILevelRushViews> views) override;
    bool IsRunning() const { return running_; }

    // "GOLD", "SILVER", or "BRONZE" for any other skin.
    static std::string TierForSkin(const std::string& skinName);

private:
    static Fibers::Coroutine Routine(std::shared_ptr<LevelRushRewardFlow> self, std::shared_ptr<ILevelRushActivation> activation,
                                     std::shared_ptr<ILevelRushProgression> progression, std::shared_ptr<IMainMapPlugin> mainMapPlugin);

    std::shared_ptr<SagaCore::IGiftPresenter> gifts_;
    std::shared_ptr<ILevelRushViewHelper> viewHelper_;
    bool running_ = false;
};

}  // namespace VantrelModules::PuzzleGames::LevelRush
