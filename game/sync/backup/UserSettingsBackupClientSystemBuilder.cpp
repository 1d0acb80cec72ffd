// The game's level provider for the settings backup, and the library's registrations.
#include "game/sync/backup/UserSettingsBackupClientSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "game/sync/backup/UserSettingsBackupUserLevelProvider.h"

namespace Fablewick::UserSettingsBackup {

using VantrelModules::PuzzleGames::GameCore::IMainLevels;
using VantrelModules::UserSettingsBackup::IUserLevelProvider;

UserSettingsBackupClientSystemBuilder::UserSettingsBackupClientSystemBuilder(std::shared_ptr<IMainLevels> mainLevels)
    : mainLevels(std::move(mainLevels)) {}

// Each call makes a new system with its own provider, while the main levels stay shared with the
// builder.
std::shared_ptr<VantrelModules::Foundation::ISystem> UserSettingsBackupClientSystemBuilder::Build() {
    auto system = std::make_shared<UserSettingsBackupClientSystem>();
    // The provider's constructor rejects null main levels with std::invalid_argument, so a builder
    // made with null throws here, on Build, and not in its own constructor.
    system->userLevelProvider = std::make_shared<UserSettingsBackupUserLevelProvider>(mainLevels);
    return system;
}

// The field described here has the port's type, which RegisterGameSyncBackupTypes registers before
// it calls this.
void UserSettingsBackupClientSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<UserSettingsBackupClientSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("userLevelProvider", &UserSettingsBackupClientSystem::userLevelProvider);
    VantrelModules::Foundation::RegisterSystemBuilder<UserSettingsBackupClientSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IMainLevels>>();
}

void RegisterGameSyncBackupTypes(core::reflection::Registry& registry) {
    // The backup module declares the port; it may describe it itself, before this library.
    const core::reflection::TypeInfo* port = registry.Find(typeid(IUserLevelProvider));
    // A found entry is not enough: one whose registered flag is unset still gets the interface
    // registered and named here, while a registered one is left as it is.
    if (!port || !port->registered) registry.Interface<IUserLevelProvider>("VantrelModules.UserSettingsBackup.IUserLevelProvider");
    registry.Class<UserSettingsBackupUserLevelProvider>().Implements<IUserLevelProvider>();
    UserSettingsBackupClientSystemBuilder::Describe(registry);
}

}  // namespace Fablewick::UserSettingsBackup
