#include "game/tournaments/star/StarTournamentSystemBuilder.h"

#include <stdexcept>

#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "game/tournaments/star/feature/FiberRunner.h"
#include "game/tournaments/star/feature/RegisterStarTournamentFeatureTypes.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::StarTournament {

StarTournamentSystemBuilder::StarTournamentSystemBuilder(StarTournamentServices services) : services(std::move(services)) {
    const StarTournamentServices& s = this->services;
    if (!s.inventoryManager) throw std::invalid_argument("inventoryManager");
    if (!s.featureManager) throw std::invalid_argument("featureManager");
    if (!s.mainProgression) throw std::invalid_argument("mainProgression");
    if (!s.configurationGetterFactory) throw std::invalid_argument("configurationGetterFactory");
    if (!s.requestFactory) throw std::invalid_argument("requestFactory");
    if (!s.fullScreenManager) throw std::invalid_argument("fullScreenManager");
    if (!s.notificationProvider) throw std::invalid_argument("notificationProvider");
}

std::shared_ptr<Foundation::ISystem> StarTournamentSystemBuilder::Build() {
    auto system = std::make_shared<StarTournamentSystem>();
    auto config = services.configurationGetterFactory->GetConfiguration<StarTournamentConfig>();
    auto handler = std::make_shared<StarTournamentFeatureHandler>(std::make_shared<StateMerger>(), config, services.notificationProvider);
    auto activation = std::make_shared<Activation>(services.featureManager, handler, services.mainProgression, config);
    system->rewards = std::make_shared<Rewards>(config, services.inventoryManager);
    system->resultsFactory = std::make_shared<ResultsFactory>(std::make_shared<ResultsDataPreparationFactory>(services.account));
    system->results = system->resultsFactory->CreateResults();
    system->cloudRequestFactory =
        std::make_shared<StarTournamentCloudRequestFactory>(services.requestFactory, activation, services.mainProgression, services.analytics);
    system->synchronizer = std::make_shared<Synchronizer>(activation, services.fullScreenManager, system->cloudRequestFactory, system->results,
                                                          std::make_shared<FiberRunner>());
    // Written at once: stars won just before the app is killed are not to be lost.
    auto stored = std::make_shared<VantrelPrefs::SignedPrefString>(UnsubmittedStarsData::kDomain, UnsubmittedStarsData::kKey,
                                                                   VantrelPrefs::FlushPolicy::Immediate);
    system->unsubmittedStars =
        std::make_shared<UnsubmittedStars>(std::make_shared<VantrelPrefs::LocalStorageJSONObject<UnsubmittedStarsData>>(stored), activation);
    system->starSubmitter = std::make_shared<StarSubmitter>(system->cloudRequestFactory, std::make_shared<FiberRunner>(), system->unsubmittedStars);
    system->starCollectorFactory = std::make_shared<StarCollectorFactory>(services.mainProgression, system->unsubmittedStars, system->starSubmitter);
    system->templateAssetFactory = std::make_shared<TemplateAssetFactory>(engine::Engine::Current());
    system->groupRewards = std::make_shared<GroupRewards>(activation, system->results);
    services.featureManager->RegisterFeatureHandler(handler);
    system->activation = activation;
    system->FeatureHandler = handler;
    return system;
}

void RegisterStarTournamentTypes(core::reflection::Registry& registry) {
    RegisterStarTournamentFeatureTypes(registry);
    RegisterStarTournamentStarsTypes(registry);
    registry.Class<StarTournamentSystem>().Implements<Foundation::ISystem>();
    Foundation::RegisterSystemBuilder<StarTournamentSystemBuilder>(registry);
}

}  // namespace VantrelModules::StarTournament
