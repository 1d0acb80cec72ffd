// Interstitials of the mediation SDK through the provider and the interstitial presenter.
#include "tests/services/ads/mediation/MediationFixture.h"

namespace mediation_test {
namespace {

// Registers the real provider with the real presenter, so tests can show an ad the way the game
// does or call the provider directly when they need its callbacks. Start steps no frames; each
// test does so after its request.
class InterstitialTest : public MediationTest {
public:
    void Start() {
        form = MakeForm();
        provider = std::make_shared<IM::IronsourceInterstitialProvider>(data, availability, music, guard, form);
        interstitialPresenter->Register(provider);
        IM::IronsourceInitializationService(form).Initialize(*data);
    }
    // Through the presenter, as the map does.
    void ShowThroughPresenter(int frames = 6) {
        ManualFiber show(interstitialPresenter->ShowInterstitial());
        Frames(frames, &show);
        EXPECT_TRUE(show.Done());
    }
    // Matches the exact call text, so only loads are counted, whoever asked for them.
    int Loads() const { return static_cast<int>(std::count(Sdk().Calls().begin(), Sdk().Calls().end(), "loadInterstitial()")); }

    std::shared_ptr<IM::PersonalizedAdsFormController> form;
    std::shared_ptr<IM::IronsourceInterstitialProvider> provider;
};

TEST_F(InterstitialTest, AvailabilityNeedsARequestTheSdkReadyAndAdsEnabled) {
    Start();
    // Loads in the SDK directly, past the provider, so the SDK is ready while the provider has
    // made no request.
    Sdk().loadInterstitial();
    Frames(2);
    ASSERT_TRUE(Sdk().isInterstitialReady());
    EXPECT_FALSE(provider->IsInterstitialAvailable()) << "ready in the SDK, but never requested here";

    provider->RequestInterstitial();
    // True without another frame, since the SDK already had an ad when the request was made.
    EXPECT_TRUE(provider->IsInterstitialAvailable());
    // The switch is read at each query, so turning ads off also hides an interstitial that is
    // already loaded.
    availability->enabled = false;
    EXPECT_FALSE(provider->IsInterstitialAvailable());
}

TEST_F(InterstitialTest, AShownInterstitialCountsOnceAndTheProviderHasNoneUntilTheNextRequest) {
    data->interstitialPlacementName = "is_level";
    Start();
    provider->RequestInterstitial();
    EXPECT_TRUE(provider->IsRequestingInterstitial());
    Frames(2);
    ShowThroughPresenter();
    EXPECT_EQ(interstitialPresenter->TotalInterstitialsShown(), 1);
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"interstitialImpression", "interstitialCompleted"}));
    // The configured placement name has to reach the SDK's show call unchanged.
    EXPECT_NE(std::find(Sdk().Calls().begin(), Sdk().Calls().end(), "showInterstitial(is_level)"), Sdk().Calls().end());
    EXPECT_FALSE(music->paused);
    EXPECT_EQ(guard->ignores, 1);
    // Showing uses up the request, so the provider reports nothing until RequestInterstitial is
    // called again.
    EXPECT_FALSE(provider->IsInterstitialAvailable());
}

TEST_F(InterstitialTest, AnEmptyPlacementNameShowsWithoutOne) {
    // An empty name must lead to the show call without an argument, not to one with an empty
    // placement.
    data->interstitialPlacementName = "";
    Start();
    provider->RequestInterstitial();
    Frames(2);
    ShowThroughPresenter();
    EXPECT_NE(std::find(Sdk().Calls().begin(), Sdk().Calls().end(), "showInterstitial()"), Sdk().Calls().end());
    EXPECT_EQ(interstitialPresenter->TotalInterstitialsShown(), 1);
}

TEST_F(InterstitialTest, AFailedShowCountsNothingAndCallsNeitherCallback) {
    Sdk().script.interstitial.showFails = true;
    Start();
    provider->RequestInterstitial();
    Frames(2);
    int started = 0, completed = 0;
    // Shown through the provider and not the presenter, so that both callbacks can be counted
    // directly.
    ManualFiber show(provider->ShowInterstitial([&] { ++started; }, [&](Ads::InterstitialCompletedParameters) { ++completed; }));
    Frames(3, &show);
    EXPECT_TRUE(show.Done());
    EXPECT_EQ(started, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(music->paused);

    provider->RequestInterstitial();
    Frames(2);
    // The same failure through the presenter: its total and the analytics must stay untouched as
    // well.
    ShowThroughPresenter();
    EXPECT_EQ(interstitialPresenter->TotalInterstitialsShown(), 0);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(analytics->events.empty()) << analytics->Names().front();
}

TEST_F(InterstitialTest, AFailedLoadIsFollowedByAFreshLoadAtTheNextRequest) {
    Sdk().script.interstitial.loadFails = true;
    Start();
    provider->RequestInterstitial();
    Frames(2);
    // A failed load ends the pending state; if it stayed pending, the provider would look busy
    // with a request that can no longer succeed.
    EXPECT_FALSE(provider->IsRequestingInterstitial());
    EXPECT_FALSE(provider->IsInterstitialAvailable());

    Sdk().script.interstitial.loadFails = false;
    provider->RequestInterstitial();
    // One load for each request: the failed one and the fresh one. Start itself loads nothing.
    EXPECT_EQ(Loads(), 2);
    Frames(2);
    EXPECT_TRUE(provider->IsInterstitialAvailable());
}

TEST_F(InterstitialTest, TheResumeGuardIsArmedBeforeTheConsentForm) {
    Consent().SetStatus(ConsentStatus::Unknown);
    platform::ads::ConsentScript script;
    script.holdDismissal = true;
    Consent().SetScript(script);
    Start();
    provider->RequestInterstitial();
    Frames(2);
    ManualFiber show(provider->ShowInterstitial({}, {}));
    // Checked before any frame is stepped, so the guard was armed while the show was being
    // started, ahead of the form.
    EXPECT_EQ(guard->ignores, 1);
    Frames(3, &show);
    EXPECT_EQ(Consent().FormsShown(), 1);
    EXPECT_FALSE(show.Done()) << "waits for the player's answer";
    // The ad itself must wait as long as the form is open; the same count becomes one after the
    // dismissal.
    EXPECT_EQ(std::count(Sdk().Calls().begin(), Sdk().Calls().end(), "showInterstitial(Default)"), 0);
    Consent().Dismiss();
    Frames(5, &show);
    EXPECT_TRUE(show.Done());
    EXPECT_EQ(std::count(Sdk().Calls().begin(), Sdk().Calls().end(), "showInterstitial(Default)"), 1);
}

}  // namespace
}  // namespace mediation_test
