#include "services/sync/usersettings/RegisterSyncUserSettingsTypes.h"

#include "services/sync/usersettings/UserSettingsSystemBuilder.h"

namespace VantrelModules::UserSettings {

void RegisterSyncUserSettingsTypes(core::reflection::Registry& registry) {
    UserSettingsSystem::Describe(registry);
    UserSettingsSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::UserSettings
