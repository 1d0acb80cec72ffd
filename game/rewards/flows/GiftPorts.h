// The gifts that lower libraries ask for, presented through the run's reward flows manager: the
// booster-unlocked popup's present and the main road's gate gifts. They sit here, not in the
// boot, because the boosters' module takes the popup's port when it is built.
#pragma once

#include "game/flow/start/BoosterUnlockedPopup.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/rewards/flows/SagaRewardFlowsManager.h"

#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::Rewards {

class ManagerGifts final : public PuzzleCore::LevelPlaying::ISagaRewardFlows, public SagaCore::IGiftPresenter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Rewards.ManagerGifts";

    // std::invalid_argument without the manager.
    explicit ManagerGifts(std::shared_ptr<SagaRewardFlowsManager> manager);

    Fibers::Coroutine GivePresent(std::vector<PuzzleCore::LevelPlaying::GiftItem> rewards, std::string title, std::string customText,
                                  bool tapToOpen, PuzzleCore::LevelPlaying::GiftRewardTier rewardTier, std::string analyticsTag) override;
    // The tier by its name ("Bronze", "GOLD", ...); DEFAULT for any other.
    Fibers::Coroutine GivePresent(std::vector<game::ItemAmount> items, std::string title, std::string text, bool tapToOpen,
                                  std::string giftTier, std::string analyticsTag) override;

    static GiftRewardTier TierNamed(const std::string& name);

private:
    std::shared_ptr<SagaRewardFlowsManager> manager;
};

}  // namespace VantrelModules::Rewards
