// The cross-promotion interstitial provider over the real retriever, updater and ad model, with
// an ad cloud the test answers, media caches in memory and the shipped view template: what shows,
// what is logged, taps and the spinner, the follow-up ad, and the per-session limit.
#include <gtest/gtest.h>

#include "engine/rendering/Material.h"
#include "engine/scene/Transform.h"
#include "game/ads/crosspromotion/CrossPromotionInterstitials.h"
#include "runtime/util/assets/TextureLoader.h"
#include "services/localisation/L.h"
#include "tests/support/BracketLocalization.h"
#include "tests/game/ads/crosspromotion/InterstitialFakes.h"
#include "tests/services/ads/crosspromotion/AdModelFakes.h"
#include "tests/services/ads/crosspromotion/CrossPromotionFakes.h"
#include "tests/ui/toolkit/views/CountingViewManager.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/views/SharedViewControllers.h"
#include "ui/toolkit/widgets/UIButton.h"

using namespace crosspromotion_test;

namespace {

namespace CPI = VantrelModules::CrossPromotion::Interstitials;
namespace CPA = VantrelModules::CrossPromotion::Analytics;
namespace Models = VantrelModules::CrossPromotion::General::Ads::AdModels;
using VantrelModules::CrossPromotion::AdType;

// The fixture puts the provider, updater and retriever over one session, clock and set of general
// data, so a change a test makes to any of these reaches them all. A test usually calls Deliver to
// give the retriever an ad, StartShow to run the provider's coroutine up to its first pause, and
// then Tap on the open view, with one more fiber step to let the coroutine react.
class CrossPromotionInterstitialTest : public SignedStoreTest {
public:
    CrossPromotionInterstitialTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        CPI::RegisterCrossPromotionInterstitialComponents(engine.registry());
        // The bracketed runtime makes localised text recognisable: "Please wait" reaches the
        // spinner as "[Please wait]". The runtime is static, so the destructor has to clear it
        // again for the tests that follow.
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        // The interstitial limit in here must be above 0, or none of the tests could show an ad;
        // the limit test overwrites just that one field.
        general->data.CrossPromotionClientConfiguration = {600, 5, 0};
        auto events = std::make_shared<CPA::CrossPromotionAnalyticsEventFactory>(AdType::Interstitial, dataFactory, selector);
        // One in-memory cacher fills both media slots of the retriever, so there is no separate
        // store to fill for a second kind of media.
        auto factory = std::make_shared<Ads::CrossPromotionAdFactory>(Ads::CrossPromotionAdServices{
            std::make_shared<LUC::LimitedUrlCacherRetriever>(images, images), selector, launcher,
            std::make_shared<VantrelModules::RuntimeTools::TextureLoader>(), general, clock, analytics});
        retriever = std::make_shared<Models::CrossPromotionAdRetriever>(factory, session, cloud, SignedRecord<CPData::CrossPromotionAdRetrieverData>("Ad"),
                                                                        general, events, clock, std::make_shared<FixedProgress>());
        // The updater drives the same retriever that the provider asks, and reads the same request
        // state that the cloud was given. With separate instances a nudge would fetch an ad the
        // provider never sees.
        updater = std::make_shared<Models::CrossPromotionAdUpdater>(retriever, general, clock, state);
        provider = std::make_shared<CPI::InterstitialProvider>(
            std::make_shared<CPI::InterstitialControllerFactory>(views, viewFactory,
                                                                 retriever, updater, session),
            retriever, updater);
    }
    ~CrossPromotionInterstitialTest() override { VantrelModules::Localization::L::SetRuntime(nullptr); }
    // An ad received and its image on the device.
    void Deliver(const std::string& requestId) {
        // The request comes first, the answer is queued behind it, and the image arrives last.
        // Until that last step the ad is held but not available, a state the follow-up test checks
        // by leaving the image out.
        provider->RequestInterstitial();
        cloud->answers.push_back({true, ImageAd(requestId)});
        // Five frames bound the wait, so an answer that never lands fails the test's next check
        // instead of hanging the run.
        for (int i = 0; i < 5 && retriever->IsRequesting(); ++i) engine.Step();
        images->Arrive("https://cdn/p.png");
    }
    // The callbacks keep a raw pointer to this record, so it lives on the heap and must outlive
    // the fiber's last step. Moving the unique_ptr is fine, as the record's address stays the
    // same.
    struct Show {
        std::unique_ptr<Fibers::Fiber> fiber;
        int started = 0;
        std::vector<bool> completed;  // didForceClose of each completion
    };
    std::unique_ptr<Show> StartShow() {
        auto show = std::make_unique<Show>();
        Show* s = show.get();
        show->fiber = std::make_unique<Fibers::Fiber>(
            provider->ShowInterstitial([s] { ++s->started; }, [s](VantrelModules::Ads::InterstitialCompletedParameters p) { s->completed.push_back(p.didForceClose); }),
            Fibers::FiberBucket::Manual);
        // This first step decides the outcome: with a presentable ad the view is open and started
        // is 1 afterwards, without one the fiber has already terminated.
        show->fiber->Step();
        return show;
    }
    // Null until the first view is made, and not cleared when a view closes. Use it only while a
    // show is known to be open.
    CPI::CrossPromotionInterstitialView* OpenView() { return viewFactory->last; }
    // Calls the button's click handler directly, with no pointer input or hit test. The name must
    // match a child in the view template.
    static void Tap(CPI::CrossPromotionInterstitialView& view, const char* button) {
        view.transform()->Find(button)->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    }

