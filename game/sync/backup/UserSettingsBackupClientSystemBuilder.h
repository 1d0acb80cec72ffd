// The game's part of the settings backup: the level provider that the backup module's builder
// takes, so a backup waits until the player has reached the configured level.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/boot/glue/api/IMainLevels.h"
#include "services/sync/backup/UserSettingsBackupManager.h"

namespace Fablewick::UserSettingsBackup {

struct UserSettingsBackupClientSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.UserSettingsBackup.UserSettingsBackupClientSystem";
    std::shared_ptr<VantrelModules::UserSettingsBackup::IUserLevelProvider> userLevelProvider;
};

class UserSettingsBackupClientSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<UserSettingsBackupClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.UserSettingsBackup.UserSettingsBackupClientSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    explicit UserSettingsBackupClientSystemBuilder(std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels);

    // The level provider over the main levels.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels;
};

// The library's registrations.
void RegisterGameSyncBackupTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::UserSettingsBackup
