// SettingsProviderAttribute: a settings class's key, its table and the classes it merges after.
#pragma once

#include <string>
#include <vector>

#include "services/sync/settings/IPersistableState.h"

namespace Vantrel {

// A settings class states its own beside its definition:
//   static SettingsProviderAttribute SettingsProvider() { return {"commonPublic", true}; }
struct SettingsProviderAttribute {
    static constexpr const char* NotASettingsClassMessage =
        "Merge dependency is not implementing IPersistableState! A merge dependency needs to implement the "
        "IPersistableState interface!";

    // Throws std::invalid_argument (NotASettingsClassMessage) when a dependency is no settings
    // class; the class then cannot be registered.
    SettingsProviderAttribute(std::string key, bool isPublic, std::vector<SettingsClassId> mergeDependencies = {});

    // The object's key in its table; short, and unique among all settings classes.
    std::string Name;
    // True: the public table, which friends may read; false: the private table.
    bool IsPublic;
    // Settings classes whose merge must have run before this class's, in the given order.
    std::vector<SettingsClassId> MergeDependencies;
};

}  // namespace Vantrel
