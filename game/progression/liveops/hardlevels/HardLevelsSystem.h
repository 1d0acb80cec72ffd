// The start-up wiring of hard levels: the handler registered with the feature manager, the
// activation, the four map popups, the countdown's controller, and the difficulty modifier.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelDifficultyModifiersRegistry.h"
#include "game/progression/liveops/hardlevels/HardLevels.h"
#include "game/progression/liveops/hardlevels/HardLevelsPopups.h"
#include "game/progression/liveops/hardlevels/HardLevelsTimer.h"

namespace VantrelModules::HardLevels {

// What Build hands back: shared ownership of the feature's long-lived parts. The pointers start
// out null and the builder fills them in, so a default-constructed system is empty.
struct HardLevelsSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.HardLevels.HardLevelsSystem";
    std::shared_ptr<IHardLevels> hardLevels;
    // The same instance that the feature manager and the activation were given.
    std::shared_ptr<IHardLevelsFeatureTypeHandler> featureTypeHandler;
    // Kept for the run with the system.
    std::shared_ptr<IHardLevelsActivation> activation;
    std::shared_ptr<IHardLevelsPopups> popups;
    // Its destructor terminates the countdown's fiber, so dropping the last reference stops the
    // updates.
    std::shared_ptr<HardLevelsTimerController> timerController;
};

// Stores the services and does no work until Build. Build leaves the stored pointers in place, so
// a second call would make another handler and register that one with the feature manager as well.
class HardLevelsSystemBuilder : public Foundation::SystemBuilderFor<HardLevelsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.HardLevels.HardLevelsSystemBuilder";
    // Nothing is checked here: a null featureManager surfaces only in Build, as
    // std::invalid_argument.
    HardLevelsSystemBuilder(std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression,
                            std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<placements::IMapPopupManager> mapPopupManager,
                            std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                            std::shared_ptr<Vantrel::IUserSettings> userSettings,
                            std::shared_ptr<levels::ILevelDifficultyModifiersRegistry> levelDifficultyModifiersRegistry,
                            std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection,
                            std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter)
        : mainProgression(std::move(mainProgression)),
          featureManager(std::move(featureManager)),
          mapPopupManager(std::move(mapPopupManager)),
          configurationGetterFactory(std::move(configurationGetterFactory)),
          userSettings(std::move(userSettings)),
          levelDifficultyModifiersRegistry(std::move(levelDifficultyModifiersRegistry)),
          levelDatabaseCollection(std::move(levelDatabaseCollection)),
          viewPresenter(std::move(viewPresenter)) {}
    // Needs a running engine (the countdown listens to its objects).
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    // Shared by the activation, the popups and the timer controller, which asks it for the
    // farthest unlocked level.
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<placements::IMapPopupManager> mapPopupManager;
    // May be null; the popups then have no difficulty configuration.
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    // May be null; hard levels then add no difficulty modifier.
    std::shared_ptr<levels::ILevelDifficultyModifiersRegistry> levelDifficultyModifiersRegistry;
    // Gives the handler its level database, narrowed in Build to the map named "Main".
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection;
    // Reaches every view controller through the controllers factory.
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
};

}  // namespace VantrelModules::HardLevels
