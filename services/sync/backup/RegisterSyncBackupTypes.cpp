#include "services/sync/backup/RegisterSyncBackupTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "services/sync/backup/BackupConfiguration.h"
#include "services/sync/backup/UserSettingsBackupSystemBuilder.h"

namespace VantrelModules::UserSettingsBackup {

void RegisterSyncBackupTypes(core::reflection::Registry& registry) {
    Configuration::Describe(registry);
    registry.Interface<IUserLevelProvider>();
    UserSettingsBackupSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::UserSettingsBackup
