// The registration function of the sync_settings library.
#pragma once

#include "core/reflection/fwd.h"

namespace Vantrel {

// Registers the JSON forms of the store's own classes (the public object "commonPublic", the
// merge's working copy, a friend's settings entry, the two score records) and the console
// commands, and the SettingsRegistry itself. The settings classes go into a SettingsRegistry, which
// start-up hands the store's builder (SettingsRegistry::Game(), filled by each owner).
void RegisterSyncSettingsTypes(core::reflection::Registry& registry);

}  // namespace Vantrel
