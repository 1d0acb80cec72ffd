// The main progression's view of the feature manager: the types running on the main map.
#pragma once

#include <memory>

#include "game/progression/mainlevels/LevelProxyExtensionMethods.h"
#include "services/liveops/features/manager/FeatureManager.h"

namespace VantrelModules::PuzzleGame {

class MainMapFeatureTypes final : public MainLevels::IMainMapFeatureTypes {
public:
    explicit MainMapFeatureTypes(std::shared_ptr<FeatureManager::FeatureManager> featureManager) : featureManager(std::move(featureManager)) {}
    std::vector<std::string> GetAllMainMapActiveFeatureTypes() override { return featureManager->GetAllMainMapActiveFeatureTypes(); }

private:
    std::shared_ptr<FeatureManager::FeatureManager> featureManager;
};

}  // namespace VantrelModules::PuzzleGame
