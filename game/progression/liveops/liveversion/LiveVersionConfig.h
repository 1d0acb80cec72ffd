// LiveVersionConfig: the remote configuration section "LiveVersionConfig" that announces the newest
// released version of the app.
#pragma once

#include <string_view>

#include "core/reflection/fwd.h"
#include "runtime/util/time/DateTime.h"

namespace VantrelModules::LiveVersion {

struct LiveVersionConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.LiveVersion.LiveVersionConfig";
    static constexpr std::string_view SectionName = "LiveVersionConfig";
    // Also registers the invariant date encoder the section's date travels in.
    static void Describe(core::reflection::Registry& registry);

    // The newest released version code.
    int VersionNumber = 0;
    // When the next update is expected (UTC).
    runtime::util::DateTime ExpectedUtcDate;
    // Every player with an older version may be told, whatever their level.
    bool NotifyAll = false;
    // How close to the last released level a player must be before being told.
    int MaxLevelsFromEndLevelNotificationRequirement = 0;
};

}  // namespace VantrelModules::LiveVersion
