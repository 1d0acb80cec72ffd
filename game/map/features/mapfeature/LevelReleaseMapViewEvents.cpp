#include "game/map/features/mapfeature/LevelReleaseMapViewEvents.h"

namespace Fablewick::LevelRelease {

LevelReleaseMapViewEvents::LevelReleaseMapViewEvents(VantrelModules::LevelRelease::ILevelReleaseFeatureActivation& activation) {
    relay = activation.FeatureActivated().Subscribe([this](const auto&) { activated.Invoke(); });
}

}  // namespace Fablewick::LevelRelease
