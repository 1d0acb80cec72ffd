// RawJsonSettings: the stand-in object for a key whose class is not registered yet: it keeps the
// member's JSON tree as it was read and merges by taking the new cloud tree whole.
#pragma once

#include <string>
#include <string_view>

#include "runtime/json/JsonValue.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"

namespace Vantrel {

// Holds the tree so that a player's data under a key survives every load, save and merge until
// the key's owner registers its class. Copies are deep. Several keys share this class, so it is
// reached by key (IUserSettings::GetSettingsForKey), not by class.
class RawJsonSettings : public IPersistableState<RawJsonSettings> {
public:
    static constexpr std::string_view QualifiedName = "Vantrel.RawJsonSettings";

    // An empty table, a new player's state.
    RawJsonSettings();
    explicit RawJsonSettings(VantrelModules::JSON::HashtablePtr tree);
    RawJsonSettings(const RawJsonSettings& other);
    RawJsonSettings& operator=(const RawJsonSettings& other);
    RawJsonSettings(RawJsonSettings&&) noexcept = default;
    RawJsonSettings& operator=(RawJsonSettings&&) noexcept = default;

    void MergeFromOther(const RawJsonSettings& newest, const RawJsonSettings* last) override;

    // Never null. Shared: change it in place, as modules change their objects.
    const VantrelModules::JSON::HashtablePtr& Tree() const { return tree_; }

    // The descriptor for `key`: the tree read and written unchanged (deep copies both ways).
    static SettingsDescriptor Descriptor(std::string key, bool isPublic);

private:
    VantrelModules::JSON::HashtablePtr tree_;
};

}  // namespace Vantrel
