#include "services/sync/usersettings/RegisterSyncUserSettingsTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "services/sync/usersettings/UserSettingsSystemBuilder.h"

namespace VantrelModules::UserSettings {

void RegisterSyncUserSettingsTypes(core::reflection::Registry& registry) {
    // The two ports the builder takes from modules above it, so that a class offered whole can
    // stand for them.
    registry.Interface<IAccount>();
    registry.Interface<IUserSettingsProvider>();
    UserSettingsSystem::Describe(registry);
    UserSettingsSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::UserSettings
