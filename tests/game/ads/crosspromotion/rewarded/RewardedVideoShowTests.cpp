// One cross-promotion rewarded video from the provider down: the shipped video and overlay views,
// the embedded player on the headless video component, an ad the test holds and a dialog it
// answers. What the presenter hears, when, and what the views do meanwhile.
#include <gtest/gtest.h>

#include <memory>

#include "engine/device/Input.h"
#include "engine/rendering/Collider.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Transform.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/localisation/L.h"
#include "tests/game/ads/crosspromotion/rewarded/RewardedVideoFakes.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"
#include "tests/support/BracketLocalization.h"
#include "tests/ui/toolkit/views/CountingViewManager.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

using namespace rewarded_test;

namespace {

// Runs a whole rewarded video show and checks what the caller is told and what the views do. An ad
// is put into the held retriever, the show runs as a fiber started from the provider, and frames
// are stepped while the test presses end-card buttons, taps the back key or answers the dialog.
// Results collect in the started counter, the completions list and the ad's own reports. The views
// are reached through the last controller made, so the view helpers need a show that was started
// with an ad.
constexpr float kShowFrame = 1.0f / 30.0f;

// Reports nothing: these tests read the views and the outcome.
class SilentReporter final : public RV::IAnalyticsReporter {
public:
    void ReportVideoFrozen(ICrossPromotionAd&, int) override {}
    void ReportVideoError(const std::string&) override {}
};

class RewardedShowTest : public ::testing::Test {
public:
    // Component registration, the data path and the text runtime are set up here, before a show
    // creates views that need them. The member initialisers have already run, so spinner, dialog
    // and views exist when they are passed on. The controllers and the command factory share one
    // view factory.
    RewardedShowTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine::RegisterRenderingComponents(engine.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        RV::RegisterRewardedVideoComponents(engine.registry());
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        viewFactory = std::make_shared<RV::RewardedVideoViewFactory>(spinner, dialog);
        auto controllers = std::make_shared<RecordingControllers>(viewFactory, views);
        this->controllers = controllers;
        auto players = std::make_shared<RV::RewardedVideoPlayerFactory>(5000, RV::RewardedVideoPlayerTypeSelector{}, systemInfo,
                                                                        std::make_shared<SilentReporter>());
        provider = std::make_shared<RV::RewardedVideoProvider>(
            retriever, updater, std::make_shared<RV::RewardedVideosCommandFactory>(retriever, updater, controllers, players, viewFactory),
            std::make_shared<RV::CrossPromotionAdAvailabilityProvider>());
    }
    // The fiber goes first because its callbacks write to started and completions, which member
    // order would destroy before it. The text runtime is set through a static call and would
    // otherwise stay in place after this test.
    ~RewardedShowTest() override {
        show.reset();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    // The shipped controller factory, remembering the last controller.
    class RecordingControllers final : public RV::IRewardedVideoControllerFactory {
    public:
        RecordingControllers(std::shared_ptr<RV::IRewardedVideoViewFactory> views, std::shared_ptr<OmbrelUI::IViewPresenter> presenter)
            : real(std::move(views), std::move(presenter)) {}
        std::shared_ptr<RV::IRewardedVideoViewController> CreateViewController(const AdGroupContext& context,
                                                                               std::shared_ptr<ICrossPromotionAd> ad) override {
            auto made = real.CreateViewController(context, std::move(ad));
            last = std::dynamic_pointer_cast<RV::RewardedVideoViewController>(made);
            return made;
        }
        RV::RewardedVideoControllerFactory real;
        // Shared ownership keeps the controller readable after its show has ended. It is null
        // until a controller is first made, and each later one replaces it.
        std::shared_ptr<RV::RewardedVideoViewController> last;
    };

    // The two lengths are given separately so that they can differ: the freeze test pairs a 1000
    // ms duration with 26 s. The ad is returned so that the test can read its reports.
    std::shared_ptr<FakeAd> Hold(int durationMs, double seconds) {
        auto ad = std::make_shared<FakeAd>(durationMs, seconds);
        retriever->ad = ad;
        return ad;
    }
    // Creating the fiber already runs the show up to its first wait, so tests can read started and
    // the views without stepping a frame. A second call replaces the earlier fiber.
    void StartShow(const char* placement = "OutOfMoves") {
        show = std::make_unique<Fibers::Fiber>(provider->ShowVideo(AdGroupContext(std::string(placement)), [this] { ++started; },
                                                                   [this](VantrelModules::Ads::VideoCompletedParameters p) { completions.push_back(p); }));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kShowFrame);
    }
    RV::RewardedVideoView& VideoView() { return dynamic_cast<RV::RewardedVideoView&>(*controllers->last->VideoView()); }
    RV::CrossPromotionVideoOverlayView& Overlay() { return dynamic_cast<RV::CrossPromotionVideoOverlayView&>(*controllers->last->OverlayView()); }
    // Calls the button's handler directly, past touch input and colliders. A press therefore works
    // even while the end card takes no touches, and that state is checked separately through
    // EndCardTakesTouches.
    void Press(const char* button) {
        VideoView().transform()->Find(std::string("EndCard/") + button)->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    }
    void BackKey() {
        engine.input().TapKey(engine::KeyCode::Escape);
        Frames(1);
    }
    // One enabled collider is enough for true. False also comes out when no collider is found, so
    // it proves something only next to a later true, as in the end-card test.
    bool EndCardTakesTouches() {
        bool any = false;
        for (auto* collider : VideoView().EndCard()->gameObject()->GetComponentsInChildren<engine::Collider>(true)) any |= collider->enabled();
        return any;
    }

