/*
 * Reads and writes item counts directly in the user settings' inventory object, which is looked up
 * on every call. Reading without that object gives 0, while writing throws. Add and SetAmount
 * share one path that clamps, saves and then notifies.
 */
#include "game/inventory/StoredInventory.h"

#include "game/inventory/InventoryPersistableState.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::Inventory {

StoredInventory::StoredInventory(std::shared_ptr<Vantrel::IUserSettings> userSettings) : userSettings_(std::move(userSettings)) {
    if (!userSettings_) throw std::invalid_argument("StoredInventory needs the user settings");
}

std::shared_ptr<InventoryPersistableState> StoredInventory::State() const {
    return userSettings_->GetSettings<InventoryPersistableState>();
}

int StoredInventory::GetAmount(const economy::InventoryItem& item) const {
    const std::shared_ptr<InventoryPersistableState> state = State();
    if (!state) return 0;
    const auto found = state->items.find(item);
    return found == state->items.end() ? 0 : found->second;
}

void StoredInventory::Add(const economy::InventoryItem& item, int amount) { SetAmount(item, GetAmount(item) + amount); }

void StoredInventory::SetAmount(const economy::InventoryItem& item, int amount) {
    const std::shared_ptr<InventoryPersistableState> state = State();
    if (!state) throw std::logic_error("The user settings hold no inventory (\"in\"): " + item + " cannot be kept");
    // An unknown item is inserted with 0, so its change is counted from 0.
    int& held = state->items[item];
    const int before = held;
    held = std::max(0, amount);
    userSettings_->SaveLocalSettings();
    // Reports the change really applied: with 2 held, adding -5 stores 0 and reports -2. The info
    // is a local, so listeners must not keep its pointer.
    const economy::ItemChangeInfo info{item, held - before};
    changed_.Invoke(&info);
}

}  // namespace VantrelModules::Inventory