    // These initialisers run in declaration order, before the constructor body, and several use
    // earlier members: selector needs orientation, session needs general and sessions, cloud needs
    // state and clock, viewFactory needs spinner. Moving one above what it uses would pass on an
    // unset member.
    std::shared_ptr<FixedOrientation> orientation = std::make_shared<FixedOrientation>();
    std::shared_ptr<Ads::AdCreativeSelector> selector = std::make_shared<Ads::AdCreativeSelector>(orientation);
    std::shared_ptr<CPA::CrossPromotionAnalyticsDataFactory> dataFactory = std::make_shared<CPA::CrossPromotionAnalyticsDataFactory>(orientation, selector);
    std::shared_ptr<MemoryLimitedCacher> images = std::make_shared<MemoryLimitedCacher>(BUBBLES_FIXTURES_DIR);
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    std::shared_ptr<SetGeneralData> general = std::make_shared<SetGeneralData>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    SessionStarter sessions;
    std::shared_ptr<Ads::AdSession> session = std::make_shared<Ads::AdSession>(AdType::Interstitial, general, sessions);
    std::shared_ptr<SetRequestState> state = std::make_shared<SetRequestState>();
    std::shared_ptr<AnsweredAdCloud> cloud = std::make_shared<AnsweredAdCloud>(state, clock);
    std::shared_ptr<view_fakes::CountingViewManager> views = std::make_shared<view_fakes::CountingViewManager>();
    std::shared_ptr<RecordingSpinner> spinner = std::make_shared<RecordingSpinner>();
    std::shared_ptr<TrackingViewFactory> viewFactory = std::make_shared<TrackingViewFactory>(spinner);
    // These three stay null until the constructor body builds them, in this order, since each
    // takes the one before it.
    std::shared_ptr<Models::CrossPromotionAdRetriever> retriever;
    std::shared_ptr<Models::CrossPromotionAdUpdater> updater;
    std::shared_ptr<CPI::InterstitialProvider> provider;
};

TEST_F(CrossPromotionInterstitialTest, APresentableAdShowsItsImageLogsOneImpressionAndOneCloseThenCompletesNotForced) {
    EXPECT_EQ(provider->Priority(), 1);
    EXPECT_EQ(provider->AdProviderDisplayName(), "CrossPromotion");
    Deliver("first");
    ASSERT_TRUE(provider->IsInterstitialAvailable());

    auto show = StartShow();
    CPI::CrossPromotionInterstitialView* view = OpenView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(views->instanceShows, 1);
    EXPECT_EQ(show->started, 1);
    ASSERT_NE(view->Image(), nullptr);
    // The whole list is compared, so a second impression or a stray event fails here as well as a
    // missing one.
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"crossPromotionImpression"}));
    EXPECT_EQ(launcher->impressions, (std::vector<std::string>{"com.example.other@Popup"}));

    // Two idle steps show that the passing of frames does not end the show.
    show->fiber->Step(), show->fiber->Step();
    EXPECT_FALSE(show->fiber->IsTerminated()) << "open until its close button";
    Tap(*view, "CloseButton");
    // The tap only reports the close; this step lets the waiting coroutine notice it, call the
    // completion with didForceClose false and finish.
    show->fiber->Step();
    EXPECT_TRUE(show->fiber->IsTerminated());
    EXPECT_EQ(show->completed, (std::vector<bool>{false}));
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"crossPromotionImpression", "crossPromotionClosed"}));
}

