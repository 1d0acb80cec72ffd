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

namespace Fablewick::Economy {

struct AchievementsParts {
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    // The total stars of event 21; none reads as 0.
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression;
};

struct AchievementsBuild {
    std::shared_ptr<VantrelModules::Achievements::AchievementsManager> manager;
    // The helper's completion handler; kept by the boot for the run.
    std::shared_ptr<engine::Subscription> completion;
};

// The definitions' classes and the configuration section.
void RegisterAchievementsTypes(core::reflection::Registry& registry);
// The notification view.
void RegisterAchievementsComponents(engine::ComponentRegistry& registry);
// The run's manager, listening to GameEventManager::Instance(); registered in the manager
// repository with the helper's completion handler subscribed. It also gives the game view its
// listener factory and the main map buttons their badge, where those are still empty.
AchievementsBuild BuildAchievements(AchievementsParts parts);

}  // namespace Fablewick::Economy