    engine::Engine engine;
    std::shared_ptr<view_fakes::CountingViewManager> views = std::make_shared<view_fakes::CountingViewManager>();
    std::shared_ptr<CountingSpinner> spinner = std::make_shared<CountingSpinner>();
    std::shared_ptr<AnsweredDialog> dialog = std::make_shared<AnsweredDialog>();
    std::shared_ptr<analytics_test::FakeSystemInfo> systemInfo = std::make_shared<analytics_test::FakeSystemInfo>();
    std::shared_ptr<HeldAdRetriever> retriever = std::make_shared<HeldAdRetriever>();
    std::shared_ptr<CountingUpdater> updater = std::make_shared<CountingUpdater>();
    std::shared_ptr<RV::RewardedVideoViewFactory> viewFactory;
    std::shared_ptr<RecordingControllers> controllers;
    std::shared_ptr<RV::RewardedVideoProvider> provider;
    std::unique_ptr<Fibers::Fiber> show;
    int started = 0;
    std::vector<VantrelModules::Ads::VideoCompletedParameters> completions;
};

TEST_F(RewardedShowTest, WithNoAdNothingShowsAndTheUpdaterIsAsked) {
    EXPECT_FALSE(provider->IsVideoAvailable());
    for (const char* placement : {"OutOfMoves", "InLevel", "Shop"}) {
        EXPECT_FALSE(provider->IsVideoAvailableForContext(AdGroupContext(std::string(placement))));
        retriever->requesting = true;
        EXPECT_TRUE(provider->IsPreparingVideoForContext(AdGroupContext(std::string(placement))));
        retriever->requesting = false;
    }
    StartShow();
    EXPECT_TRUE(show->IsTerminated()) << "ends in the same step";
    // One update in all: the availability and preparing questions above asked for none, just the
    // show did.
    EXPECT_EQ(updater->updates, 1);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(views->instanceShows, 0);
    EXPECT_EQ(provider->Priority(), 1);
    EXPECT_EQ(provider->AdProviderDisplayName(), "CrossPromotion");
}

TEST_F(RewardedShowTest, AVideoWatchedToTheEndPaysOnlyOnceTheEndCardIsClosed) {
    auto ad = Hold(2000, 2.0);
    EXPECT_TRUE(provider->IsVideoAvailableForContext(AdGroupContext(std::string("Shop"))));
    StartShow();
    EXPECT_FALSE(provider->IsVideoAvailable()) << "the next ad is on its way while this one plays";
    EXPECT_EQ(retriever->newPromotions, 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(views->instanceShows, 2) << "the video view and the overlay";
    Frames(5);
    ASSERT_NE(controllers->last, nullptr);
    ASSERT_TRUE(controllers->last->IsViewOpen());
    ASSERT_NE(controllers->last->VideoView(), nullptr);
    ASSERT_NE(VideoView().TargetCamera(), nullptr);
    ASSERT_NE(VideoView().EndCard(), nullptr);
    EXPECT_TRUE(Overlay().gameObject()->activeSelf());
    EXPECT_FALSE(EndCardTakesTouches()) << "no end-card button reacts during playback";
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_TRUE(VideoView().TargetCamera()->gameObject()->activeSelf());

    // With the five frames above this makes 85, about 2.8 s, enough for the 2 s video to end and
    // the end card to take over.
    Frames(80);
    // The ad hears of completion when the video ends, while the presenter's callback waits for the
    // end card to close. The two must not be taken for one signal.
    EXPECT_EQ(ad->Count("completed OutOfMoves"), 1);
    EXPECT_TRUE(completions.empty()) << "not before the end card closes";
    EXPECT_FALSE(Overlay().gameObject()->activeSelf());
    EXPECT_TRUE(EndCardTakesTouches());
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_FALSE(VideoView().TargetCamera()->gameObject()->activeSelf()) << "the end card shows";

    Press("StoreButton");
    Press("StoreButton");
    EXPECT_EQ(ad->Count("clicked OutOfMoves"), 2);
    EXPECT_EQ(ad->Count("store OutOfMoves"), 2);
    EXPECT_EQ(spinner->messages, (std::vector<std::string>{"[Please wait]", "[Please wait]"}));
    EXPECT_EQ(spinner->closed, 2);
    Frames(2);
    EXPECT_TRUE(completions.empty()) << "the view stays open after a store press";

    Press("CloseButton");
    Frames(2);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_TRUE(completions[0].didComplete);
    EXPECT_EQ(completions[0].forceCloseReason, "");
    EXPECT_TRUE(show->IsTerminated());
    EXPECT_EQ(ad->reports, (std::vector<std::string>{"shown OutOfMoves", "completed OutOfMoves", "clicked OutOfMoves", "store OutOfMoves",
                                                     "clicked OutOfMoves", "store OutOfMoves", "closed OutOfMoves"}));
}

TEST_F(RewardedShowTest, BackKeyThenOkPaysNothingAndBackKeyThenWatchAgainPaysOnce) {
    // Both rows pass through the same aborted dialog. Ok leads to one completion with didComplete
    // false, not to silence; Watch again starts the video a second time and leads to one
    // completion with didComplete true.
    const struct {
        const char* what;
        bool watchAgain;
        bool didComplete;
        int starts;
    } cases[] = {{"Ok", false, false, 1}, {"Watch again", true, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        completions.clear();
        started = 0;
        // Counts as watched from 25 s on.
        auto ad = Hold(30000, 26.0);
        StartShow();
        // Ten frames take the show into playback, since the player ignores the back key while it
        // prepares.
        Frames(10);
        BackKey();
        ASSERT_EQ(dialog->texts.size(), 1u);
        EXPECT_EQ(dialog->texts[0], (std::vector<std::string>{"[Video aborted]", "[The video was aborted, no reward will be given]", "[Ok]",
                                                                "[Watch again]"}));
        dialog->texts.clear();
        // The answer is the button's index: 0 is the third text, Ok, and 1 the fourth, Watch
        // again.
        dialog->Answer(c.watchAgain ? 1 : 0);
        // 800 frames are about 26.7 s, enough for the 26 s video to run out; after Ok nothing has
        // to play, so two frames will do.
        Frames(c.watchAgain ? 800 : 2);
        EXPECT_EQ(started, c.starts);
        EXPECT_EQ(ad->Count("shown OutOfMoves"), c.starts);
        EXPECT_TRUE(completions.empty());
        Press("CloseButton");
        Frames(2);
        ASSERT_EQ(completions.size(), 1u);
        EXPECT_EQ(completions[0].didComplete, c.didComplete);
        EXPECT_EQ(ad->Count("completed OutOfMoves"), c.didComplete ? 1 : 0);
    }
}

TEST_F(RewardedShowTest, TheCountdownShowsWholeSecondsRoundedUpAndHidesWhenUnknownOrOver) {
    Hold(2000, 2.0);
    StartShow();
    // The controller is fed directly and no frame runs between setting and reading, so playback
    // cannot overwrite the value under test.
    auto& controller = *controllers->last;
    // Zero and below hide the label, -1 being what the player sends while the length is unknown.
    // Above that the seconds round up: 0.001 gives 1, 1.0 stays 1, 1.01 gives 2 and 14.2 gives 15.
    const struct {
        float seconds;
        bool shown;
        const char* text;
    } cases[] = {{-1.0f, false, nullptr}, {0.0f, false, nullptr}, {0.001f, true, "1"}, {1.0f, true, "1"}, {1.01f, true, "2"}, {14.2f, true, "15"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        controller.SetTimeRemaining(c.seconds);
        OmbrelUI::UILabel* label = Overlay().CountDownLabel();
        EXPECT_EQ(label->gameObject()->activeSelf(), c.shown);
        if (c.text) {
            EXPECT_EQ(label->Text(), c.text);
        }
    }
}

TEST_F(RewardedShowTest, TheOverlayFrameWrapsTheEndCardAtItsPosition) {
    Hold(2000, 2.0);
    StartShow();
    Frames(3);
    auto* endCard = VideoView().EndCard();
    auto* frame = Overlay().GetFrame();
    // The frame takes the end card's size plus a modifier held by the video view, so changing
    // either one changes the frame.
    EXPECT_EQ(frame->Size(), endCard->Size() + VideoView().FrameSizeModifier());
    const auto endCardAt = endCard->transform()->position();
    const auto frameAt = frame->transform()->position();
    EXPECT_FLOAT_EQ(frameAt.x, endCardAt.x);
    EXPECT_FLOAT_EQ(frameAt.y, endCardAt.y);
}

}  // namespace

namespace {

TEST_F(RewardedShowTest, AFrozenVideoPaysWithTheAutomaticForceCloseReason) {
    // Frame 30 is 1 s into the video, far from its 26 s end, so the freeze guard and not the end
    // of the video has to finish the playback.
    engine::VideoPlayback::Current().freezeAtFrame = 30;
    auto ad = Hold(1000, 26.0);
    StartShow();
    // Stopped after 1 s of duration plus 10 s of playing time.
    Frames(static_cast<int>(11.5f / kShowFrame));
    EXPECT_EQ(ad->Count("completed OutOfMoves"), 1);
    EXPECT_TRUE(dialog->texts.empty()) << "no aborted dialog";
    Press("CloseButton");
    Frames(2);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_TRUE(completions[0].didComplete);
    // This reason is what tells a frozen playback from a normally watched one, since didComplete
    // is true for both.
    EXPECT_EQ(completions[0].forceCloseReason, "xpromo-auto");
}

}  // namespace
