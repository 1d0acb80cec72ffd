// The inventory's settings object "in": the count of every item by id ("it").
#pragma once

#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

#include <map>
#include <string>
#include <string_view>

namespace VantrelModules::Inventory {

class InventoryPersistableState : public Vantrel::IPersistableState<InventoryPersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.InventoryManager+PersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"in", false}; }
    static Vantrel::SettingsDescriptor Descriptor() { return Vantrel::SettingsDescriptor::For<InventoryPersistableState>(); }

    // The merge rule is the inventory's; until it owns the object the local counts stay.
    void MergeFromOther(const InventoryPersistableState&, const InventoryPersistableState*) override {}

    std::map<std::string, int> items;
};

}  // namespace VantrelModules::Inventory
