#include "game/progression/liveops/RegisterProgressionLiveopsTypes.h"

#include "core/reflection/Registry.h"
#include "game/progression/liveops/hardlevels/HardLevels.h"
#include "game/progression/liveops/levelrelease/LevelRelease.h"

namespace VantrelModules::PuzzleGame {

void RegisterProgressionLiveopsTypes(core::reflection::Registry& registry) {
    LevelRelease::LevelReleaseFeatureMetaData::Describe(registry);
    LevelRelease::LevelReleaseTypeCustomData::Describe(registry);
    LevelRelease::LevelReleaseFeatureHandler::Describe(registry);
    HardLevels::HardLevelRange::Describe(registry);
    HardLevels::HardLevelsMetaData::Describe(registry);
    HardLevels::HardLevelsInstanceCustomData::Describe(registry);
    HardLevels::HardLevelsFeatureHandler::Describe(registry);
}

}  // namespace VantrelModules::PuzzleGame
