// The star tournament's core, composed by hand: the feature handler registered with the feature
// manager, the activation, the loader of its view templates (over the current engine), the shared results and the prizes, the cloud requests, and the road of
// the stars (unsubmitted stars loaded at once, the submitter, the collectors' factory and the
// synchronizer hooked into the full-screen changes). The screens' half (the views and view
// controllers of views/ and controllers/, with the flows, the play-flow listener, the placement
// and the side map button) joins this builder with the flows.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/tournaments/star/feature/Activation.h"
#include "game/tournaments/star/feature/TemplateAssetFactory.h"
#include "game/tournaments/star/results/Results.h"
#include "game/tournaments/star/results/Rewards.h"
#include "game/tournaments/star/stars/StarsRoad.h"

namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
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
};

class StarTournamentSystemBuilder final : public Foundation::SystemBuilderFor<StarTournamentSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.StarTournament.StarTournamentSystemBuilder";
    explicit StarTournamentSystemBuilder(StarTournamentServices services);
    // Called once.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    StarTournamentServices services;
};

// The registration function of the star tournament's libraries: its data classes and builder.
void RegisterStarTournamentTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::StarTournament
