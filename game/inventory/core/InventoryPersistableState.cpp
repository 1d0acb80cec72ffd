/*
 * Holds the stored item amounts and folds a downloaded copy into them. The merge takes one item at
 * a time, writes the result into the map and then tells the listener, if one is set.
 */
#include "game/inventory/core/InventoryPersistableState.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

#include <algorithm>
#include <climits>

namespace VantrelModules::Inventory {

void InventoryPersistableState::Describe(core::reflection::Registry& registry) {
    registry.Class<InventoryPersistableState>().Constructor<>().Property("items", &InventoryPersistableState::items, JsonSerializable("it"));
}

int InventoryPersistableState::Amount(const std::string& item) const {
    const auto found = items.find(item);
    return found == items.end() ? 0 : found->second;
}

void InventoryPersistableState::MergeFromOther(const InventoryPersistableState& newest, const InventoryPersistableState* last) {
    for (const auto& [item, newestAmount] : newest.items) {
        const int local = Amount(item);
        // With 7 local, 10 newest and 5 last this gives 12: both sides' gains count once. The sum
        // is taken in long long because two large ints could overflow.
        const long long threeWay = static_cast<long long>(local) + newestAmount - (last ? last->Amount(item) : 0);
        // The clamp matters when both sides spent: 2 local, 0 newest and 5 last give -3, stored as
        // 0.
        const int merged = (itemsNotUsingDifMerge.contains(item) || !last)
                               ? std::max({newestAmount, local, 0})
                               : static_cast<int>(std::clamp(threeWay, 0LL, static_cast<long long>(INT_MAX)));
        items[item] = merged;
        if (mergeListener) mergeListener(economy::ItemChangeInfo{item, merged - local, std::string(kMergeCause), std::nullopt, std::nullopt});
    }
}

}  // namespace VantrelModules::Inventory
