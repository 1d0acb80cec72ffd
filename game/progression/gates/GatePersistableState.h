// The gate's settings object "gm": the keys collected for the current gate, who gave them, and
// when its next quest level may be played.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/util/time/DateTime.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

namespace VantrelModules::PuzzleGame::Gates {

// Stored as {"inv": [ids], "ke": keys, "np": "MM/dd/yyyy HH:mm:ss" (UTC), "gi": gate index}. A new
// object is the reset state: no givers, no keys, next play now, no gate (-1).
class GatePersistableState : public Vantrel::IPersistableState<GatePersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.Gates.GateManager+PersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"gm", false}; }
    // The store's codec. A member of the wrong kind reads as its reset value; a tree that is not
    // an object is refused, so the store keeps what it had.
    static Vantrel::SettingsDescriptor Descriptor();

    GatePersistableState();

    // Back to a new player's state, with the next play now.
    void Reset();

    // The newer copy wins when it is on a later gate, or on the same gate with more keys; the
    // last synchronised copy is not consulted.
    void MergeFromOther(const GatePersistableState& newest, const GatePersistableState* last) override;

    std::vector<std::string> FacebookIDs;
    std::int32_t NumberOfKeys = 0;
    runtime::util::DateTime NextPlay;
    std::int32_t GateIdentifier = -1;
};

}  // namespace VantrelModules::PuzzleGame::Gates
