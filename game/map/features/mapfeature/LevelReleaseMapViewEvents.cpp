/*
 * Relays the level release's activation as an event without arguments and recognises the main
 * map's flow by its runtime type.
 */
#include "game/map/features/mapfeature/LevelReleaseMapViewEvents.h"

#include "game/map/api/IMainMapFlow.h"

namespace Fablewick::LevelRelease {

LevelReleaseMapViewEvents::LevelReleaseMapViewEvents(VantrelModules::LevelRelease::ILevelReleaseFeatureActivation& activation) {
    // The handler captures `this`, so the object must not move while subscribed.
    relay = activation.FeatureActivated().Subscribe([this](const auto&) { activated.Invoke(); });
}

bool IsMainMapFlow(const screens::IFullScreenOwner& owner) {
    return dynamic_cast<const map::IMainMapFlow*>(&owner) != nullptr;
}

}  // namespace Fablewick::LevelRelease
