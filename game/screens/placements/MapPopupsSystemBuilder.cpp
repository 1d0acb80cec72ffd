// The map popups' composition: one manager per run of the game, with the default order.
#include "game/screens/placements/MapPopupsSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/IAnalytics.h"

#include <stdexcept>

namespace placements {

// Build wraps the single popup manager in a system object, and Describe registers that system
// together with the builder and its two constructor dependencies. A second Build throws until
// MapPopupManager::ResetInstance has run, since CreateInstance refuses a second instance.
std::shared_ptr<VantrelModules::Foundation::ISystem> MapPopupsSystemBuilder::Build() {
    if (!gameSessionManager) throw std::invalid_argument("MapPopupsSystemBuilder needs the game session manager");
    auto system = std::make_shared<MapPopupsSystem>();
    // The null sorter leaves the order to DefaultSorter.
    system->mapPopupManager = MapPopupManager::CreateInstance(gameSessionManager, nullptr, analytics);
    return system;
}

void MapPopupsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<MapPopupsSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("mapPopupManager", &MapPopupsSystem::mapPopupManager);
    // These types must match the constructor's parameters in order.
    VantrelModules::Foundation::RegisterSystemBuilder<MapPopupsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<game::IGameSessionManager>, std::shared_ptr<VantrelModules::Analytics::IAnalytics>>();
}

}  // namespace placements
