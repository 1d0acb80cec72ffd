/*
 * Enters the settings chooser's types in the registry: four port interfaces, two builders through
 * their own Describe, and the launcher that opens nothing.
 */
#include "game/sync/RegisterGameSyncTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/sync/ComposedStandIns.h"
#include "game/sync/UserSettingsProviderClient.h"

namespace VantrelModules::UserSettingsProvider {

void RegisterGameSyncTypes(core::reflection::Registry& registry) {
    registry.Interface<IStoreLauncher>();
    registry.Interface<IAccountPlatformLogins>();
    registry.Interface<IUserSettingsProviderLoggedAccountNameGetter>();
    registry.Interface<IUserSettingsProviderSettingsStateStringBuilder>();
    UserSettingsProviderClientSystemBuilder::Describe(registry);
    UserSettingsProviderSystemBuilder::Describe(registry);
    // One class stands behind both launcher interfaces, the settings chooser's and the live
    // version's, so the same object can serve either.
    registry.Class<NoStoreLauncher>().Implements<IStoreLauncher, LiveVersion::IStoreLauncher>().Constructor<>();
}

}  // namespace VantrelModules::UserSettingsProvider
