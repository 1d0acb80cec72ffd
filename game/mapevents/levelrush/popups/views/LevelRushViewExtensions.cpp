/*
 * Connects the level rush's present views with their animated present and reward grid. Both
 * Initialize methods do the same two steps: FindParts looks the children up by name, then Dress
 * sets the skin and fills the grid. Parts that are not found are left out instead of failing.
 */
#include "game/mapevents/levelrush/popups/views/LevelRushViewExtensions.h"

#include <vector>

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UILayout.h"

namespace VantrelModules::PuzzleGames::LevelRush {

namespace parts = widgets::template_parts;

namespace {

void FindParts(const engine::Component& view, engine::Ref<effects::SkeletonAnimation>& spine, engine::Ref<rewards::SagaRewardGrid>& grid) {
    parts::FillIn(spine, parts::ChildComponent<effects::SkeletonAnimation>(view, "Present"));
    parts::FillIn(grid, parts::ChildComponent<rewards::SagaRewardGrid>(view, "RewardGrid"));
    // The item area is looked up only when the grid has none yet, so an assigned one is kept.
    if (grid && !grid->itemArea) grid->itemArea = parts::ChildComponent<OmbrelUI::UIGridLayout>(view, "RewardGrid/ItemArea");
}

void Dress(const Reward& reward, int rewardIndex, effects::SkeletonAnimation* spine, rewards::SagaRewardGrid* grid) {
    // The skin is set before the grid is checked, so a view without a grid still shows the right
    // present.
    if (spine && spine->skeleton()) spine->skeleton()->SetSkin(SkinForReward(rewardIndex));
    if (!grid || !grid->itemArea) return;
    // Cleared first, so that entries from an earlier use do not stay beside the new ones.
    grid->Clear();
    std::vector<economy::ItemAmount> items;
    for (const ItemAmount& item : reward.Items) items.push_back({item.ItemId, item.Amount});
    grid->Initialize(items, true);
}

Fibers::Coroutine Nothing() { co_return; }

}  // namespace

std::string SkinForReward(int rewardIndex) {
    const auto helper = Foundation::ManagerRepository::TryGet<ILevelRushViewHelper>();
    // Without a registered helper each present looks "Regular".
    return helper ? helper->GetSkinNameForReward(rewardIndex) : std::string("Regular");
}

void LevelRushPresentInfoViewExtension::Initialize(LevelRushPresentInfoView& view) {
    FindParts(view, skeletonAnimation, grid);
    Dress(view.reward, view.RewardIndex, skeletonAnimation.Get(), grid.Get());
}

void LevelRushRewardViewExtension::Initialize(LevelRushRewardView& view) {
    FindParts(view, presentSpine, rewardGrid);
    Dress(view.reward, view.RewardIndex, presentSpine.Get(), rewardGrid.Get());
}

// Returns an empty routine when there is no grid, so the caller can wait on the result either way.
Fibers::Coroutine LevelRushRewardViewExtension::AnimateClaim(Reward) { return rewardGrid ? rewardGrid->Animate(true, true) : Nothing(); }

void RegisterLevelRushViewExtensions(engine::ComponentRegistry& registry) {
    registry.Describe<LevelRushPresentInfoViewExtension>();
    registry.Describe<LevelRushRewardViewExtension>();
}

}  // namespace VantrelModules::PuzzleGames::LevelRush
