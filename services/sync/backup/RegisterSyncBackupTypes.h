#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::UserSettingsBackup {

// The backup's registered classes, in a fixed order.
void RegisterSyncBackupTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::UserSettingsBackup
