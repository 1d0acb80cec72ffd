// The game's side of a support backup: what the dialogue shows of the current settings and of a
// backup, and the restore itself.
#pragma once

#include "game/support/model/SupportRecords.h"

#include <string>

namespace VantrelModules::UserSupport {

class IUserSupportBackupDetailsProvider {
public:
    virtual ~IUserSupportBackupDetailsProvider() = default;
    virtual BackupSummary GetCurrentUserSettingsDetails() = 0;
    virtual BackupSummary GetNewBackupSummary(const std::string& rawBackupData) = 0;
};

class IUserSupportBackupRestorer {
public:
    virtual ~IUserSupportBackupRestorer() = default;
    // False, with the current settings left whole, for a backup that does not restore.
    virtual bool TryRestore(const std::string& backupData) = 0;
};

}  // namespace VantrelModules::UserSupport
