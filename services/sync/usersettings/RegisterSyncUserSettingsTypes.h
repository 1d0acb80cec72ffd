// The classes of sync_usersettings that the type registry must know, in a fixed order.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::UserSettings {

void RegisterSyncUserSettingsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::UserSettings
