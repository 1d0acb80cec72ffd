/*
 * Builds a booster system whose saga and suggestion parts are inert, while the start-view part
 * answers from the inventory. Build creates the three parts anew and hands them out through
 * interface pointers in one system object. Only the start-view part holds state, a shared
 * inventory that it queries on every call, so amounts are never cached here.
 */
#include "game/inventory/BoostersForSagaSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/inventory/core/InventoryMetaData.h"
#include "game/powers/boosters/BoosterItems.h"

#include <stdexcept>

namespace VantrelModules::Inventory {

namespace LevelPlaying = PuzzleCore::LevelPlaying;

// An item counts as a booster when the booster item table knows it; the inventory is not
// consulted.
bool NoBoosterUnlocks::IsInventoryItemABooster(const board::InventoryItem& item) const { return powers::FindBoosterItem(item) != nullptr; }

HeldStartBoosters::HeldStartBoosters(std::shared_ptr<economy::IInventoryManager> inventory) : inventory_(std::move(inventory)) {
    if (!inventory_) throw std::invalid_argument("HeldStartBoosters needs the inventory");
}

int HeldStartBoosters::GetNumberOfBoosters(const std::string& id) const { return inventory_->GetAmount(id); }

std::optional<LevelPlaying::StartBoosterMetaData> HeldStartBoosters::GetBoosterMetaData(const std::string& id) const {
    // Tested before the metadata, so the fallback below is never made up for an item that is no
    // booster.
    if (!powers::FindBoosterItem(id)) return std::nullopt;
    // Missing metadata and metadata of another type both cast to null and take the fallback: an id
    // "X" then gets unlock index 0, shop item "ShopX" and icon "XIcon".
    if (const auto meta = std::dynamic_pointer_cast<const BoosterMetaData>(inventory_->GetMetaData(id)))
        return LevelPlaying::StartBoosterMetaData{id, meta->unlockAtLevelIndex, meta->preGameShopItemIdentifier, meta->iconSpriteName};
    // A booster without its asset: unlocked from the first level, sold under its own name.
    return LevelPlaying::StartBoosterMetaData{id, 0, "Shop" + id, id + "Icon"};
}

namespace {
// Overrides nothing, so its behaviour is whatever the interface's own defaults do.
class IdleSuggester final : public LevelPlaying::IBoosterSuggester {};
}  // namespace

std::shared_ptr<LevelPlaying::IBoosterSuggester> NoBoosterSuggestions::Create(
    std::shared_ptr<LevelPlaying::IPlayFlowEvents>, std::shared_ptr<LevelPlaying::IPreGameBoosters>,
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<LevelPlaying::BoosterConfig>>) {
    return std::make_shared<IdleSuggester>();
}

std::shared_ptr<VantrelModules::Foundation::ISystem> BoostersForSagaSystemBuilder::Build() {
    auto system = std::make_shared<BoostersForSagaSystem>();
    system->boostersForSaga = std::make_shared<NoBoosterUnlocks>();
    system->boosterSuggesterFactory = std::make_shared<NoBoosterSuggestions>();
    // A null inventory passes the builder's constructor and is refused here, so the exception
    // comes out of Build.
    system->startViewBoosters = std::make_shared<HeldStartBoosters>(inventory_);
    return system;
}

void BoostersForSagaSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<NoBoosterUnlocks>().Implements<board::IBoostersForSaga>();
    registry.Class<NoBoosterSuggestions>().Implements<LevelPlaying::IBoosterSuggesterFactory>();
    registry.Class<HeldStartBoosters>().Implements<LevelPlaying::IStartViewBoosters>();
    registry.Class<BoostersForSagaSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("boostersForSaga", &BoostersForSagaSystem::boostersForSaga)
        .Field("boosterSuggesterFactory", &BoostersForSagaSystem::boosterSuggesterFactory)
        .Field("startViewBoosters", &BoostersForSagaSystem::startViewBoosters);
    VantrelModules::Foundation::RegisterSystemBuilder<BoostersForSagaSystemBuilder>(registry).Constructor<std::shared_ptr<economy::IInventoryManager>>();
}

}  // namespace VantrelModules::Inventory
