// Where the event's reward side comes together: the rewards object over the active instance and
// a new reward controller with the composed inventory, reward flow and slide reward view. Each call
// makes a new object that reads the active instance on every use, so none of them goes stale.
#pragma once

#include <memory>
#include <string_view>

#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardController.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

struct SlidesAndLaddersRewardsParts {
    std::weak_ptr<ISlidesAndLaddersHandler> handler;  // the feature manager keeps it
    std::shared_ptr<ISlidesAndLaddersLevelDatabase> levelDatabase;
    std::shared_ptr<IDataProvider<SlidesAndLaddersConfig>> config;
    std::shared_ptr<MapEvents::IEventInventory> inventory;
    std::shared_ptr<IRewardFlow> rewardFlow;
    std::shared_ptr<ISlideRewardPresenter> slideRewards;  // optional
};

class SlidesAndLaddersRewardsFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersRewardsFactory";

    // std::invalid_argument naming the first missing part.
    explicit SlidesAndLaddersRewardsFactory(SlidesAndLaddersRewardsParts parts);

    std::shared_ptr<ISlidesAndLaddersRewards> GetRewards();
    std::unique_ptr<SlidesAndLaddersRewardController> CreateRewardController();
    const std::shared_ptr<MapEvents::IEventInventory>& Inventory() const { return parts_.inventory; }
    const std::shared_ptr<IRewardFlow>& RewardFlow() const { return parts_.rewardFlow; }

private:
    SlidesAndLaddersRewardsParts parts_;
};

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
