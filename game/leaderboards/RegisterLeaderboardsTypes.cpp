/*
 * Tells the type registry about the leaderboards and the user images: their interfaces, the
 * classes that implement them, the fields of the two systems and the builders that make those
 * systems. It creates none of these objects itself; the one function is a list of declarations
 * made on the registry passed in.
 */
#include "game/leaderboards/RegisterLeaderboardsTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/leaderboards/images/UserImagesUpdater.h"
#include "game/leaderboards/placeholders/RandomPortraitsAndNames.h"
#include "game/leaderboards/scores/Leaderboards.h"
#include "services/web/api/RequestFactory.h"
#include "services/sync/usersettings/UserSettingsPorts.h"

namespace VantrelModules::PuzzleCloud {

void RegisterLeaderboardsTypes(core::reflection::Registry& registry) {
    using Foundation::ISystem;
    // Fablewick::Leaderboards::RegisterLeaderboardsTypes registers the same port under the same
    // name for the local leaderboards.
    registry.Interface<SagaCore::ILeaderboards>("VantrelModules.SagaCore.ILeaderboards");
    registry.Class<Leaderboards>().Implements<SagaCore::ILeaderboards>();
    registry.Class<PuzzleCloudSystem>().Implements<ISystem>().Field("leaderboards", &PuzzleCloudSystem::leaderboards);
    // The types listed are the builder's constructor parameters, in order, so a change to that
    // constructor has to be repeated here.
    Foundation::RegisterSystemBuilder<PuzzleCloudSystemBuilder>(registry)
        .Constructor<std::shared_ptr<UserSettings::IAccount>, std::shared_ptr<VantrelCloud::Api::IRequestFactory>>();
    PortraitsTextureDatabase::Describe(registry);

    // The name is given explicitly and lies under PuzzleGame.MapStreaming, unlike the two
    // registries below, whose own QualifiedName lies under PuzzleCloud.
    registry.Interface<IUserImagesUpdater>("VantrelModules.PuzzleGame.MapStreaming.IUserImagesUpdater");
    registry.Interface<IUserImageProviderRegistry>();
    registry.Interface<IUserImageFrameProviderRegistry>();
    registry.Class<UserImagesUpdater>().Implements<IUserImagesUpdater>();
    registry.Class<UserImageWidgetInstantiator>();
    registry.Class<UserImageProviderRegistry>().Implements<IUserImageProviderRegistry>();
    registry.Class<UserImageFrameProviderRegistry>().Implements<IUserImageFrameProviderRegistry>();
    registry.Class<UserImagesSystem>()
        .Implements<ISystem>()
        .Field("userImageWidgetInstantiator", &UserImagesSystem::userImageWidgetInstantiator)
        .Field("userImagesUpdater", &UserImagesSystem::userImagesUpdater)
        .Field("userImageProviderRegistry", &UserImagesSystem::userImageProviderRegistry)
        .Field("UserImageFrameProviderRegistry", &UserImagesSystem::UserImageFrameProviderRegistry);
    // This builder is registered with a constructor that takes nothing, unlike the leaderboards'
    // builder above.
    Foundation::RegisterSystemBuilder<UserImagesSystemBuilder>(registry).Constructor<>();
}

}  // namespace VantrelModules::PuzzleCloud
