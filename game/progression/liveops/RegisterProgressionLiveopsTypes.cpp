#include "game/progression/liveops/RegisterProgressionLiveopsTypes.h"

#include "core/reflection/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/progression/liveops/hardlevels/HardLevels.h"
#include "game/progression/liveops/hardlevels/HardLevelsPopups.h"
#include "game/progression/liveops/hardlevels/HardLevelsTimer.h"
#include "game/progression/liveops/hardlevels/HardLevelsViews.h"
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
    HardLevels::HardLevelsPopups::Describe(registry);
}

void RegisterProgressionLiveopsComponents(engine::ComponentRegistry& registry) {
    HardLevels::HardLevelsView::Describe(registry);
    HardLevels::HardLevelsTimer::Describe(registry);
}

}  // namespace VantrelModules::PuzzleGame
