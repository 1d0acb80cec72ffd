// The registration function of the game_sync library.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::UserSettingsProvider {

// The settings chooser's two builders, their systems and the ports they take, and the two
// stand-ins the boot hands over for the accounts module and the store launcher; the backup's level
// provider and its builder.
void RegisterGameSyncTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::UserSettingsProvider
