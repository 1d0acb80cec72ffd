/*
 * Records rewarded items while the visual inventory is paused, then animates them and lets the
 * counters go. Both transactions take the pause in their constructor, record through the base
 * class's Add, and release the pause when the animation coroutine has finished. They differ in
 * what adding does: one changes the real inventory, the other only the shown amounts. Either must
 * be owned by a shared_ptr before Animate is called, since it uses shared_from_this.
 */
#include "game/rewards/transactions/InventoryTransaction.h"

#include <stdexcept>

namespace VantrelModules::Rewards {

InventoryTransaction::InventoryTransaction(std::shared_ptr<economy::IInventoryManager> inventoryManager,
                                           std::shared_ptr<rewards::IVisualInventory> visualInventory)
    : inventoryManager(std::move(inventoryManager)), visualInventory(std::move(visualInventory)) {
    // The parameters share the members' names and have been moved from by now, so this-> is needed
    // to test the members. The check comes before HoldPause, so a failed construction takes no
    // pause.
    if (!this->inventoryManager || !this->visualInventory) throw std::invalid_argument("InventoryTransaction needs the inventory and the visual inventory");
    HoldPause(this->visualInventory);
}

void InventoryTransaction::Add(const economy::ItemAmount& item, const std::string& analyticsTag) {
    inventoryManager->Add(item.ItemId, item.Amount, analyticsTag);
    // The qualified name reaches the base's recording; without it this override would call itself.
    InventoryItemTransaction::Add(item, analyticsTag);
}

void InventoryTransaction::Add(const std::vector<economy::ItemAmount>& rewardItems, const std::string& analyticsTag) {
    // The whole list is granted before its first entry is recorded.
    for (const economy::ItemAmount& item : rewardItems) inventoryManager->Add(item.ItemId, item.Amount, analyticsTag);
    for (const economy::ItemAmount& item : rewardItems) InventoryItemTransaction::Add(item, analyticsTag);
}

Fibers::Coroutine InventoryTransaction::Animate(rewards::ItemPositions itemPositions) {
    // The shared pointer becomes a parameter of the coroutine and so is kept in its frame, which
    // holds the transaction alive during the animation even if the caller drops it.
    return Run(std::static_pointer_cast<InventoryTransaction>(shared_from_this()), std::move(itemPositions));
}

Fibers::Coroutine InventoryTransaction::Run(std::shared_ptr<InventoryTransaction> self, rewards::ItemPositions itemPositions) {
    co_yield self->visualInventory->Animate(self, std::move(itemPositions));
    // Reached only after the yielded animation has finished; an earlier release would free the
    // counters while items are still flying.
    self->ReleasePause();
}

VisualInventoryDeltaValuesTransaction::VisualInventoryDeltaValuesTransaction(std::shared_ptr<rewards::IVisualInventory> visualInventory)
    : visualInventory(std::move(visualInventory)) {
    if (!this->visualInventory) throw std::invalid_argument("VisualInventoryDeltaValuesTransaction needs the visual inventory");
    HoldPause(this->visualInventory);
}

void VisualInventoryDeltaValuesTransaction::Add(const economy::ItemAmount& item, const std::string& analyticsTag) {
    // Goes through the list overload, so both follow the same steps.
    Add(std::vector<economy::ItemAmount>{item}, analyticsTag);
}

void VisualInventoryDeltaValuesTransaction::Add(const std::vector<economy::ItemAmount>& rewardItems, const std::string& analyticsTag) {
    // Read every shown amount before any is set, as the entries may name one item twice.
    std::vector<int> shown;
    shown.reserve(rewardItems.size());
    // With 10 shown and an entry of 3, the amount to set is 7, which leaves the counter 3 to
    // climb.
    for (const economy::ItemAmount& item : rewardItems) shown.push_back(visualInventory->GetVisualAmount(item.ItemId) - item.Amount);
    for (const economy::ItemAmount& item : rewardItems) InventoryItemTransaction::Add(item, analyticsTag);
    // The index pairs each entry with the amount computed for it above, so the list and shown must
    // keep the same order.
    for (std::size_t i = 0; i < rewardItems.size(); ++i) visualInventory->SetVisualAmount(rewardItems[i].ItemId, shown[i]);
}

Fibers::Coroutine VisualInventoryDeltaValuesTransaction::Animate(rewards::ItemPositions itemPositions) {
    return Run(std::static_pointer_cast<VisualInventoryDeltaValuesTransaction>(shared_from_this()), std::move(itemPositions));
}

Fibers::Coroutine VisualInventoryDeltaValuesTransaction::Run(std::shared_ptr<VisualInventoryDeltaValuesTransaction> self,
                                                             rewards::ItemPositions itemPositions) {
    co_yield self->visualInventory->AnimateDeltaValues(self, std::move(itemPositions));
    self->ReleasePause();
}

}  // namespace VantrelModules::Rewards
