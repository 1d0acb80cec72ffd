// The reengagement rewards' settings object "rer": when the map last looked at the module, the
// pending reengagement level, and whether its welcome has been given.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/util/time/DateTime.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

namespace VantrelModules::PuzzleGame::ReengagementRewards {

// Stored as {"ldvm": "MM/dd/yyyy HH:mm:ss" (UTC), "li": level index, "ips": welcome given}. A new
// object is the idle state: 2000-01-01, no level (-1), no welcome.
class PersistableState : public Vantrel::IPersistableState<PersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.ReengagementRewards.PersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"rer", false}; }
    // The store's codec. A member of the wrong kind reads as its idle value; a tree that is not an
    // object is refused, so the store keeps what it had.
    static Vantrel::SettingsDescriptor Descriptor();
    // 2000-01-01 UTC: never visited.
    static runtime::util::DateTime DefaultTime();

    bool DataEquals(const PersistableState& other) const;
    // The earlier visit, the larger level index, and a welcome given on either side; the last
    // synchronised copy is not consulted.
    void MergeFromOther(const PersistableState& newest, const PersistableState* last) override;

    runtime::util::DateTime LastDateVisitedMap = DefaultTime();
    std::int32_t LevelIndex = -1;
    bool IsPopupShown = false;
};

}  // namespace VantrelModules::PuzzleGame::ReengagementRewards
