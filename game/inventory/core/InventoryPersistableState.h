// The inventory's settings object "in": the amount of every item by id ("it"), with the merge of a
// downloaded cloud copy.
#pragma once

#include "services/economy/ports/IInventoryManager.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Inventory {

class InventoryPersistableState : public Vantrel::IPersistableState<InventoryPersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.InventoryManager+PersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"in", false}; }
    static Vantrel::SettingsDescriptor Descriptor() { return Vantrel::SettingsDescriptor::For<InventoryPersistableState>(); }
    // The class and its one stored field, "it".
    static void Describe(core::reflection::Registry& registry);

    // Told every merged item's change; set by the inventory manager on the object it reads.
    using MergeListener = std::function<void(const economy::ItemChangeInfo&)>;
    static constexpr std::string_view kMergeCause = "mergeFromCloud";

    // For every item of `newest`, in its order: the larger of both amounts for the items in
    // itemsNotUsingDifMerge or without a last cloud copy, else local + newest - last (each side's
    // change since the last synchronisation); never below 0. Each merged item is told to the
    // listener with the change from the local amount, also when that is 0. Items only local stay.
    // Neither saves nor touches reservations.
    void MergeFromOther(const InventoryPersistableState& newest, const InventoryPersistableState* last) override;

    // 0 for an item not in the map.
    int Amount(const std::string& item) const;

    std::map<std::string, int> items;
    // Not stored: merged by maximum, not three ways.
    std::set<std::string> itemsNotUsingDifMerge{economy::InventoryItem::Life.value};
    MergeListener mergeListener;
    const void* mergeListenerOwner = nullptr;
};

}  // namespace VantrelModules::Inventory
