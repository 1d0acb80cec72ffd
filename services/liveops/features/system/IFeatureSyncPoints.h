// The moments at which the screen is black between two screens, when feature handlers may rebuild
// their state; the game raises them (its full-screen changes and the view manager's fades).
#pragma once

#include "engine/scene/Event.h"

namespace VantrelModules::FeatureManager {

class IFeatureSyncPoints {
public:
    virtual ~IFeatureSyncPoints() = default;
    virtual engine::EventView<> SafeForFeaturesToSync() = 0;
};

}  // namespace VantrelModules::FeatureManager
