// The bonus drop in the composed game: its types, its manager over the run's configuration, user
// settings, inventory and main progression, registered with the map popups and handed to the
// level's turn modules.
#pragma once

#include <memory>

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace economy {
class IInventoryManager;
}
namespace placements {
class IMapPopupManager;
}
namespace Vantrel {
class IUserSettingsGetterFactory;
}
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}
namespace VantrelModules::BonusDrop {
class BonusDropManager;
}
namespace VantrelModules::SideMapButtons {
class ISideMapButtonControllerProviderRegistry;
}

namespace Fablewick::Economy {

struct BonusDropParts {
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettings;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression;
    // Where the map button's provider goes; none leaves the map without it.
    std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry> sideButtons;
};

// The configuration section and the manager's class.
void RegisterBonusDropTypes(core::reflection::Registry& registry);
void RegisterBonusDropComponents(engine::ComponentRegistry& registry);
// The run's manager: registered with the popups, its map button's provider with the side buttons,
// set as the turn modules' bonus drop (until the run reset) and returned for the repository.
std::shared_ptr<VantrelModules::BonusDrop::BonusDropManager> BuildBonusDrop(BonusDropParts parts, placements::IMapPopupManager& popups);
// The turn modules forget the run's manager.
void ReleaseBonusDrop();

}  // namespace Fablewick::Economy
