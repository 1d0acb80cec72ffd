/*
 * Assembles the treasure hunt at start-up and ties its manager to the map popups, the side buttons
 * and the season pass. BuildTreasureHunt checks what it needs, builds the manager, and only then
 * registers anything, so a null result leaves all three untouched. The season pass later asks the
 * data provider for the running hunt's id, which it reads from the manager through a weak pointer.
 * The remaining functions forward type, level database and component registration to the hunt's
 * own library.
 */
#include "game/boot/liveevents/TreasureHuntAdapters.h"

#include "game/levels/LevelEntryJson.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/mapevents/treasurehunt/TreasureHuntLevelDatabase.h"
#include "game/mapevents/treasurehunt/TreasureHuntManager.h"
#include "game/mapevents/treasurehunt/TreasureHuntPopups.h"
#include "game/mapevents/treasurehunt/TreasureHuntProvider.h"
#include "game/mapevents/treasurehunt/TreasureHuntRewardFlow.h"
#include "game/mapevents/treasurehunt/views/TreasureHuntViews.h"
#include "runtime/config/configuration/ConfigGetter.h"

namespace Fablewick::Economy {

namespace TH = VantrelModules::PuzzleGames::TreasureHunt;

// The weak pointer is locked for the length of the call, so the manager cannot be destroyed
// midway. An expired manager, no active instance, or an instance without activation data all give
// nullopt.
std::optional<std::string> TreasureHuntMapEntityDataProvider::GetCurrentGUID() {
    const auto manager = manager_.lock();
    const auto instance = manager ? manager->ActiveInstance() : nullptr;
    if (!instance || !instance->FeatureInstanceActivationData) return std::nullopt;
    return instance->Id();
}

std::shared_ptr<TH::TreasureHuntManager> BuildTreasureHunt(TreasureHuntBuildServices services, placements::IMapPopupManager& mapPopups,
                                                           VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry* sideButtons,
                                                           VantrelModules::SeasonPass::IMapEntityDataProviderRegistry* seasonPass) {
    // The function giving the farthest unlocked level is required as well, since the popups
    // receive it. The play flow factory, map facade, full-screen manager and flow stack are passed
    // on unchecked and may be null.
    if (!services.featureManager || !services.configuration || !services.levelDatabases || !services.userSettings || !services.gifts ||
        !services.farthestUnlockedLevelHumanNumber)
        return nullptr;
    TH::TreasureHuntServices hunt;
    hunt.featureManager = services.featureManager;
    hunt.config = services.configuration->GetConfiguration<TH::TreasureHuntConfig>();
    hunt.provider = std::make_shared<TH::TreasureHuntManagerProvider>();
    hunt.levelDatabases = services.levelDatabases;
    hunt.userSettings = services.userSettings;
    hunt.rewardFlow = std::make_shared<TH::TreasureHuntRewardFlow>(services.gifts);
    hunt.views = std::make_shared<TH::ViewManagerTreasureHuntViews>();
    hunt.playFlowFactory = services.playFlowFactory;
    hunt.mapFacade = services.mapFacade;
    hunt.fullScreenManager = services.fullScreenManager;
    hunt.flowStack = services.flowStack;
    // The getter factory being present does not guarantee a configuration, so the result is tested
    // here, before the first registration.
    if (!hunt.config) return nullptr;
    auto manager = std::make_shared<TH::TreasureHuntManager>(std::move(hunt));
    // Both hunt and this function have been moved from by now; read neither of them further down.
    TH::RegisterTreasureHuntPopups({manager, std::move(services.farthestUnlockedLevelHumanNumber)}, mapPopups);
    if (sideButtons) sideButtons->Register(std::make_shared<TH::TreasureHuntMapButtonProvider>());
    if (seasonPass) seasonPass->RegisterDataProvider(std::make_shared<TreasureHuntMapEntityDataProvider>(manager));
    return manager;
}

void RegisterTreasureHuntTypes(core::reflection::Registry& registry) {
    TH::RegisterTreasureHuntTypes(registry);
    TH::RegisterTreasureHuntPopupTypes(registry);
}

void RegisterTreasureHuntLevelDatabase(levels::LevelDatabaseClassRegistry& registry) { TH::RegisterTreasureHuntLevelDatabase(registry); }

void RegisterTreasureHuntComponents(engine::ComponentRegistry& registry) { TH::RegisterTreasureHuntViewComponents(registry); }

}  // namespace Fablewick::Economy
