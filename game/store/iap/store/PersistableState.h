// The settings object "iap": whether the player has ever paid ("pu").
#pragma once

#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::InAppPurchase::Data {

class PersistableState : public Vantrel::IPersistableState<PersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.Data.PersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"iap", false}; }
    static void Describe(core::reflection::Registry& registry);
    static Vantrel::SettingsDescriptor Descriptor() { return Vantrel::SettingsDescriptor::For<PersistableState>(); }

    // A player who paid on any device, or in the last cloud copy, stays a paying user.
    void MergeFromOther(const PersistableState& newest, const PersistableState* last) override {
        IsPayingUser = IsPayingUser || newest.IsPayingUser || (last && last->IsPayingUser);
    }

    bool IsPayingUser = false;
};

}  // namespace VantrelModules::InAppPurchase::Data
