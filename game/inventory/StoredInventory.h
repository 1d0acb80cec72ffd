// Stand-in until the inventory manager is built (the inventory, rewards and boosters: subsystem 13).
// The player's amounts kept in the user settings' inventory object ("in", its item table "it"), so
// that what a run gives or spends is there on the next run; no metadata, no reserves.
#pragma once

#include "engine/scene/Event.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/sync/settings/IUserSettings.h"

#include <memory>
#include <string_view>

namespace VantrelModules::Inventory {

class InventoryPersistableState;

class StoredInventory final : public economy::IInventoryManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.StoredInventory";

    // std::invalid_argument without a store.
    explicit StoredInventory(std::shared_ptr<Vantrel::IUserSettings> userSettings);

    // 0 for an item never held, and for every item while the store holds no inventory object.
    int GetAmount(const economy::InventoryItem& item) const override;
    engine::EventView<const economy::ItemChangeInfo*> InventoryChanged() override { return changed_; }
    engine::EventView<const economy::InventoryItem&> InventoryReserveChanged() override { return reserveChanged_; }
    std::shared_ptr<const economy::InventoryItemMetaData> GetMetaData(const economy::InventoryItem&) const override { return nullptr; }

    // Changes the amount (never below 0), saves the local settings and raises InventoryChanged with
    // the change made. std::logic_error when the store holds no inventory object: nothing is given
    // that would not be kept.
    void Add(const economy::InventoryItem& item, int amount);
    void SetAmount(const economy::InventoryItem& item, int amount);

private:
    // The store's current object: a synchronisation may have replaced the one read before.
    std::shared_ptr<InventoryPersistableState> State() const;

    std::shared_ptr<Vantrel::IUserSettings> userSettings_;
    engine::Event<const economy::ItemChangeInfo*> changed_;
    engine::Event<const economy::InventoryItem&> reserveChanged_;
};

}  // namespace VantrelModules::Inventory
