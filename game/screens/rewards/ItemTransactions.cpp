/*
 * Keeps one running total per item for a later animation and holds at most one pause on a visual
 * inventory, taken by HoldPause and given back by ReleasePause or the destructor.
 */
#include "game/screens/rewards/ItemTransactions.h"

#include "game/screens/rewards/VisualInventory.h"

#include <algorithm>

namespace rewards {

InventoryItemTransaction::~InventoryItemTransaction() { ReleasePause(); }

std::vector<economy::ItemAmount> InventoryItemTransaction::GetItems() const {
    std::vector<economy::ItemAmount> out;
    out.reserve(items.size());
    for (const auto& [item, amount] : items) out.push_back({item, amount});
    return out;
}

void InventoryItemTransaction::Add(const economy::InventoryItem& item, int amount) {
    // A linear search keeps the entries in first-added order: A 2, B 1, A 3 ends as A 5, B 1.
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto& entry) { return entry.first == item; });
    if (found == items.end())
        items.emplace_back(item, amount);
    else
        found->second += amount;
}

void InventoryItemTransaction::Add(const economy::ItemAmount& item, const std::string&) { Add(item.ItemId, item.Amount); }

void InventoryItemTransaction::Add(const std::vector<economy::ItemAmount>& rewardItems, const std::string& analyticsTag) {
    // The qualified name bypasses virtual dispatch, so a derived override of the single-item Add
    // does not run for each element.
    for (const economy::ItemAmount& item : rewardItems) InventoryItemTransaction::Add(item, analyticsTag);
}

void InventoryItemTransaction::HoldPause(std::shared_ptr<IVisualInventory> visualInventory) {
    if (pausedInventory || !visualInventory) return;
    visualInventory->PauseUpdates();
    pausedInventory = std::move(visualInventory);
}

void InventoryItemTransaction::ReleasePause() {
    // The member is emptied before UnpauseUpdates runs, so a nested call finds nothing to release.
    if (std::shared_ptr<IVisualInventory> inventory = std::exchange(pausedInventory, nullptr)) inventory->UnpauseUpdates();
}

}  // namespace rewards
