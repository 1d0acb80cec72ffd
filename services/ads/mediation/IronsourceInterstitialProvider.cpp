/*
 * Takes one interstitial at a time through load, show and completion. A request creates a wrapper
 * that listens to the SDK and starts the load. A show pauses the music, runs the consent form if
 * it is due, and then waits in the wrapper's coroutine until an SDK event clears its playing flag.
 * Completion resumes the music, reports an ad that opened and drops the wrapper, so the next cycle
 * needs a new request.
 */
#include "services/ads/mediation/IronsourceInterstitialProvider.h"

#include "platform/ads/MediationSdk.h"
#include "services/ads/mediation/PersonalizedAdsFormController.h"

namespace VantrelModules::IronsourceMediation {

using platform::ads::MediationSdk;

IronsourceInterstitial::IronsourceInterstitial() {
    MediationSdk& sdk = MediationSdk::Current();
    // Clearing this flag is what ends the wait loop in Show. A failed show has to clear it as
    // well, since the loop has no time limit.
    subscriptions += sdk.onInterstitialClosed().Subscribe([this](const platform::ads::AdInfo&) { isInterstitialPlaying = false; });
    subscriptions += sdk.onInterstitialReady().Subscribe([this](const platform::ads::AdInfo&) { isLoading = false; });
    subscriptions += sdk.onInterstitialShowFailed().Subscribe(
        [this](const platform::ads::AdError&, const platform::ads::AdInfo&) { isInterstitialPlaying = false; });
    subscriptions += sdk.onInterstitialLoadFailed().Subscribe([this](const platform::ads::AdError&) {
        isLoading = false;
        // Nothing resets this flag, so a wrapper whose load failed is used up and has to be
        // replaced.
        loadFailed = true;
    });
    subscriptions += sdk.onInterstitialOpened().Subscribe([this](const platform::ads::AdInfo&) {
        // The event belongs to the whole SDK, so it is ignored while this wrapper isn't showing. A
        // repeated event in the same show doesn't call onOpened again.
        if (!isInterstitialPlaying || opened) return;
        opened = true;
        if (onOpened) onOpened();
    });
}

bool IronsourceInterstitial::IsReady() const { return MediationSdk::Current().isInterstitialReady(); }

// With an ad already in stock nothing is loaded and isLoading stays false. Otherwise the flag is
// set before the SDK call, so that an event raised during the call can still clear it.
void IronsourceInterstitial::Load() {
    if (IsReady()) return;
    isLoading = true;
    MediationSdk::Current().loadInterstitial();
}

Fibers::Coroutine IronsourceInterstitial::Show(std::string placementName, std::function<void()> interstitialStarted,
                                               std::function<void(bool)> interstitialEnded) {
    // The provider drops its wrapper in the completion step, while this still runs.
    const std::shared_ptr<IronsourceInterstitial> keep = shared_from_this();
    // The state is set up before the SDK is asked to show. If the show fails inside that call, the
    // flag is already false when the loop is reached, and the coroutine goes straight to its end.
    isInterstitialPlaying = true;
    opened = false;
    onOpened = std::move(interstitialStarted);
    if (placementName.empty())
        MediationSdk::Current().showInterstitial();
    else
        MediationSdk::Current().showInterstitial(placementName);
    while (isInterstitialPlaying) co_yield nullptr;
    // Releases the callback and whatever it captured.
    onOpened = nullptr;
    // An ad that opened and closed passes true; a show that failed before opening passes false.
    if (interstitialEnded) interstitialEnded(opened);
}

IronsourceInterstitialProvider::IronsourceInterstitialProvider(std::shared_ptr<const IronsourceData> data,
                                                               std::shared_ptr<IAdAvailabilityProvider> availability,
                                                               std::shared_ptr<Ads::IMusicControlProvider> music,
                                                               std::shared_ptr<ISessionHandler> session,
                                                               std::shared_ptr<IPersonalizedAdsFormController> formController)
    : ironsourceData(std::move(data)),
      adAvailabilityProvider(std::move(availability)),
      musicControlProvider(std::move(music)),
      sessionHandler(std::move(session)),
      personalizedAdsFormController(std::move(formController)) {}

IronsourceInterstitialProvider::~IronsourceInterstitialProvider() { DropInterstitial(); }

// The null check has to come before the calls on the wrapper. Before the first request, and after
// each completed show, the answer is false.
bool IronsourceInterstitialProvider::IsInterstitialAvailable() {
    return adAvailabilityProvider->AreAdsEnabled() && interstitial && !interstitial->LoadFailed() && interstitial->IsReady();
}

void IronsourceInterstitialProvider::RequestInterstitial() {
    // Otherwise one failed load would stop interstitials for the rest of the run.
    if (interstitial && interstitial->LoadFailed()) DropInterstitial();
    // A repeated request changes nothing while a wrapper is loading, ready or showing.
    if (interstitial) return;
    interstitial = std::make_shared<IronsourceInterstitial>();
    interstitial->Load();
}

// Resetting the pointer isn't enough: a running show holds its own reference, so the wrapper could
// live on and keep reacting to SDK events. Its subscriptions are therefore cleared first.
void IronsourceInterstitialProvider::DropInterstitial() {
    if (interstitial) interstitial->UnsubscribeToInterstitialEvents();
    interstitial.reset();
}

Fibers::Coroutine IronsourceInterstitialProvider::ShowInterstitial(
    std::function<void()> interstitialStarted, std::function<void(Ads::InterstitialCompletedParameters)> interstitialCompleted) {
    // Every path that ends the show must reach InterstitialCompleted, which resumes the music.
    musicControlProvider->PauseMusic();
    // Before the consent form, which is full-screen too.
    sessionHandler->IgnoreNextOnResume();
    if (!personalizedAdsFormController->HasShownFormBefore() && personalizedAdsFormController->ShouldShowForm()) {
        Fibers::Coroutine form = personalizedAdsFormController->ShowForm();
        co_yield std::move(form);
    }
    // Read only after the form has ended, because the wrapper may have changed during that wait.
    // The local copy keeps it alive for the show.
    const std::shared_ptr<IronsourceInterstitial> shown = interstitial;
    // Without a wrapper there is nothing to show, but completion still runs so that the music
    // resumes. The caller's callback isn't called.
    if (!shown) {
        InterstitialCompleted(false, interstitialCompleted);
        co_return;
    }
    // Holds a raw pointer to the provider, which must therefore outlive the show. The callback is
    // copied in.
    std::function<void(bool)> ended = [this, interstitialCompleted](bool opened) { InterstitialCompleted(opened, interstitialCompleted); };
    Fibers::Coroutine show = shown->Show(ironsourceData->interstitialPlacementName, std::move(interstitialStarted), std::move(ended));
    co_yield std::move(show);
}

void IronsourceInterstitialProvider::InterstitialCompleted(bool shown,
                                                           const std::function<void(Ads::InterstitialCompletedParameters)>& interstitialCompleted) {
    musicControlProvider->ResumeMusic();
    // A show that never opened was seen by nobody: no impression, no count, no spacing.
    if (shown && interstitialCompleted) interstitialCompleted(Ads::InterstitialCompletedParameters{false});
    // Comes last, after the callback. From here on no interstitial is available until
    // RequestInterstitial is called again.
    DropInterstitial();
}

}  // namespace VantrelModules::IronsourceMediation
