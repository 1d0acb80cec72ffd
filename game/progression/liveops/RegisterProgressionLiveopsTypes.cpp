/*
 * Registers the level release and hard levels features in two separate registries. The type
 * registry receives the systems, their builders, the stored data classes and the feature handlers,
 * while the component registry receives the hard levels' view and timer. A builder's entry lists
 * the services its constructor takes, and a system's entry lists the fields it exposes by name.
 */
#include "game/progression/liveops/RegisterProgressionLiveopsTypes.h"

#include "core/reflection/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/progression/liveops/hardlevels/HardLevels.h"
#include "game/progression/liveops/hardlevels/HardLevelsPopups.h"
#include "game/progression/liveops/hardlevels/HardLevelsSystem.h"
#include "game/progression/liveops/levelrelease/LevelReleaseSystem.h"
#include "game/progression/liveops/hardlevels/HardLevelsTimer.h"
#include "game/progression/liveops/hardlevels/HardLevelsViews.h"
#include "game/progression/liveops/levelrelease/LevelRelease.h"

namespace VantrelModules::PuzzleGame {

namespace {

// A constructor list here has to follow the builder's own constructor, so a parameter added there
// must be added here too.
void DescribeSystems(core::reflection::Registry& registry) {
    using Foundation::ISystem;
    using Foundation::RegisterSystemBuilder;
    namespace LR = LevelRelease;
    namespace GameLR = Fablewick::LevelRelease;
    // Registered under its interface, so that it can be known as an ILevelAmountProvider and not
    // only by its concrete class.
    registry.Class<LR::MainProgressionLevelAmountProvider>().Implements<MainLevels::ILevelAmountProvider>();
    registry.Class<LR::LevelReleaseSystem>()
        .Implements<ISystem>()
        .Field("levelAmountProvider", &LR::LevelReleaseSystem::levelAmountProvider)
        .Field("levelReleaseFeatureActivation", &LR::LevelReleaseSystem::levelReleaseFeatureActivation);
    // Takes the sync event provider as an interface from the LevelRelease namespace, which keeps
    // this builder free of the game's own namespace.
    RegisterSystemBuilder<LR::LevelReleaseSystemBuilder>(registry)
        .Constructor<std::shared_ptr<FeatureManager::IFeatureManager>, std::shared_ptr<Vantrel::IUserSettings>,
                     std::shared_ptr<LR::ILevelReleaseSyncEventProvider>, std::shared_ptr<levels::ILevelDatabaseCollection>>();
    registry.Class<GameLR::LevelReleaseClientSystem>()
        .Implements<ISystem>()
        .Field("syncEventTriggerRegistry", &GameLR::LevelReleaseClientSystem::syncEventTriggerRegistry)
        .Field("levelReleaseSyncEventProvider", &GameLR::LevelReleaseClientSystem::levelReleaseSyncEventProvider);
    // An empty constructor list: this builder needs no services from other systems.
    RegisterSystemBuilder<GameLR::LevelReleaseClientSystemBuilder>(registry).Constructor<>();
    // Registered without an interface; the registration system's builder below takes it by its
    // concrete type.
    registry.Class<GameLR::MainMapFlowOwnerTest>();
    registry.Class<GameLR::LevelReleaseSyncEventsRegistrationSystem>().Implements<ISystem>();
    // Needs the trigger registry, the full screen manager and the flow owner at construction.
    RegisterSystemBuilder<GameLR::LevelReleaseSyncEventsRegistrationSystemBuilder>(registry)
        .Constructor<std::shared_ptr<GameLR::ILevelReleaseSyncEventTriggerRegistry>, std::shared_ptr<screens::IFullScreenManager>,
                     std::shared_ptr<GameLR::MainMapFlowOwnerTest>>();
    registry.Class<HardLevels::HardLevelsSystem>()
        .Implements<ISystem>()
        .Field("hardLevels", &HardLevels::HardLevelsSystem::hardLevels)
        .Field("featureTypeHandler", &HardLevels::HardLevelsSystem::featureTypeHandler);
    // Built by hand after the automatic composition, with services taken from it.
    RegisterSystemBuilder<HardLevels::HardLevelsSystemBuilder>(registry);
}

}  // namespace

// Covers the type registry only; the view and the timer need the component function below as well.
void RegisterProgressionLiveopsTypes(core::reflection::Registry& registry) {
    DescribeSystems(registry);
    LevelRelease::LevelReleaseFeatureMetaData::Describe(registry);
    LevelRelease::LevelReleaseTypeCustomData::Describe(registry);
    LevelRelease::LevelReleaseFeatureHandler::Describe(registry);
    HardLevels::HardLevelRange::Describe(registry);
    HardLevels::HardLevelsMetaData::Describe(registry);
    HardLevels::HardLevelsInstanceCustomData::Describe(registry);
    HardLevels::HardLevelsFeatureHandler::Describe(registry);
    HardLevels::HardLevelsPopups::Describe(registry);
}

// Separate because it fills a different registry; a new hard levels component belongs here, a new
// data class or handler in the function above.
void RegisterProgressionLiveopsComponents(engine::ComponentRegistry& registry) {
    HardLevels::HardLevelsView::Describe(registry);
    HardLevels::HardLevelsTimer::Describe(registry);
}

}  // namespace VantrelModules::PuzzleGame
