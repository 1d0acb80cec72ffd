// The star tournament, composed by hand: the feature handler registered with the feature manager,
// the activation, the loader of its view templates (over the current engine), the shared results
// and the prizes, the cloud requests, and the road of the stars (unsubmitted stars loaded at once,
// the submitter, the collectors' factory and the synchronizer hooked into the full-screen
// changes); then the screens' half: the views' and controllers' factories, the play-flow listener,
// the placement runnable "StarTournament" and the side map button's provider.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/tournaments/star/feature/Activation.h"
#include "game/tournaments/star/feature/TemplateAssetFactory.h"
#include "game/tournaments/star/results/Results.h"
#include "game/tournaments/star/flows/ControllerFactory.h"
#include "game/tournaments/star/flows/PlayFlowListener.h"
#include "game/tournaments/star/results/Rewards.h"
#include "game/tournaments/star/sidebutton/StarTournamentSideMapButton.h"
#include "game/tournaments/star/stars/StarsRoad.h"

class IDialogViewProvider;

namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}
namespace VantrelModules::PuzzleCore::LevelPlaying {
class IPlayFlowEvents;
}
namespace VantrelModules::SideMapButtons {
class ISideMapButtonControllerProviderRegistry;
class ISideButtonsAreaLifecycleHandler;
}  // namespace VantrelModules::SideMapButtons
namespace VantrelModules::PuzzleCloud {
class IRandomPortraitsAndNames;
}
namespace OmbrelUI {
class IViewPresenter;
}
namespace placements {
class IPlacementRunnableRegistry;
}
namespace Vantrel {
class IUserSettings;
}

namespace VantrelModules::StarTournament {

struct StarTournamentSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.StarTournament.StarTournamentSystem";
    std::shared_ptr<IStarTournamentFeatureHandler> FeatureHandler;
    // The core's shared objects, for the screens' half and for tests.
    std::shared_ptr<IActivation> activation;
    std::shared_ptr<IResults> results;
    std::shared_ptr<IResultsFactory> resultsFactory;
    std::shared_ptr<IRewards> rewards;
    std::shared_ptr<IGroupRewards> groupRewards;
    std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory;
    std::shared_ptr<ISynchronizer> synchronizer;
    std::shared_ptr<IUnsubmittedStars> unsubmittedStars;
    std::shared_ptr<IStarSubmitter> starSubmitter;
    std::shared_ptr<IStarCollectorFactory> starCollectorFactory;
    std::shared_ptr<ITemplateAssetFactory> templateAssetFactory;
    // The screens' half; none when the core was built alone.
    std::shared_ptr<IStarTournamentViewFactory> viewFactory;
    std::shared_ptr<IControllerFactory> controllerFactory;
    std::shared_ptr<PlayFlowListener> playFlowListener;
    std::shared_ptr<SideMapButtonControllerProvider> sideMapButtonControllerProvider;
    std::shared_ptr<IPendingPrizeClaim> pendingPrizeClaim;
};

struct StarTournamentServices {
    std::shared_ptr<economy::IInventoryManager> inventoryManager;
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<MainProgression> mainProgression;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory;
    std::shared_ptr<UserSettings::IAccount> account;
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory;
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager;
    std::shared_ptr<IStarTournamentNotificationProvider> notificationProvider;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    // The screens' half: all of them, or none for the core alone.
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents;
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry;
    std::shared_ptr<SideMapButtons::ISideMapButtonControllerProviderRegistry> sideMapButtonControllerProviderRegistry;
    std::shared_ptr<SideMapButtons::ISideButtonsAreaLifecycleHandler> sideButtonsAreaLifecycleHandler;
    std::shared_ptr<PuzzleCloud::IRandomPortraitsAndNames> randomPortraitsAndNames;
    std::shared_ptr<IDialogViewProvider> dialogViewProvider;
    // Saves the instance's record after the start view marks the player a participant.
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
};

class StarTournamentSystemBuilder final : public Foundation::SystemBuilderFor<StarTournamentSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.StarTournament.StarTournamentSystemBuilder";
    // std::invalid_argument when a service of the core is missing, or the screens' half is given in part.
    explicit StarTournamentSystemBuilder(StarTournamentServices services);
    // Called once.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    bool HasScreens() const;
    void BuildScreens(StarTournamentSystem& system, const std::shared_ptr<StarTournamentConfigGetter>& config);
    StarTournamentServices services;
};

// The registration function of the star tournament's libraries: its data classes and builder.
void RegisterStarTournamentTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::StarTournament
