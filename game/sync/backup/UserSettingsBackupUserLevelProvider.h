// How far the player has come, for the settings backup's minimum-level rule: the number players see
// for the farthest unlocked main level.
#pragma once

#include <memory>
#include <string_view>

#include "game/boot/glue/api/IMainLevels.h"
#include "services/sync/backup/UserSettingsBackupManager.h"

namespace Fablewick::UserSettingsBackup {

class UserSettingsBackupUserLevelProvider final : public VantrelModules::UserSettingsBackup::IUserLevelProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.UserSettingsBackup.UserSettingsBackupUserLevelProvider";

    // std::invalid_argument without the main levels.
    explicit UserSettingsBackupUserLevelProvider(std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels);

    // Asked anew on every call, so the answer follows the player's progress; -1 while the main map
    // has no database, which no minimum level admits.
    int GetFurthestUnlockedLevelHumanNumber() override;

private:
    std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels;
};

}  // namespace Fablewick::UserSettingsBackup
