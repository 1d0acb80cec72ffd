// The backup's level provider over the main levels.
#include "game/sync/backup/UserSettingsBackupUserLevelProvider.h"

#include <stdexcept>

namespace Fablewick::UserSettingsBackup {

UserSettingsBackupUserLevelProvider::UserSettingsBackupUserLevelProvider(
    std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels)
    : mainLevels(std::move(mainLevels)) {
    // The check goes through this-> because the plain name means the parameter, which has just
    // been moved from and is null, so testing it would throw for every caller.
    if (!this->mainLevels) throw std::invalid_argument("UserSettingsBackupUserLevelProvider needs the main levels");
}

// The index goes back to the same object that gave it, which turns it into the number.
int UserSettingsBackupUserLevelProvider::GetFurthestUnlockedLevelHumanNumber() {
    return mainLevels->GetHumanNumberFromLevelIndex(mainLevels->GetFarthestUnlockedLevelIndex());
}

}  // namespace Fablewick::UserSettingsBackup
