// The game's piece of the settings backup: how far the player has come, as the level number the
// player sees, so that the backup waits for its minimum level.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "game/boot/glue/api/IMainLevels.h"
#include "services/sync/backup/UserSettingsBackupManager.h"

namespace Fablewick::UserSettingsBackup {

// The human number of the farthest unlocked main level; -1 while the main map has no database.
class UserSettingsBackupUserLevelProvider final : public VantrelModules::UserSettingsBackup::IUserLevelProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.UserSettingsBackup.UserSettingsBackupUserLevelProvider";
    explicit UserSettingsBackupUserLevelProvider(std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels);
    int GetFurthestUnlockedLevelHumanNumber() override;

private:
    std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels;
};

struct UserSettingsBackupClientSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.UserSettingsBackup.UserSettingsBackupClientSystem";
    std::shared_ptr<VantrelModules::UserSettingsBackup::IUserLevelProvider> userLevelProvider;
};

class UserSettingsBackupClientSystemBuilder final : public VantrelModules::Foundation::SystemBuilderFor<UserSettingsBackupClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.UserSettingsBackup.UserSettingsBackupClientSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    explicit UserSettingsBackupClientSystemBuilder(std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels)
        : mainLevels(std::move(mainLevels)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels;
};

}  // namespace Fablewick::UserSettingsBackup
