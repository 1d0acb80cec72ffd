// The game's look of the information and reward views: the present's skeleton in the skin of its
// place in the list, and a reward grid of its items, one column each; the claim carries the items
// from the grid to the player's counters.
#pragma once

#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/mapevents/levelrush/popups/views/LevelRushViews.h"

namespace effects {
class SkeletonAnimation;
}
namespace rewards {
class SagaRewardGrid;
}

namespace VantrelModules::PuzzleGames::LevelRush {

// Parts left unset, found by name under the view: "Present" and "RewardGrid" (with its "ItemArea").
// The skin comes from the ILevelRushViewHelper in the manager repository; without one the
// skeleton keeps its skin.
class LevelRushPresentInfoViewExtension final : public engine::Behaviour, public ILevelRushPresentInfoViewExtension {
public:
    static constexpr std::string_view ClassName = "LevelRushPresentInfoViewExtension";
    void Initialize(LevelRushPresentInfoView& view) override;

    engine::Ref<rewards::SagaRewardGrid> grid;
    engine::Ref<effects::SkeletonAnimation> skeletonAnimation;
};

class LevelRushRewardViewExtension final : public engine::Behaviour, public ILevelRushRewardViewExtension {
public:
    static constexpr std::string_view ClassName = "LevelRushRewardViewExtension";
    void Initialize(LevelRushRewardView& view) override;
    Fibers::Coroutine AnimateClaim(Reward reward) override;

    engine::Ref<effects::SkeletonAnimation> presentSpine;
    engine::Ref<rewards::SagaRewardGrid> rewardGrid;
};

// "Regular", "Silver" or "Gold" for the present at `rewardIndex`; "Regular" without a helper.
std::string SkinForReward(int rewardIndex);

void RegisterLevelRushViewExtensions(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGames::LevelRush
