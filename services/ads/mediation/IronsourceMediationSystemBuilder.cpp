/*
 * Assembles the ad mediation feature and starts the SDK later, once boot has completed. Build
 * makes one consent form controller and shares it with both ad providers, the start-up service and
 * the handler that forwards changed answers, so they all work from the same consent state. Nothing
 * in Build initialises the SDK: it subscribes a command to the boot event, and that command
 * updates tracking and then calls Initialize. Helpers that no other object owns go into the
 * system's keptAlive list, so the caller has to hold the returned system for as long as ads should
 * work.
 */
#include "services/ads/mediation/IronsourceMediationSystemBuilder.h"

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/ClassBuilder.h"
#include "engine/device/Application.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "platform/ads/MediationSdk.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/ads/InterstitialPresenter.h"
#include "services/ads/RewardedVideoPresenter.h"
#include "services/ads/mediation/AdImpressionRevenueEventSender.h"
#include "services/ads/mediation/IronsourceAdEventsLogger.h"
#include "services/ads/mediation/IronsourceInterstitialProvider.h"
#include "services/ads/mediation/IronsourceRewardedVideoProvider.h"
#include "services/ads/mediation/PersonalizedAdsFormController.h"
#include "services/consent/tracking/TrackingStatus.h"

namespace VantrelModules::IronsourceMediation {

using platform::ads::MediationSdk;

// Runs from the boot-completed command. The load mode, consent, user id and metadata are handed
// over before init, so the SDK starts with them in place. Consent is read once here; answers given
// later travel through the ConsentChanged subscription made in Build.
void IronsourceInitializationService::Initialize(const IronsourceData& data) {
    MediationSdk& sdk = MediationSdk::Current();
    sdk.adQualityInitialize(data.appKey, platform::ads::AdQualityConfig{data.userId});
    // In Auto mode this call is skipped and the SDK keeps its own fetching, which matches the
    // wrapper's Load, a no-op in that mode. Both sides read the same field, so they agree.
    if (data.rewardedVideoLoadMode == RewardedVideoLoadMode::Manual) sdk.setManualLoadRewardedVideo(true);
    // True when the status is NotRequired or Obtained. A player who still owes an answer therefore
    // starts with false, and is switched by the ConsentChanged handler after answering.
    const bool consented = consent->HasConsent();
    sdk.setConsent(consented);
    sdk.adQualitySetUserConsent(consented);
    sdk.setUserId(data.userId);
    sdk.setMetaData("Chartboost_Coppa", "true");
    sdk.init(data.appKey);
}

// A null tracking status is accepted: the subscription is then left empty.
IronsourcePrerequisitesTrackingService::IronsourcePrerequisitesTrackingService(std::shared_ptr<AppTracking::ITrackingStatus> status)
    : trackingStatus(std::move(status)) {
    if (trackingStatus) statusChanged = trackingStatus->OnStatusChanged().Subscribe([](AppTracking::TrackingAuthorizationStatus) {});
}

namespace Commands {

// Stores its collaborators without touching them. BootCompleted dereferences all of them
// unchecked, so none may be null by then.
InitializeIronsourceMediationCommand::InitializeIronsourceMediationCommand(
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> events, std::shared_ptr<const IronsourceData> data,
    std::shared_ptr<ITrackingService> tracking, std::shared_ptr<IInitializationService> initialization)
    : lifeCycleEvents(std::move(events)), data(std::move(data)), trackingService(std::move(tracking)), initializationService(std::move(initialization)) {}

// The handler captures a bare this, so the command must live until the event is raised; Build
// ensures that by putting it into keptAlive.
void InitializeIronsourceMediationCommand::SubscribeToAppLifecycleEvents() {
    bootCompleted = lifeCycleEvents->BootCompleted().Subscribe([this] { BootCompleted(); });
}

// Tracking comes first, so that a tracking service has had its turn before the SDK starts.
void InitializeIronsourceMediationCommand::BootCompleted() {
    trackingService->UpdateTrackingStatus();
    initializationService->Initialize(*data);
}

}  // namespace Commands

// The component belongs to its game object and the caller gets a plain pointer. DontDestroyOnLoad
// keeps the object through scene changes; without it the pause forwarding would end with the first
// scene and leave a dangling reference in the command.
EngineIronsourceLifeCycleEvents* EngineIronsourceLifeCycleEventsFactory::CreateAppLifeCycleEvent() {
    engine::Engine& running = engine::Engine::Current();
    engine::GameObject* object = running.CreateGameObject("IronsourceLifeCycleEvents");
    running.DontDestroyOnLoad(object);
    return object->AddComponent<EngineIronsourceLifeCycleEvents>();
}

// The handler captures nothing and looks the SDK up at each event, so it depends on the
// subscription alone.
void SubscribeToAppLifeCycleCommand::Run() {
    subscription = events.ApplicationPauseEvent().Subscribe([](bool paused) { MediationSdk::Current().onApplicationPause(paused); });
}

// Stores the parts; the work waits for Build, which leaves time to call SetSessionHandler.
IronsourceMediationSystemBuilder::IronsourceMediationSystemBuilder(
    std::shared_ptr<Ads::IMusicControlProvider> music, std::shared_ptr<const IronsourceData> data,
    std::shared_ptr<IAdAvailabilityProvider> availability, std::shared_ptr<Ads::IInterstitialPresenter> interstitials,
    std::shared_ptr<Ads::IRewardedVideoPresenter> videos, std::shared_ptr<AppTracking::ITrackingStatus> tracking,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle, std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> external, std::shared_ptr<ILoadingView> loading)
    : musicControlProvider(std::move(music)),
      ironsourceData(std::move(data)),
      adAvailabilityProvider(std::move(availability)),
      interstitialPresenter(std::move(interstitials)),
      rewardedVideoPresenter(std::move(videos)),
      trackingStatus(std::move(tracking)),
      applicationLifeCycleEvents(std::move(lifeCycle)),
      vantrelAnalytics(std::move(analytics)),
      externalAnalytics(std::move(external)),
      loadingView(std::move(loading)) {}

// Each call creates a new system with its own form controller and registers another pair of
// providers with the presenters.
std::shared_ptr<IronsourceMediationSystem> IronsourceMediationSystemBuilder::Build() {
    auto system = std::make_shared<IronsourceMediationSystem>();
    auto flag = std::make_shared<VantrelPrefs::SignedPrefString>("IronsourceMediation", "ConsentHasShownFormBefore",
                                                                   VantrelPrefs::FlushPolicy::Immediate);
    // Has to be owned by a shared_ptr, because the controller hands weak references to itself to
    // the SDK callbacks. It also creates its dispatcher object here, so Build belongs on the main
    // thread.
    auto form = std::make_shared<PersonalizedAdsFormController>(flag, loadingView, trackingStatus);
    system->personalizedAdsFormController = form;

    // In Auto mode the provider's constructor already makes its first video wrapper, so that
    // wrapper is listening before init runs at boot.
    rewardedVideoPresenter->RegisterRewardedVideoProvider(
        std::make_shared<IronsourceRewardedVideoProvider>(ironsourceData, adAvailabilityProvider, musicControlProvider, form));
    interstitialPresenter->Register(
        std::make_shared<IronsourceInterstitialProvider>(ironsourceData, adAvailabilityProvider, musicControlProvider, sessionHandler, form));

    system->keptAlive.push_back(std::make_shared<Analytics::AdImpressionRevenueEventSender>(vantrelAnalytics, externalAnalytics));
    // The diagnostic log of every SDK event, in the editor's builds only.
    if (engine::Application::isEditor()) system->keptAlive.push_back(std::make_shared<Logging::IronsourceAdEventsLogger>());

    // The command keeps a reference to the component, not ownership; the persistent object is what
    // keeps it valid.
    auto pauseForwarding = std::make_shared<SubscribeToAppLifeCycleCommand>(*EngineIronsourceLifeCycleEventsFactory::CreateAppLifeCycleEvent());
    pauseForwarding->Run();
    system->keptAlive.push_back(pauseForwarding);

    auto tracking = std::make_shared<IronsourcePrerequisitesTrackingService>(trackingStatus);
    auto initialization = std::make_shared<IronsourceInitializationService>(form);
    auto initialize = std::make_shared<Commands::InitializeIronsourceMediationCommand>(applicationLifeCycleEvents, ironsourceData, tracking,
                                                                                       initialization);
    // Comes after both providers are registered, so they exist when the boot event leads to init.
    initialize->SubscribeToAppLifecycleEvents();
    system->keptAlive.push_back(initialize);

    // The player's later answers reach the SDK and the add-on as well.
    auto consentChanged = std::make_shared<engine::Subscription>(form->ConsentChanged().Subscribe([](bool consented) {
        MediationSdk& sdk = MediationSdk::Current();
        sdk.setConsent(consented);
        sdk.adQualitySetUserConsent(consented);
    }));
    // The subscription has no other owner; dropping it would leave the SDK with the consent value
    // read at start-up.
    system->keptAlive.push_back(consentChanged);
    return system;
}

void RegisterMediationTypes(core::reflection::Registry& registry) {
    Analytics::IronsourceAdImpressionRevenueEvent::Describe(registry);
}

}  // namespace VantrelModules::IronsourceMediation
