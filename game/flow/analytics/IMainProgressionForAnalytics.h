// IMainProgressionForAnalytics: what the level events read of the main progression.
#pragma once

#include "game/levels/LevelProxy.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Port: filled by MainProgressionForAnalyticsProvider (game/boot/glue/ProgressionProviders.h); stand-in:
// tests/game/flow/analytics/LevelEventsTests.cpp (FixedMainProgression).
class IMainProgressionForAnalytics {
public:
    virtual ~IMainProgressionForAnalytics() = default;
    // The human number of the last playable level of the main map.
    virtual int MaxAvailableLevelHumanNumber() const = 0;
    // Invalid when no level is unlocked.
    virtual levels::LevelProxy GetFarthestUnlockedLevelProxy() const = 0;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