TEST_F(CrossPromotionInterstitialTest, EveryTapLogsAClickAndRunsItsOwnOpeningBehindItsOwnSpinner) {
    Deliver("first");
    auto show = StartShow();
    CPI::CrossPromotionInterstitialView* view = OpenView();
    ASSERT_NE(view, nullptr);
    Tap(*view, "AdButton");
    // The second tap comes while the first opening is still pending, so nothing merges or swallows
    // it: two openings, two spinners, two click events.
    Tap(*view, "AdButton");
    EXPECT_EQ(launcher->opened, (std::vector<std::string>(2, "com.example.other@Popup+campaign")));
    EXPECT_EQ(spinner->messages, (std::vector<std::string>(2, "[Please wait]")));
    // The recording launcher holds its completions until CompleteAll, which is why no spinner has
    // closed yet.
    EXPECT_EQ(spinner->closed, 0);
    launcher->CompleteAll();
    EXPECT_EQ(spinner->closed, 2) << "each sequence closes its spinner";
    EXPECT_FALSE(show->fiber->IsTerminated()) << "the interstitial stays open behind the spinner";
    Tap(*view, "CloseButton");
    show->fiber->Step();
    EXPECT_EQ(analytics->Names(),
              (std::vector<std::string>{"crossPromotionImpression", "crossPromotionClick", "crossPromotionClick", "crossPromotionClosed"}));
}

TEST_F(CrossPromotionInterstitialTest, WithoutAPresentableAdNothingShowsTheUpdaterIsNudgedAndNoCallbackComes) {
    auto show = StartShow();
    EXPECT_TRUE(show->fiber->IsTerminated());
    EXPECT_EQ(views->instanceShows, 0);
    EXPECT_EQ(show->started, 0);
    EXPECT_TRUE(show->completed.empty());
    EXPECT_EQ(cloud->requests.size(), 1u) << "no ad and no success on record: the nudge asks";
}

TEST_F(CrossPromotionInterstitialTest, AfterAShowTheNextAdIsFetchedAndAvailableOnlyOnceItArrivedWithItsMedia) {
    Deliver("first");
    auto show = StartShow();
    ASSERT_NE(OpenView(), nullptr);
    // Both ads use the same image address, so the first ad's file would make the second
    // presentable at once. Clearing the cache separates "ad arrived" from "media arrived".
    images->files.clear();  // the next ad's image is not on the device yet
    EXPECT_FALSE(provider->IsInterstitialAvailable()) << "the shown ad is not shown again";
    // No test code asked for this request; opening the show started it.
    EXPECT_TRUE(provider->IsRequestingInterstitial()) << "the follow-up request runs while the view is open";
    cloud->answers.push_back({true, ImageAd("second")});
    for (int i = 0; i < 5 && retriever->IsRequesting(); ++i) engine.Step();
    EXPECT_FALSE(provider->IsRequestingInterstitial());
    EXPECT_FALSE(provider->IsInterstitialAvailable()) << "its image is not on the device yet";
    images->Arrive("https://cdn/p.png");
    EXPECT_TRUE(provider->IsInterstitialAvailable());
    Tap(*OpenView(), "CloseButton");
    show->fiber->Step();
}

TEST_F(CrossPromotionInterstitialTest, TheInterstitialLimitPerSessionHoldsAsConfigured) {
    const struct {
        int limit;
        // With limit 2, attempts 0 and 1 show and attempts 2 and 3 are refused, giving 2; with
        // limit 0 all four are refused.
        int shows;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        general->data.CrossPromotionClientConfiguration.MaxInterstitialAdsPerSession = c.limit;
        // A new session sets the count back, so shows from the previous case do not use up this
        // one's limit.
        sessions.StartNewSession();
        int shown = 0;
        // Four attempts exceed the highest limit of 2, and each delivers an ad first, so a refusal
        // comes from the limit and not from a lack of ads.
        for (int attempt = 0; attempt < 4; ++attempt) {
            Deliver("ad-" + std::to_string(attempt));
            auto show = StartShow();
            // A refused attempt makes no view, and OpenView would give a stale or null one, so the
            // tap must be skipped.
            if (show->started == 0) continue;
            ++shown;
            Tap(*OpenView(), "CloseButton");
            show->fiber->Step();
        }
        EXPECT_EQ(shown, c.shows);
    }
    // The last case left the limit of 2 used up; only the new session can make this ad available.
    sessions.StartNewSession();
    Deliver("next-session");
    EXPECT_TRUE(provider->IsInterstitialAvailable()) << "a new game session counts again from 0";
}

}  // namespace
