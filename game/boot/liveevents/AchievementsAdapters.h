// The achievements in the composed game: their types, the manager over the run's bus, user
// settings and configuration (in the manager repository), a level-session listener for every
// level the game view shows, and the main map's achievements badge.
#pragma once

#include "engine/scene/Event.h"

#include <memory>

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}
namespace VantrelModules::Achievements {
class AchievementsManager;
}
namespace VantrelModules::SagaCore {
class IGiftPresenter;
}

namespace Fablewick::Economy {

struct AchievementsParts {
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    // The total stars of event 21; none reads as 0.
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression;
    // The claimed reward's gift; none gives nothing.
    std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> gifts;
};

struct AchievementsBuild {
    std::shared_ptr<VantrelModules::Achievements::AchievementsManager> manager;
    // The helper's completion handler; kept by the boot for the run.
    std::shared_ptr<engine::Subscription> completion;
};

// The definitions' classes and the configuration section.
void RegisterAchievementsTypes(core::reflection::Registry& registry);
// The notification view, the list view and its item.
void RegisterAchievementsComponents(engine::ComponentRegistry& registry);
// The run's manager, listening to GameEventManager::Instance(); registered in the manager
// repository with the helper's completion handler subscribed, and the list's services (the manager,
// the user settings' synchronisation and the gift) beside it. It also gives the game view its
// listener factory and the main map buttons their badge, where those are still empty.
AchievementsBuild BuildAchievements(AchievementsParts parts);

}  // namespace Fablewick::Economy
