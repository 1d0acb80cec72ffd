/*
 * Wires the star tournament together from the services it is given. The constructor refuses an
 * unusable set, Build creates the core objects, and BuildScreens adds views, controllers and their
 * registrations when the screen services are present. Finished objects are stored in the system
 * struct and handed on as shared pointers, so each must exist before the object that takes it is
 * built. The activation, the results and the unsubmitted stars are single objects shared by
 * several consumers. The feature handler reaches the feature manager last, once everything else
 * stands.
 */
#include "game/tournaments/star/StarTournamentSystemBuilder.h"

#include <stdexcept>

#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "game/tournaments/star/feature/FiberRunner.h"
#include "game/tournaments/star/feature/RegisterStarTournamentFeatureTypes.h"
#include "game/tournaments/star/controllers/ViewFactory.h"
#include "game/tournaments/star/flows/StarTournamentPlacement.h"
#include "game/tournaments/star/views/RewardFlowsPresents.h"
#include "game/tournaments/star/views/StarTournamentGroupRewardsWidget.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "services/sync/settings/IUserSettings.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::StarTournament {

StarTournamentSystemBuilder::StarTournamentSystemBuilder(StarTournamentServices services) : services(std::move(services)) {
    // The parameter hides the member and has already been moved from, so the checks have to go
    // through this->services; the bare name would show null pointers here.
    const StarTournamentServices& s = this->services;
    if (!s.inventoryManager) throw std::invalid_argument("inventoryManager");
    if (!s.featureManager) throw std::invalid_argument("featureManager");
    if (!s.mainProgression) throw std::invalid_argument("mainProgression");
    if (!s.configurationGetterFactory) throw std::invalid_argument("configurationGetterFactory");
    if (!s.requestFactory) throw std::invalid_argument("requestFactory");
    if (!s.fullScreenManager) throw std::invalid_argument("fullScreenManager");
    if (!s.notificationProvider) throw std::invalid_argument("notificationProvider");
    // One of these seven is enough to count as asking for the screens. With only viewPresenter
    // set, any is true and HasScreens() false, so construction fails; with none set both are false
    // and the core is built alone. userSettings belongs to neither test and may be absent in both
    // cases. account and analytics are passed on unchecked as well.
    const bool any = s.playFlowEvents || s.viewPresenter || s.placementRunnableRegistry || s.sideMapButtonControllerProviderRegistry ||
                     s.sideButtonsAreaLifecycleHandler || s.randomPortraitsAndNames || s.dialogViewProvider;
    if (any && !HasScreens()) throw std::invalid_argument("the screens' services are given in part");
}

// Must name the same seven services as the constructor's any: BuildScreens dereferences several of
// them on the strength of this answer alone.
bool StarTournamentSystemBuilder::HasScreens() const {
    const StarTournamentServices& s = services;
    return s.playFlowEvents && s.viewPresenter && s.placementRunnableRegistry && s.sideMapButtonControllerProviderRegistry &&
           s.sideButtonsAreaLifecycleHandler && s.randomPortraitsAndNames && s.dialogViewProvider;
}

namespace {

// The instance's record lives in the local settings, kept by the feature manager.
class LocalSettingsSave final : public IStarTournamentRecordSave {
public:
    explicit LocalSettingsSave(std::shared_ptr<Vantrel::IUserSettings> settings) : settings(std::move(settings)) {}
    void Save() override { settings->SaveLocalSettings(); }

private:
    std::shared_ptr<Vantrel::IUserSettings> settings;
};

}  // namespace

void StarTournamentSystemBuilder::BuildScreens(StarTournamentSystem& system, const std::shared_ptr<StarTournamentConfigGetter>&) {
    const StarTournamentServices& s = services;
    std::shared_ptr<IStarTournamentRecordSave> save;
    // Without user settings save stays null, and that null is what the claiming goals and the
    // controllers receive.
    if (s.userSettings) save = std::make_shared<LocalSettingsSave>(s.userSettings);
    // The views claim the group goals into the inventory; the synchronizer and the flows read the
    // same shared results underneath.
    auto claimingGoals = std::make_shared<ClaimingGroupRewards>(system.groupRewards, s.inventoryManager, save);
    // The view factory and the controllers get the same claimingGoals object, so group goals are
    // claimed along one path whichever side starts it.
    system.viewFactory = std::make_shared<ViewFactory>(system.templateAssetFactory, system.rewards, claimingGoals, s.mainProgression,
                                                       s.randomPortraitsAndNames);
    // These view services are reached through Current() and not owned by the system, so only empty
    // slots are filled; a presenter or an inventory set earlier is kept.
    StarTournamentViewServices& views = StarTournamentViewServices::Current();
    if (!views.presents) views.presents = std::make_shared<RewardFlowsPresents>();
    if (!views.inventory) views.inventory = s.inventoryManager;
    // Written at once: a prize the service marked presented must survive a crash before its grant.
    auto pendingStored = std::make_shared<VantrelPrefs::SignedPrefString>(PendingPrizeClaimData::kDomain, PendingPrizeClaimData::kKey,
                                                                          VantrelPrefs::FlushPolicy::Immediate);
    system.pendingPrizeClaim =
        std::make_shared<PendingPrizeClaim>(std::make_shared<VantrelPrefs::LocalStorageJSONObject<PendingPrizeClaimData>>(pendingStored));
    // Copies the pointers as they are now: viewFactory and pendingPrizeClaim must already be set,
    // or the controllers would be built with null.
    system.controllerFactory = std::make_shared<StarTournamentControllerFactory>(
        ControllerFactoryServices{system.activation, system.viewFactory, system.rewards, system.cloudRequestFactory, s.dialogViewProvider,
                                  std::make_shared<FiberRunner>(), claimingGoals, system.pendingPrizeClaim, save});
    system.playFlowListener = std::make_shared<PlayFlowListener>(system.starCollectorFactory, system.controllerFactory, system.activation);
    // From here on the listener is hooked to outside events, so its collectors' and controllers'
    // factories have to exist first. The dereferences rely on BuildScreens being called only when
    // HasScreens() holds.
    system.playFlowListener->Register(*s.playFlowEvents, *s.fullScreenManager, *s.sideButtonsAreaLifecycleHandler);
    StarTournamentPlacementBuilder::Build(*s.placementRunnableRegistry, system.activation, system.controllerFactory, system.results);
    // Takes part of the core as well as the screens' objects, which is why Build fills the
    // synchronizer, the submitter and the results' factory before calling BuildScreens. The button
    // gets a fiber runner of its own, as do the controllers, the synchronizer and the submitter.
    system.sideMapButtonControllerProvider = std::make_shared<SideMapButtonControllerProvider>(SideMapButtonServices{
        system.activation, system.viewFactory, system.controllerFactory, s.viewPresenter, system.cloudRequestFactory, std::make_shared<FiberRunner>(),
        system.results, s.dialogViewProvider, system.synchronizer, system.starSubmitter, system.resultsFactory});
    s.sideMapButtonControllerProviderRegistry->Register(system.sideMapButtonControllerProvider);
}

