// The level rush in the composed game: its handler over the run's feature manager, configuration,
// main progression and account; its presents on the main map; its popups with the game's reward
// flow, which gives each present as a gift of its look's tier.
#pragma once

#include <memory>

#include "game/mapevents/levelrush/model/LevelRushFeatureHandler.h"
#include "services/liveops/features/manager/FeatureManager.h"

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace placements {
class IMapPopupManager;
}
namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::AccountModule {
class IAccount;
}
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}
namespace VantrelModules::SagaCore {
class IGiftPresenter;
class IMapFacade;
}  // namespace VantrelModules::SagaCore

namespace Fablewick::Economy {

struct LevelRushBuildServices {
    // The manager itself: the feature state's merge is told to wait for the main progression's.
    std::shared_ptr<VantrelModules::FeatureManager::FeatureManager> featureManager;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    // None reads as nobody signed in: the reminders go without a greeting.
    std::shared_ptr<VantrelModules::AccountModule::IAccount> account;
    std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> gifts;
    std::shared_ptr<VantrelModules::SagaCore::IMapFacade> mapFacade;
};

// The handler for the feature manager's list; nullptr when a service is missing. Appends the map
// plug-in, registers the five popups in their order and the view helper in the manager repository,
// and has the feature state merged after the main progression, whose farthest level the instance
// merge reads.
std::shared_ptr<VantrelModules::PuzzleGames::LevelRush::LevelRushFeatureHandler> BuildLevelRush(LevelRushBuildServices services,
                                                                                               placements::IMapPopupManager& mapPopups);

void RegisterLevelRushTypes(core::reflection::Registry& registry);
void RegisterLevelRushComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Economy
