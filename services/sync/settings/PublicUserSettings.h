// PublicUserSettings: the store's own public object "commonPublic": play time, sessions and VIP.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/reflection/fwd.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

namespace Vantrel {

// Friends read it too: a friend without the object counts as not VIP. Nothing in the game writes
// the play time or the sessions; they keep what the cloud or a restore puts there.
class PublicUserSettings : public IPersistableState<PublicUserSettings> {
public:
    static constexpr std::string_view QualifiedName = "Vantrel.PublicUserSettings";
    static SettingsProviderAttribute SettingsProvider() { return {"commonPublic", true}; }
    // "tsp", "sp", "vip".
    static void Describe(core::reflection::Registry& registry);

    // The cloud's values win whole; `last` plays no part.
    void MergeFromOther(const PublicUserSettings& newest, const PublicUserSettings* last) override;

    float TotalSecondsPlayed = 0;
    std::int32_t SessionsPlayed = 0;
    bool UserIsVip = false;
};

}  // namespace Vantrel