std::shared_ptr<Foundation::ISystem> StarTournamentSystemBuilder::Build() {
    auto system = std::make_shared<StarTournamentSystem>();
    auto config = services.configurationGetterFactory->GetConfiguration<StarTournamentConfig>();
    // Created before the activation, which takes it, but registered only at the end of Build. The
    // same config object also serves the activation and the rewards.
    auto handler = std::make_shared<StarTournamentFeatureHandler>(std::make_shared<StateMerger>(), config, services.notificationProvider);
    auto activation = std::make_shared<Activation>(services.featureManager, handler, services.mainProgression, config);
    system->rewards = std::make_shared<Rewards>(config, services.inventoryManager);
    system->resultsFactory = std::make_shared<ResultsFactory>(std::make_shared<ResultsDataPreparationFactory>(services.account));
    // The one results object of the system: the synchronizer, the group rewards, the placement and
    // the side button all receive this pointer. A second CreateResults() for any of them would
    // split the state they share.
    system->results = system->resultsFactory->CreateResults();
    system->cloudRequestFactory =
        std::make_shared<StarTournamentCloudRequestFactory>(services.requestFactory, activation, services.mainProgression, services.analytics);
    system->synchronizer = std::make_shared<Synchronizer>(activation, services.fullScreenManager, system->cloudRequestFactory, system->results,
                                                          std::make_shared<FiberRunner>());
    // Written at once: stars won just before the app is killed are not to be lost.
    auto stored = std::make_shared<VantrelPrefs::SignedPrefString>(UnsubmittedStarsData::kDomain, UnsubmittedStarsData::kKey,
                                                                   VantrelPrefs::FlushPolicy::Immediate);
    // The submitter and the collectors' factory below take this same object, so stars recorded
    // through one are visible to the other. It must be assigned before them, since they copy the
    // pointer when constructed.
    system->unsubmittedStars =
        std::make_shared<UnsubmittedStars>(std::make_shared<VantrelPrefs::LocalStorageJSONObject<UnsubmittedStarsData>>(stored), activation);
    system->starSubmitter = std::make_shared<StarSubmitter>(system->cloudRequestFactory, std::make_shared<FiberRunner>(), system->unsubmittedStars);
    system->starCollectorFactory = std::make_shared<StarCollectorFactory>(services.mainProgression, system->unsubmittedStars, system->starSubmitter);
    // The engine is looked up once, here, so it has to be the current one by the time Build runs.
    system->templateAssetFactory = std::make_shared<TemplateAssetFactory>(engine::Engine::Current());
    system->groupRewards = std::make_shared<GroupRewards>(activation, system->results);
    // BuildScreens reads the activation from the system, not from this local, so the assignment
    // must come before that call.
    system->activation = activation;
    if (HasScreens()) BuildScreens(*system, config);
    // Done after all construction: if something above throws, the feature manager has not been
    // given a handler for a half-built system.
    services.featureManager->RegisterFeatureHandler(handler);
    system->FeatureHandler = handler;
    return system;
}

// The feature, stars and flows types are registered by their own functions; the system is then
// declared as an ISystem and its builder added.
void RegisterStarTournamentTypes(core::reflection::Registry& registry) {
    RegisterStarTournamentFeatureTypes(registry);
    RegisterStarTournamentStarsTypes(registry);
    RegisterStarTournamentFlowsTypes(registry);
    registry.Class<StarTournamentSystem>().Implements<Foundation::ISystem>();
    Foundation::RegisterSystemBuilder<StarTournamentSystemBuilder>(registry);
}

}  // namespace VantrelModules::StarTournament
