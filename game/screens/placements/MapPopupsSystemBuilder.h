// MapPopupsSystemBuilder: creates the one map popup manager at start-up and offers it to the
// features that register popups and to the map flow that runs them.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/game/GameSessionManager.h"
#include "game/screens/placements/MapPopupManager.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace placements {

struct MapPopupsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "MapPopups.MapPopupsSystem";
    std::shared_ptr<IMapPopupManager> mapPopupManager;
};

class MapPopupsSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<MapPopupsSystem> {
public:
    static constexpr std::string_view QualifiedName = "MapPopups.MapPopupsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // `analytics` may be empty: a popup without configuration entry is then passed over silently.
    MapPopupsSystemBuilder(std::shared_ptr<game::IGameSessionManager> gameSessionManager,
                           std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
        : gameSessionManager(std::move(gameSessionManager)), analytics(std::move(analytics)) {}
    // std::invalid_argument without the session manager; std::logic_error when the manager's
    // instance exists already.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<game::IGameSessionManager> gameSessionManager;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

}  // namespace placements
