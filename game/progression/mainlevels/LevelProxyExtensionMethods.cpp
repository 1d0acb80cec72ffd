/*
 * Answers level questions that need run-wide services, which are kept in one static record.
 * Initialize replaces the whole record and Reset empties it; the helpers check each service for
 * null before using it, so they also work outside a run. The context string is built by collecting
 * descriptors, adding or cutting parts by kind of level, filtering the hard-levels type and
 * joining the rest.
 */
#include "game/progression/mainlevels/LevelProxyExtensionMethods.h"

#include <algorithm>

#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "game/progression/mainlevels/MainProgressionManager.h"

namespace VantrelModules::PuzzleGame::MainLevels {

namespace {

struct Services {
    std::shared_ptr<IMainMapFeatureTypes> featureManager;
    std::shared_ptr<MainProgressionManager> mainProgression;
    std::shared_ptr<HardLevels::IHardLevels> hardLevels;
    std::string hardLevelsFeatureType;
};

Services& Current() {
    // Function-local, so it is constructed on first use and does not depend on static
    // initialisation order.
    static Services services;
    return services;
}

}  // namespace

void LevelProxyExtensionMethods::Initialize(std::shared_ptr<IMainMapFeatureTypes> featureManager,
                                            std::shared_ptr<MainProgressionManager> mainProgression,
                                            std::shared_ptr<HardLevels::IHardLevels> hardLevels, std::string hardLevelsFeatureType) {
    Current() = Services{std::move(featureManager), std::move(mainProgression), std::move(hardLevels), std::move(hardLevelsFeatureType)};
}

void LevelProxyExtensionMethods::Reset() { Current() = Services{}; }

int LevelProxyExtensionMethods::GetHardStars(const levels::LevelProxy& level) {
    return Current().mainProgression ? Current().mainProgression->GetHardStars(level) : 0;
}

std::string LevelProxyExtensionMethods::GetContextWithFeatures(const levels::LevelProxy& levelProxy) {
    const Services& services = Current();
    std::vector<std::string> parts = levelProxy.AnalyticsDescriptors();
    // The root database's class decides what counts as a main level, not its map name.
    const bool mainLevel = std::dynamic_pointer_cast<MainLevelDatabase>(levelProxy.RootDatabase()) != nullptr;
    if (mainLevel) {
        if (services.featureManager)
            for (std::string& type : services.featureManager->GetAllMainMapActiveFeatureTypes()) parts.push_back(std::move(type));
    } else if (parts.size() > 1) {
        parts.resize(1);
    }
    if (!services.hardLevelsFeatureType.empty()) {
        auto hard = std::find(parts.begin(), parts.end(), services.hardLevelsFeatureType);
        // A missing hard-levels service counts as not hard, so the type is dropped then too. For a
        // level that is not hard, "main", "hard-levels", "x" becomes "main,x". An empty configured
        // type skips this filter altogether.
        if (hard != parts.end() && !(services.hardLevels && services.hardLevels->IsLevelHard(levelProxy))) parts.erase(hard);
    }
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) joined += ",";
        joined += parts[i];
    }
    return joined;
}

}  // namespace VantrelModules::PuzzleGame::MainLevels
