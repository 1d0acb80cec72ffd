// Level helpers that need the run's services: a level's hard stars and its analytics context
// with the live features running on the main map.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/LevelProxy.h"
#include "game/progression/mainlevels/IHardLevels.h"

namespace VantrelModules::PuzzleGame::MainLevels {

class MainProgressionManager;

// The feature types running on the main map.
// Port: filled by the feature manager through game/progression/liveops (MainMapFeatureTypes);
// stand-in: tests/game/progression/liveops/LiveopsFakes.h (FakeMainMapFeatureTypes).
class IMainMapFeatureTypes {
public:
    virtual ~IMainMapFeatureTypes() = default;
    // The distinct types of the activated instances whose handler is a main-map feature.
    virtual std::vector<std::string> GetAllMainMapActiveFeatureTypes() = 0;
};

// The services are the run's: start-up stores them once, Reset forgets them.
class LevelProxyExtensionMethods {
public:
    // `hardLevelsFeatureType` is the type of the hard-levels handler ("hard-levels").
    static void Initialize(std::shared_ptr<IMainMapFeatureTypes> featureManager, std::shared_ptr<MainProgressionManager> mainProgression,
                           std::shared_ptr<HardLevels::IHardLevels> hardLevels, std::string hardLevelsFeatureType);
    static void Reset();

    // The stored hard stars; 0 before Initialize.
    static int GetHardStars(const levels::LevelProxy& level);
    // A main level: all its analytics descriptors, then the main map's running feature types; any
    // other level: its first descriptor. The hard-levels type is dropped once for a level that is
    // not hard. Joined with ",".
    static std::string GetContextWithFeatures(const levels::LevelProxy& levelProxy);
};

}  // namespace VantrelModules::PuzzleGame::MainLevels
