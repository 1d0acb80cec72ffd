/*
 * Answers the boosters' questions about levels and coins by passing them on to the level asset and
 * the inventory manager, keeping no balance or reservation of its own.
 */
#include "game/inventory/scheduled/ScheduledBoosterProviders.h"

#include <stdexcept>

#include "game/inventory/core/InventoryManager.h"
#include "game/levels/assets/LevelAsset.h"

namespace VantrelModules::ScheduledBoosters {

bool ScheduledBoosterProvider::IsTutorialLevel(const levels::LevelCollectionEntry* levelAsset) const {
    // dynamic_cast turns a null pointer into null, so a missing asset and one of another kind both
    // end in the same test.
    const auto* level = dynamic_cast<const levels::LevelAsset*>(levelAsset);
    return !level || level->IsTutorial();
}

ScheduledBoosterInventoryProvider::ScheduledBoosterInventoryProvider(std::shared_ptr<Inventory::InventoryManager> inventory)
    : inventory_(std::move(inventory)) {
    // Checked once here, since the coin methods below use the pointer without a test.
    if (!inventory_) throw std::invalid_argument("The scheduled boosters' coins need the inventory manager");
}

int ScheduledBoosterInventoryProvider::GetCoins() const { return inventory_->Coins(); }
void ScheduledBoosterInventoryProvider::ConsumeCoins(int amount, const std::string& analyticsTag) { inventory_->ConsumeCoins(amount, analyticsTag); }
void ScheduledBoosterInventoryProvider::ReserveCoins(int price) { inventory_->Reserve(economy::InventoryItem::Coin, price); }
void ScheduledBoosterInventoryProvider::UnreserveCoins(int price) { inventory_->Unreserve(economy::InventoryItem::Coin, price); }

}  // namespace VantrelModules::ScheduledBoosters
