// The "BackupConfiguration" section: whether settings are backed up, from which level, how often
// and how soon a failed upload is retried. A key missing from the section reads as false or 0.
#pragma once

#include <string_view>

#include "core/reflection/fwd.h"

namespace VantrelModules::UserSettingsBackup {

struct Configuration {
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettingsBackup.Configuration";
    static constexpr std::string_view SectionName = "BackupConfiguration";
    static void Describe(core::reflection::Registry& registry);

    bool Enabled = false;
    // Seconds between two upload attempts.
    int BackupInterval = 0;
    // Seconds before a failed upload is retried; -1: never.
    int RetryInterval = 0;
    // The farthest unlocked level's human number needed before any backup.
    int LevelRequired = 0;
};

}  // namespace VantrelModules::UserSettingsBackup
