/*
 * Builds the ads in three stages and registers their types. The first stage creates the
 * configuration and both presenters, with requirements that need no level data; the second adds
 * the level requirements to those same presenters; the third connects the interstitial presenter
 * to play flows and to the controller that shows ads. The stages share objects through the system
 * fields and constructor types registered at the end. An adapter for the end-of-level dialogs
 * converts their parameters into the ad services' own.
 */
#include "game/ads/AdsSystemBuilders.h"

#include <cmath>
#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "game/presentation/level/view/GameViewServices.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "runtime/config/identity/InstallTime.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/ads/RegisterAdsServiceTypes.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/analytics/external/MeasurementPartners.h"
#include "services/accounts/api/IAccount.h"

namespace Fablewick::Ads {

namespace Saga = VantrelModules::SagaGame::AdsForSagaGame;
namespace Req = VantrelModules::PuzzleGame::Ad::Requirements;

namespace {

// Lets the video presenter pause and resume the game's music through the ad services' interface.
// Without a music provider both calls do nothing, so the presenter can be given this adapter in
// either case.
class MusicOverGame final : public VA::IMusicControlProvider {
public:
    explicit MusicOverGame(std::shared_ptr<Fablewick::IMusicControlProvider> music) : music(std::move(music)) {}
    void PauseMusic() override {
        if (music) music->PauseMusic();
    }
    void ResumeMusic() override {
        if (music) music->ResumeMusic();
    }

private:
    std::shared_ptr<Fablewick::IMusicControlProvider> music;
};

}  // namespace

// Creates the parts from the bottom up, since each constructor takes the ones before it. Every
// call makes a fresh set, so systems that must share requirements and loaded ads have to take the
// presenters from one built system.
std::shared_ptr<VantrelModules::Foundation::ISystem> AdsSystemBuilder::Build() {
    // One clock serves the cool-downs, both presenters and the time requirement, so their times
    // are comparable.
    auto clock = std::make_shared<VantrelModules::RuntimeTools::VantrelDateTime>();
    auto configuration = std::make_shared<VA::Configuration::AdConfigurationProvider>(
        *configurationManager, configurationGetterFactory->GetConfiguration<VA::Configuration::AdConfigContainer>(), attribution, account,
        analytics);
    // Both presenters get the same session handler, so neither works from a session state of its
    // own.
    auto session = std::make_shared<VA::SessionHandler::AndroidSessionHandler>();
    // The configuration goes in here and into the time requirement below, so both follow the one
    // provider that is also handed out in the system.
    auto coolDowns =
        std::make_shared<VA::RewardedVideoCoolDowns>(configuration, std::make_shared<VA::RewardedVideoStoreFactory>(clock), clock);
    // Kept in a variable because it is used twice: by the presenter and as the system's
    // rewardedVideoAnalytics, through which screens log their placements.
    auto videoAnalytics = std::make_shared<VA::RewardedVideoAnalytics>(analytics);
    auto videos = std::make_shared<VA::RewardedVideoPresenter>(std::make_shared<MusicOverGame>(music), coolDowns, videoAnalytics, session, clock);
    auto interstitials = std::make_shared<VA::InterstitialPresenter>(VA::MakeInterstitialStorage(), clock,
                                                                     std::make_shared<VA::InterstitialAnalytics>(analytics), session);
    // These two need only the install time and the paying state. The level requirement needs the
    // main progression and is added by AdManagerSystemBuilder.
    interstitials->RegisterRequirement(std::make_shared<VA::InterstitialTimeRequirement>(configuration, installTime, clock));
    interstitials->RegisterRequirement(std::make_shared<VA::InterstitialNotPayingUserRequirement>(payingUser));
    auto system = std::make_shared<AdsSystem>();
    system->adConfigurationProvider = configuration;
    system->rewardedVideoPresenter = videos;
    system->interstitialPresenter = interstitials;
    system->rewardedVideoAnalytics = videoAnalytics;
    return system;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> AdManagerSystemBuilder::Build() {
    // Checked before anything is registered, so a failed build leaves neither presenter with only
    // half of the level rules.
    if (!configuration || !mainProgression || !videos || !interstitials)
        throw std::invalid_argument("AdManagerSystemBuilder needs the ad configuration, the main progression and both presenters");
    // Registering changes the presenters that were passed in; the returned system carries nothing.
    // A second build on the same presenters would add both requirements again.
    interstitials->RegisterRequirement(std::make_shared<Req::InterstitialLevelRequirement>(configuration, mainProgression));
    videos->RegisterRequirement(std::make_shared<Req::RewardedVideoLevelRequirement>(configuration, mainProgression));
    return std::make_shared<AdManagerSystem>();
}

// The controller and the requester must get the same interstitial presenter: the ad requested at a
// level start is the one the controller later asks to show. The requester subscribes in its
// constructor, so flows created before this build get no hook.
std::shared_ptr<VantrelModules::Foundation::ISystem> AdsForSagaGameSystemBuilder::Build() {
    auto system = std::make_shared<AdsForSagaGameSystem>();
    system->interstitialController = std::make_shared<Saga::InterstitialController>(interstitials, availability);
    system->requester = std::make_shared<Saga::InterstitialRequester>(interstitials, *playFlowEvents);
    return system;
}

// Converts the dialog's parameters and hands back the presenter's coroutine; nothing is awaited
// here, and the caller has to run it.
Fibers::Coroutine EndLevelVideos::FetchAndShow(leveldialogs::RewardedVideoParameters parameters, std::function<void(bool)> onCompleted,
                                               float fetchTimeout) {
    // The presenter takes whole seconds, so the timeout is rounded up and a fraction never
    // shortens the wait: 2.5 becomes 3, 0.2 becomes 1 rather than 0, and 4.0 stays 4.
    return presenter->FetchAndShowRewardedVideo(VA::RewardedVideoParameters(parameters.adGroupContext, parameters.rewardType, parameters.rewardAmount),
                                                std::move(onCompleted), static_cast<int>(std::ceil(fetchTimeout)));
}

void EndLevelVideos::LogVideoPlacementDisplayed(const leveldialogs::RewardedVideoParameters& parameters) {
    analytics->LogVideoPlacementDisplayed(VA::RewardedVideoParameters(parameters.adGroupContext, parameters.rewardType, parameters.rewardAmount));
}

// The service types come first, then the interfaces, the classes and the three systems with their
// builders.
void RegisterAdsSystemTypes(core::reflection::Registry& registry) {
    VA::RegisterAdsServiceTypes(registry);
    registry.Interface<VA::Configuration::IAdConfigurationProvider>();
    registry.Interface<VA::IRewardedVideoPresenter>();
    registry.Interface<VA::IInterstitialPresenter>();
    registry.Interface<Saga::IInterstitialController>();
    // Only the interface is named here; its implementation is registered by whoever provides the
    // switch.
    registry.Interface<Saga::IInterstitialAvailabilityProvider>();
    registry.Interface<VA::IRewardedVideoAnalytics>("VantrelModules.Ads.IRewardedVideoAnalytics");
    registry.Interface<gameview::IInLevelAdOffer>("Gameview.IInLevelAdOffer");
    registry.Class<VA::RewardedVideoAnalytics>("VantrelModules.Ads.RewardedVideoAnalytics").Implements<VA::IRewardedVideoAnalytics>();
    registry.Class<VA::Configuration::AdConfigurationProvider>().Implements<VA::Configuration::IAdConfigurationProvider>();
    registry.Class<VA::RewardedVideoPresenter>().Implements<VA::IRewardedVideoPresenter>();
    registry.Class<VA::InterstitialPresenter>().Implements<VA::IInterstitialPresenter>();
    registry.Class<Saga::InterstitialController>().Implements<Saga::IInterstitialController>();
    // Each field string names the member beside it; a new member of the system is not described to
    // the registry until it gets a line here.
    registry.Class<AdsSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("adConfigurationProvider", &AdsSystem::adConfigurationProvider)
        .Field("rewardedVideoPresenter", &AdsSystem::rewardedVideoPresenter)
        .Field("interstitialPresenter", &AdsSystem::interstitialPresenter)
        .Field("rewardedVideoAnalytics", &AdsSystem::rewardedVideoAnalytics);
    // The type list follows the order of the builder's constructor parameters. A dependency added
    // to the constructor has to be added here at the same position.
    VantrelModules::Foundation::RegisterSystemBuilder<AdsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager>,
                     std::shared_ptr<VantrelModules::Analytics::IAnalytics>, std::shared_ptr<VantrelModules::Analytics::IPersistableAttributionCache>,
                     std::shared_ptr<VantrelModules::AccountModule::IAccount>,
                     std::shared_ptr<VantrelModules::InstallTimeTracking::IInstallTime>, std::shared_ptr<Fablewick::IMusicControlProvider>,
                     std::shared_ptr<VA::IPayingUserProvider>>();
    registry.Class<AdManagerSystem>().Implements<VantrelModules::Foundation::ISystem>();
    VantrelModules::Foundation::RegisterSystemBuilder<AdManagerSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VA::Configuration::IAdConfigurationProvider>, std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression>,
                     std::shared_ptr<VA::IRewardedVideoPresenter>, std::shared_ptr<VA::IInterstitialPresenter>>();
    // The requester is left out on purpose of access: it is only kept alive by the system, and no
    // other system takes it.
    registry.Class<AdsForSagaGameSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("interstitialController", &AdsForSagaGameSystem::interstitialController);
    VantrelModules::Foundation::RegisterSystemBuilder<AdsForSagaGameSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VA::IInterstitialPresenter>, std::shared_ptr<Saga::IInterstitialAvailabilityProvider>,
                     std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents>>();
}

}  // namespace Fablewick::Ads
