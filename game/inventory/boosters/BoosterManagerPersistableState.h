// The boosters' settings object "bo": the attention mark of every booster the player has not
// looked at since it unlocked ("att": booster id to 1), merged so that a mark set on any device
// survives.
#pragma once

#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Inventory {

class BoosterManagerPersistableState : public Vantrel::IPersistableState<BoosterManagerPersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.BoosterManagerPersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"bo", false}; }
    static Vantrel::SettingsDescriptor Descriptor() { return Vantrel::SettingsDescriptor::For<BoosterManagerPersistableState>(); }
    static void Describe(core::reflection::Registry& registry);

    // Every entry of `newest` is added, or keeps the larger value; nothing is removed. The last
    // cloud copy plays no part.
    void MergeFromOther(const BoosterManagerPersistableState& newest, const BoosterManagerPersistableState* last) override;

    std::map<std::string, std::int32_t> NeedAttention;
};

}  // namespace VantrelModules::Inventory
