/*
 * Wires the level rush into one object graph and returns its handler. The handler is built first;
 * progression and activation sit on top of it and share one set of level indices. The map plug-in
 * and the popups are then given the same activation, progression, views and reward flow, so the
 * presents on the map and the popups act on the same state. Type and component registration are
 * separate entry points.
 */
#include "game/boot/liveevents/LevelRushAdapters.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/map/core/MapFacade.h"
#include "game/mapevents/levelrush/model/LevelRushNotificationProvider.h"
#include "game/mapevents/levelrush/popups/LevelRushPopups.h"
#include "game/mapevents/levelrush/popups/LevelRushRewardFlow.h"
#include "game/mapevents/levelrush/popups/LevelRushViewHelper.h"
#include "game/mapevents/levelrush/popups/views/LevelRushViews.h"
#include "game/mapevents/levelrush/presents/MainMapPlugin.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "game/progression/mainlevels/MainProgressionState.h"
#include "services/liveops/features/manager/FeatureManager.h"

namespace Fablewick::Economy {

namespace LR = VantrelModules::PuzzleGames::LevelRush;

std::shared_ptr<LR::LevelRushFeatureHandler> BuildLevelRush(LevelRushBuildServices services, placements::IMapPopupManager& mapPopups) {
    // The check comes before the first side effect, so a refused build leaves the feature manager,
    // the map and the popups untouched. `analytics` and `account` are not tested here and are
    // passed on even when null.
    if (!services.featureManager || !services.configuration || !services.mainProgression || !services.userSettings || !services.gifts ||
        !services.mapFacade)
        return nullptr;
    // The dependency is named by the settings class of the main progression's persistable state,
    // so it must stay the class under which that state is saved.
    services.featureManager->AddMergeDependency(
        Vantrel::SettingsClassId::Of<VantrelModules::PuzzleGame::MainLevels::MainProgressionPersistableState>());
    const LR::ConfigGetterPtr config = services.configuration->GetConfiguration<LR::LevelRushConfig>();
    auto handler = std::make_shared<LR::LevelRushFeatureHandler>(LR::LevelRushHandlerServices{
        config, std::make_shared<LR::LevelRushNotificationProvider>(services.account), services.mainProgression, services.userSettings});
    // The handler receives the feature manager through a setter, not its constructor, and has it
    // before progression and activation are built over the handler.
    handler->SetFeatureManager(services.featureManager);
    auto indices = std::make_shared<LR::MainLevelsIndices>(services.mainProgression);
    auto progression = std::make_shared<LR::LevelRushProgression>(handler, nullptr, indices, config, services.mainProgression);
    auto activation = std::make_shared<LR::LevelRushActivation>(services.featureManager, indices, services.mainProgression, config, handler,
                                                                services.analytics);
    auto viewHelper = std::make_shared<LR::LevelRushViewHelper>(config);
    // The cast makes the pointer match the interface type it is registered under. The reward flow
    // below uses the same helper object directly, without going through the repository.
    VantrelModules::Foundation::ManagerRepository::Register(std::static_pointer_cast<LR::ILevelRushViewHelper>(viewHelper),
                                                            core::reflection::TypeOf<LR::ILevelRushViewHelper>());
    auto views = std::make_shared<LR::LevelRushViewsOnScreen>();
    auto rewardFlow = std::make_shared<LR::LevelRushRewardFlow>(services.gifts, viewHelper);
    auto plugin = LR::MainMapPlugin::Create(
        {activation, progression, services.mainProgression, views, rewardFlow, std::make_shared<LR::LevelRushPresentInfoViewOnScreen>()});
    // The plug-in is appended, so those already on the map keep their places. The popups below
    // receive this same instance.
    services.mapFacade->MapPlugins().push_back(plugin);
    LR::RegisterLevelRushPopups({activation, progression, plugin, views, rewardFlow}, mapPopups);
    return handler;
}

void RegisterLevelRushTypes(core::reflection::Registry& registry) {
    LR::DescribeLevelRushData(registry);
    LR::LevelRushFeatureHandler::Describe(registry);
    LR::RegisterLevelRushPopupTypes(registry);
    registry.Class<LR::ILevelRushViewHelper>();
}

void RegisterLevelRushComponents(engine::ComponentRegistry& registry) {
    LR::RegisterLevelRushViewComponents(registry);
    LR::RegisterLevelRushPresentComponents(registry);
}

}  // namespace Fablewick::Economy
