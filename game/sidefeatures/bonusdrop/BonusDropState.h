// The bonus drop's settings object "pr": the moves completed since the last bonus piece. The
// drops themselves are the inventory's "BonusDrop" item.
#pragma once

#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

#include <cstdint>
#include <string_view>

namespace VantrelModules::BonusDrop {

// Stored as {"se": explanation seen, "mo": moves}.
class PersistableState : public Vantrel::IPersistableState<PersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.BonusDrop.BonusDropManager+PersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"pr", false}; }
    // A member of the wrong kind reads as its new-player value; a tree that is not an object is
    // refused, so the store keeps what it had.
    static Vantrel::SettingsDescriptor Descriptor();

    // Seen on either side, and the larger move count; the last synchronised copy is not consulted.
    void MergeFromOther(const PersistableState& newest, const PersistableState* last) override;

    // Kept and merged only: nothing of the game reads or sets it.
    bool HasSeenExplanation = false;
    std::int32_t Moves = 0;
};

}  // namespace VantrelModules::BonusDrop
