// The game's look of the hunt's information and reward views: a reward grid of the chest's
// content, one column per item; on the reward view the chest rumbles until the claim opens it, and
// the grid then carries the items to the player's counters.
#pragma once

#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/game/ItemAmount.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/mapevents/treasurehunt/views/TreasureHuntViews.h"

namespace effects {
class SkeletonAnimation;
}
namespace rewards {
class SagaRewardGrid;
}

namespace VantrelModules::PuzzleGames::TreasureHunt {

// Parts left unset, found by name under the view: "RewardGrid" (with its "ItemArea").
class TreasureHuntRewardInfoViewExtension final : public engine::Behaviour, public IRewardInfoExtension {
public:
    static constexpr std::string_view ClassName = "TreasureHuntRewardInfoViewExtension";
    void InitializeRewardVisuals(const std::vector<game::ItemAmount>& rewards) override;

    engine::Ref<rewards::SagaRewardGrid> rewardGrid;
};

// Parts left unset, found by name under the view: "Chest" (a skeleton with "rumble", "open" and
// "open cycle") and "RewardGrid" (with its "ItemArea").
class TreasureHuntRewardViewExtension final : public engine::Behaviour, public IRewardViewExtension {
public:
    static constexpr std::string_view ClassName = "TreasureHuntRewardViewExtension";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // The chest's sound and rumble; the grid filled and hidden.
    void Initialize(const std::vector<game::ItemAmount>& rewards) override;
    // The chest opens; after the delay the grid shows and carries the items over a dimmed background.
    Fibers::Coroutine AnimateClaim() override;

    engine::Ref<effects::SkeletonAnimation> presentSpine;
    engine::Ref<rewards::SagaRewardGrid> rewardGrid;
    float chestOpenAnimationDelay = 0.5f;
};

void RegisterTreasureHuntViewExtensions(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
