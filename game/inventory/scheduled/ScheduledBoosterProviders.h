// The game's side of the scheduled boosters: which levels are tutorials, and the coins on the
// inventory with their reservation.
#pragma once

#include <memory>

#include "game/inventory/scheduled/ScheduledBoosters.h"

namespace VantrelModules::Inventory {
class InventoryManager;
}

namespace VantrelModules::ScheduledBoosters {

// A missing asset, or one that is no level asset, counts as a tutorial: nothing is offered before it.
class ScheduledBoosterProvider final : public IScheduledBoosterProvider {
public:
    bool IsTutorialLevel(const levels::LevelCollectionEntry* levelAsset) const override;
};

// "Coin" on the inventory manager: available is stored less reserved; a consumption uses up the
// reservation first.
class ScheduledBoosterInventoryProvider final : public IScheduledBoosterInventoryProvider {
public:
    // std::invalid_argument without the inventory.
    explicit ScheduledBoosterInventoryProvider(std::shared_ptr<Inventory::InventoryManager> inventory);
    int GetCoins() const override;
    void ConsumeCoins(int amount, const std::string& analyticsTag) override;
    void ReserveCoins(int price) override;
    void UnreserveCoins(int price) override;

private:
    std::shared_ptr<Inventory::InventoryManager> inventory_;
};

}  // namespace VantrelModules::ScheduledBoosters
