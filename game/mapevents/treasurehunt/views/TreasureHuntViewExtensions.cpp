/*
 * Prepares the hunt's two reward views and stages the chest on the second. Both extensions look up
 * the parts their template left unset, then hand the items to a shared fill step. The reward view
 * also hides the filled grid, so Initialize has to run before AnimateClaim, which passes that same
 * chest and grid to the opening.
 */
#include "game/mapevents/treasurehunt/views/TreasureHuntViewExtensions.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/audio/client/GameSounds.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/SpineExtensions.h"
#include "game/screens/rewards/ChestReveal.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UILayout.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

namespace parts = widgets::template_parts;

namespace {

// Goes from the outside in: the item area is looked up only once there is a grid, and one the grid
// already has is kept.
void FindGrid(const engine::Component& view, engine::Ref<rewards::SagaRewardGrid>& grid) {
    parts::FillIn(grid, parts::ChildComponent<rewards::SagaRewardGrid>(view, "RewardGrid"));
    if (grid && !grid->itemArea) grid->itemArea = parts::ChildComponent<OmbrelUI::UIGridLayout>(view, "RewardGrid/ItemArea");
}

// A view shown again starts from an empty grid, not after the last showing's cells.
void Fill(rewards::SagaRewardGrid* grid, const std::vector<game::ItemAmount>& rewards) {
    // Without an item area the grid is left as it was, not even cleared.
    if (!grid || !grid->itemArea) return;
    grid->Clear();
    grid->Initialize(rewards, true);
}

void PlayChestOpenSound() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    // Without a current engine there is no data path to load the sound database from, so the chest
    // stays silent.
    if (!engine) return;
    // Read when played: the sound database is a data file of the run.
    const auto database = board::LoadTuningAsset<board::SoundDatabase>(engine->application().dataPath);
    audio::DefinitionSounds().Play(database.asset.rewardChestOpen);
}

}  // namespace

void TreasureHuntRewardInfoViewExtension::InitializeRewardVisuals(const std::vector<game::ItemAmount>& rewards) {
    FindGrid(*this, rewardGrid);
    Fill(rewardGrid.Get(), rewards);
}

void TreasureHuntRewardViewExtension::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "chestOpenAnimationDelay", &TreasureHuntRewardViewExtension::chestOpenAnimationDelay);
}

void TreasureHuntRewardViewExtension::Initialize(const std::vector<game::ItemAmount>& rewards) {
    parts::FillIn(presentSpine, parts::ChildComponent<effects::SkeletonAnimation>(*this, "Chest"));
    FindGrid(*this, rewardGrid);
    PlayChestOpenSound();
    if (effects::SkeletonAnimation* chest = presentSpine.Get()) effects::SpineExtensions::PlayAnimation(*chest, 0, "rumble", true, false);
    Fill(rewardGrid.Get(), rewards);
    // Hidden only after the fill, so the cells already exist when AnimateClaim reveals the grid.
    if (rewards::SagaRewardGrid* grid = rewardGrid.Get()) grid->gameObject()->SetActive(false);
}

Fibers::Coroutine TreasureHuntRewardViewExtension::AnimateClaim() {
    // Relies on the references Initialize found. The delay is 0.5 unless the registered field was
    // given another value.
    return rewards::OpenChestAndRevealGrid(presentSpine, rewardGrid, chestOpenAnimationDelay);
}

void RegisterTreasureHuntViewExtensions(engine::ComponentRegistry& registry) {
    registry.Describe<TreasureHuntRewardInfoViewExtension>();
    registry.Describe<TreasureHuntRewardViewExtension>();
}

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
