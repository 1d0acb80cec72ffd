// The registration function of the sync_settings library.
#include "services/sync/settings/RegisterSyncSettingsTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/sync/settings/CloudUserSettings.h"
#include "services/sync/settings/IFriendsCache.h"
#include "services/sync/settings/LeaderboardScores.h"
#include "services/sync/settings/PublicUserSettings.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsConsoleCommands.h"

namespace Vantrel {

// Passes one registry through the Describe function of each class with a JSON form or console
// commands. It has to run before the store encodes or decodes PublicUserSettings, since
// SettingsDescriptor::For relies on the form registered here.
void RegisterSyncSettingsTypes(core::reflection::Registry& registry) {
    PublicUserSettings::Describe(registry);
    CloudUserSettings::Describe(registry);
    UserSettingsForCloudUser::Describe(registry);
    LocalScore::Describe(registry);
    CloudScore::Describe(registry);
    UserSettingsConsoleCommands::Describe(registry);
    // Registered bare: no constructor or property is described for it here.
    registry.Class<SettingsRegistry>();
}

}  // namespace Vantrel
