// Amounts in memory and the events of their changes.
#include "services/economy/ports/InMemoryInventory.h"

#include <algorithm>

namespace economy {

// Looks up with find, because operator[] would insert an entry for each item merely asked about.
int InMemoryInventory::GetAmount(const InventoryItem& item) const {
    const auto found = amounts.find(item);
    return found == amounts.end() ? 0 : found->second;
}

std::shared_ptr<const InventoryItemMetaData> InMemoryInventory::GetMetaData(const InventoryItem& item) const {
    const auto found = metaData.find(item);
    return found == metaData.end() ? nullptr : found->second;
}

// The other changing methods end here. With 3 held, adding -5 stores 0 and reports a change of -2,
// not -5.
void InMemoryInventory::Add(const InventoryItem& item, int amount, const Tag& analyticsTag, const Tag& purchaseSessionId,
                            const Tag& transactionId) {
    const int before = GetAmount(item);
    const int after = std::max(0, before + amount);
    if (after == before) return;
    // Stored before the event, so a listener that calls GetAmount sees the new amount.
    amounts[item] = after;
    // Lives on the stack: listeners must copy what they want to keep after Invoke returns.
    const ItemChangeInfo info{item, after - before, analyticsTag, purchaseSessionId, transactionId};
    changed.Invoke(&info);
}

void InMemoryInventory::SetAmount(const InventoryItem& item, int newAmount, const Tag& analyticsTag) {
    // Passes the difference on: with 5 held, setting 2 adds -3.
    Add(item, std::max(0, newAmount) - GetAmount(item), analyticsTag);
}

void InMemoryInventory::SetMetaData(const InventoryItem& item, std::shared_ptr<const InventoryItemMetaData> data) {
    metaData[item] = std::move(data);
}

}  // namespace economy
