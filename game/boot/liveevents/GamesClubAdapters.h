// The games club in the composed game: its manager, which works out the package's edition at
// start, and the gift popup over the run's inventory and the gift view, registered with the map
// popups.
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
namespace VantrelModules::QuenbyGamesClub {
class QuenbyGamesClubManager;
class QuenbyGiftPopupManager;
}

namespace Fablewick::Economy {

struct GamesClubBuild {
    std::shared_ptr<VantrelModules::QuenbyGamesClub::QuenbyGamesClubManager> manager;
    std::shared_ptr<VantrelModules::QuenbyGamesClub::QuenbyGiftPopupManager> popup;
};

// Both are registered in the manager repository: the popup reads the manager from there. Without
// the inventory: std::invalid_argument.
GamesClubBuild BuildGamesClub(std::shared_ptr<economy::IInventoryManager> inventory, placements::IMapPopupManager& popups);

void RegisterGamesClubTypes(core::reflection::Registry& registry);
void RegisterGamesClubViewComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Economy
