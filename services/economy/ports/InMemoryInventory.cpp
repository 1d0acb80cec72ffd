// Amounts in memory and the events of their changes.
#include "services/economy/ports/InMemoryInventory.h"

#include <algorithm>

namespace economy {

std::string InventoryItemMetaData::FormattedQuantity(int amount) const {
    if (quantityFormat == QuantityFormat::Units) return std::to_string(amount);
    // Periods of unlimited use: whole hours when they divide evenly, else minutes.
    if (amount % 3600 == 0) return std::to_string(amount / 3600) + "h";
    return std::to_string(amount / 60) + "m";
}

int InMemoryInventory::GetAmount(const InventoryItem& item) const {
    const auto found = amounts.find(item);
    return found == amounts.end() ? 0 : found->second;
}

std::shared_ptr<const InventoryItemMetaData> InMemoryInventory::GetMetaData(const InventoryItem& item) const {
    const auto found = metaData.find(item);
    return found == metaData.end() ? nullptr : found->second;
}

void InMemoryInventory::Add(const InventoryItem& item, int amount) {
    const int before = GetAmount(item);
    SetAmount(item, before + amount);
}

void InMemoryInventory::SetAmount(const InventoryItem& item, int amount) {
    const int before = GetAmount(item);
    const int after = std::max(0, amount);
    amounts[item] = after;
    const ItemChangeInfo info{item, after - before};
    changed.Invoke(&info);
}

void InMemoryInventory::SetMetaData(const InventoryItem& item, std::shared_ptr<const InventoryItemMetaData> data) {
    metaData[item] = std::move(data);
}

}  // namespace economy
