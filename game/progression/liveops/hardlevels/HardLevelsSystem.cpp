/*
 * Assembles the hard levels feature from the services the builder holds. The handler is registered
 * with the feature manager first, then the activation is built over both, and the popups, the
 * timer controller and the HardLevels object all share that one activation. The system returned
 * owns these parts, and the difficulty modifier works from the same HardLevels object.
 */
#include "game/progression/liveops/hardlevels/HardLevelsSystem.h"

#include <stdexcept>

namespace VantrelModules::HardLevels {

std::shared_ptr<Foundation::ISystem> HardLevelsSystemBuilder::Build() {
    if (!featureManager) throw std::invalid_argument("featureManager");
    // Without a factory the popups get a null difficultyConfig and the build still goes on.
    std::shared_ptr<DifficultyConfigGetter> difficultyConfig =
        configurationGetterFactory ? configurationGetterFactory->GetConfiguration<leveldialogs::DifficultyConfig>() : nullptr;
    auto databaseGetter = std::make_shared<levels::LevelDatabaseGetter>(levelDatabaseCollection, levels::MapIdentifier("Main"));
    auto handler = std::make_shared<HardLevelsFeatureHandler>(std::move(databaseGetter));
    featureManager->RegisterFeatureHandler(handler);
    auto assetModel = std::make_shared<AssetModel>();
    auto controllersFactory = std::make_shared<ControllersFactory>(viewPresenter, assetModel);
    auto activation = std::make_shared<HardLevelsActivation>(featureManager, handler, userSettings, mainProgression);

    auto system = std::make_shared<HardLevelsSystem>();
    system->featureTypeHandler = handler;
    system->activation = activation;
    system->popups = std::make_shared<HardLevelsPopups>(mapPopupManager, mainProgression, activation, difficultyConfig, controllersFactory);
    system->timerController = std::make_shared<HardLevelsTimerController>(activation, mainProgression);
    system->hardLevels = std::make_shared<HardLevels>(activation);
    // Optional too: without a registry the system is complete, but no modifier is created.
    if (levelDifficultyModifiersRegistry)
        levelDifficultyModifiersRegistry->Register(std::make_shared<HardLevelsLevelDifficultyModifier>(system->hardLevels));
    return system;
}

}  // namespace VantrelModules::HardLevels
