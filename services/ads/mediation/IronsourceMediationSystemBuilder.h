// The mediation adapter's composition: both providers registered with the presenters, the consent
// form, the impression revenue, the pause forwarding and the SDK's start-up at boot completed.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "services/ads/mediation/IronsourceData.h"

namespace core::reflection {
class Registry;
}
namespace VantrelModules::Ads {
class IMusicControlProvider;
class IInterstitialPresenter;
class IRewardedVideoPresenter;
}  // namespace VantrelModules::Ads
namespace VantrelModules::AppTracking {
class ITrackingStatus;
}
namespace VantrelModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace VantrelModules::Analytics {
class IAnalytics;
class IExternalAnalytics;
}  // namespace VantrelModules::Analytics

namespace VantrelModules::IronsourceMediation {

// Held here through shared_ptr alone, so the declaration is enough; sources that call it include
// the full header.
class IPersonalizedAdsFormController;

// What Build returns. Releasing it also releases the helpers in keptAlive and, with them, their
// subscriptions.
struct IronsourceMediationSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.IronsourceMediation.IronsourceMediationSystem";
    // The same controller the providers use, exposed so that the form can also be opened outside
    // an ad show.
    std::shared_ptr<IPersonalizedAdsFormController> personalizedAdsFormController;
    // What lives for the run through its subscriptions alone.
    std::vector<std::shared_ptr<void>> keptAlive;
};

// The SDK's start-up, in the SDK's order. Consent is the form's stored outcome, not a constant.
class IronsourceInitializationService final : public IInitializationService {
public:
    explicit IronsourceInitializationService(std::shared_ptr<IPersonalizedAdsFormController> consent) : consent(std::move(consent)) {}
    // Passes the settings and the current consent to the SDK, then starts it. Expects a non-null
    // consent controller.
    void Initialize(const IronsourceData& data) override;

private:
    // Asked for HasConsent at Initialize, not at construction, so an answer given in between still
    // counts.
    std::shared_ptr<IPersonalizedAdsFormController> consent;
};

// The tracking step of the start-up. Its UpdateTrackingStatus is empty, so the boot command goes
// straight on to initialisation.
class IronsourcePrerequisitesTrackingService final : public ITrackingService {
public:
    explicit IronsourcePrerequisitesTrackingService(std::shared_ptr<AppTracking::ITrackingStatus> trackingStatus);
    void UpdateTrackingStatus() override {}

private:
    // May be null, in which case statusChanged stays empty.
    std::shared_ptr<AppTracking::ITrackingStatus> trackingStatus;
    engine::Subscription statusChanged;
};

namespace Commands {

// Joins the boot event to the SDK's start-up. Creating it has no effect until
// SubscribeToAppLifecycleEvents or Run is called.
class InitializeIronsourceMediationCommand {
public:
    InitializeIronsourceMediationCommand(std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
                                         std::shared_ptr<const IronsourceData> data, std::shared_ptr<ITrackingService> trackingService,
                                         std::shared_ptr<IInitializationService> initializationService);
    void SubscribeToAppLifecycleEvents();
    // Same effect as calling SubscribeToAppLifecycleEvents directly, as Build does. Use one of the
    // two: a second call assigns a new subscription over the first.
    void Run() { SubscribeToAppLifecycleEvents(); }

private:
    // Updates tracking, then initialises the SDK with the stored data.
    void BootCompleted();

    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents;
    std::shared_ptr<const IronsourceData> data;
    std::shared_ptr<ITrackingService> trackingService;
    std::shared_ptr<IInitializationService> initializationService;
    // Its handler points back at this command, so the two belong together: the subscription is a
    // member and shares the command's lifetime.
    engine::Subscription bootCompleted;
};

}  // namespace Commands

// Raises the app's pause and resume; on a persistent object.
class EngineIronsourceLifeCycleEvents final : public engine::Behaviour, public IIronsourceAppLifeCycleEvent {
public:
    // Subscribers get a view of the event; raising it stays with OnApplicationPause.
    engine::EventView<bool> ApplicationPauseEvent() override { return applicationPause; }
    // Receives true on pause and false on resume, and passes the value on unchanged.
    void OnApplicationPause(bool paused) override { applicationPause.Invoke(paused); }

private:
    engine::Event<bool> applicationPause;
};

// Creates a new persistent object at each call and does not look for an existing one, so a second
// call would give a second source of pause events.
struct EngineIronsourceLifeCycleEventsFactory {
    static EngineIronsourceLifeCycleEvents* CreateAppLifeCycleEvent();
};

// Hands each pause and resume to the SDK, from composition on.
class SubscribeToAppLifeCycleCommand {
public:
    // Takes the event source by reference, so the source must outlive the command. Run has to
    // follow, since construction alone subscribes to nothing.
    explicit SubscribeToAppLifeCycleCommand(IIronsourceAppLifeCycleEvent& events) : events(events) {}
    void Run();

private:
    IIronsourceAppLifeCycleEvent& events;
    // Lives as long as the command, which is why Build keeps the command in the system.
    engine::Subscription subscription;
};

// Collects the dependencies of the mediation feature and wires them in Build. The presenters are
// dereferenced there without a check, so they must not be null.
class IronsourceMediationSystemBuilder {
public:
    IronsourceMediationSystemBuilder(std::shared_ptr<Ads::IMusicControlProvider> musicControlProvider,
                                     std::shared_ptr<const IronsourceData> ironsourceData,
                                     std::shared_ptr<IAdAvailabilityProvider> adAvailabilityProvider,
                                     std::shared_ptr<Ads::IInterstitialPresenter> interstitialPresenter,
                                     std::shared_ptr<Ads::IRewardedVideoPresenter> rewardedVideoPresenter,
                                     std::shared_ptr<AppTracking::ITrackingStatus> trackingStatus,
                                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                                     std::shared_ptr<VantrelModules::Analytics::IAnalytics> vantrelAnalytics,
                                     std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics,
                                     std::shared_ptr<ILoadingView> loadingView);
    // Must run before boot completes for the SDK's start-up to be triggered by that event. The
    // builder itself is not referenced by what it builds, so it can be dropped afterwards.
    std::shared_ptr<IronsourceMediationSystem> Build();
    // The activity-resume guard of the interstitials; Android's unless set before Build.
    void SetSessionHandler(std::shared_ptr<ISessionHandler> value) { sessionHandler = std::move(value); }

private:
    std::shared_ptr<Ads::IMusicControlProvider> musicControlProvider;
    // Shared and const: the providers and the start-up command read the same settings, which keeps
    // the load mode consistent between them.
    std::shared_ptr<const IronsourceData> ironsourceData;
    std::shared_ptr<IAdAvailabilityProvider> adAvailabilityProvider;
    std::shared_ptr<Ads::IInterstitialPresenter> interstitialPresenter;
    std::shared_ptr<Ads::IRewardedVideoPresenter> rewardedVideoPresenter;
    // Goes to both the form controller and the tracking service.
    std::shared_ptr<AppTracking::ITrackingStatus> trackingStatus;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> vantrelAnalytics;
    std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics;
    // Shown by the form controller while the consent form loads.
    std::shared_ptr<ILoadingView> loadingView;
    // Passed to the interstitial provider during Build, so a replacement set later no longer
    // reaches that provider.
    std::shared_ptr<ISessionHandler> sessionHandler = std::make_shared<AndroidSessionHandler>();
};

// The adapter's registered types (the revenue event).
void RegisterMediationTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::IronsourceMediation
