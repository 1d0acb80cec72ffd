#include "services/sync/backup/RegisterSyncBackupTypes.h"

#include "services/sync/backup/BackupConfiguration.h"

namespace VantrelModules::UserSettingsBackup {

void RegisterSyncBackupTypes(core::reflection::Registry& registry) { Configuration::Describe(registry); }

}  // namespace VantrelModules::UserSettingsBackup
