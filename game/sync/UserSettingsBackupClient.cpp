/*
 * Tells the settings backup how far the player has come: the builder wraps the main levels in a
 * provider and hands it over in a system. The level is looked up anew on each question, not
 * stored.
 */
#include "game/sync/UserSettingsBackupClient.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"

namespace Fablewick::UserSettingsBackup {

UserSettingsBackupUserLevelProvider::UserSettingsBackupUserLevelProvider(
    std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels)
    : mainLevels(std::move(mainLevels)) {
    // The member is tested, since the parameter of the same name has been moved from; null main
    // levels thus make Build throw.
    if (!this->mainLevels) throw std::invalid_argument("The backup's level provider needs the main levels");
}

int UserSettingsBackupUserLevelProvider::GetFurthestUnlockedLevelHumanNumber() {
    // The main levels themselves turn the index into the number.
    return mainLevels->GetHumanNumberFromLevelIndex(mainLevels->GetFarthestUnlockedLevelIndex());
}

std::shared_ptr<VantrelModules::Foundation::ISystem> UserSettingsBackupClientSystemBuilder::Build() {
    auto system = std::make_shared<UserSettingsBackupClientSystem>();
    system->userLevelProvider = std::make_shared<UserSettingsBackupUserLevelProvider>(mainLevels);
    return system;
}

void UserSettingsBackupClientSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<UserSettingsBackupClientSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("userLevelProvider", &UserSettingsBackupClientSystem::userLevelProvider);
    VantrelModules::Foundation::RegisterSystemBuilder<UserSettingsBackupClientSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels>>();
}

}  // namespace Fablewick::UserSettingsBackup
