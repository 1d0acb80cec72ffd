// The players of a cross-promotion rewarded video on the headless video component and movie
// player: which one a device gets, when a playback counts as watched (never the time spent in the
// background), the freeze guard, the back key, and failures while preparing or playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/device/Input.h"
#include "engine/device/Time.h"
#include "platform/MoviePlayer.h"
#include "runtime/prefs/ScreenOrientationGetter.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/game/ads/crosspromotion/rewarded/RewardedVideoFakes.h"
#include "tests/services/ads/crosspromotion/AdModelFakes.h"
#include "tests/services/ads/crosspromotion/CrossPromotionFakes.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"
#include "ui/toolkit/elements/camera/UICamera.h"

using namespace rewarded_test;

namespace {

namespace CPA = VantrelModules::CrossPromotion::Analytics;
using VantrelModules::CrossPromotion::AdType;

// Drives the rewarded video players frame by frame without a screen and checks how a playback
// ends. The fixture builds a player through the factory, subscribes to its end signal and steps
// the engine until the endings counter moves. Failures, freezes and slow preparation are set on
// the shared VideoPlayback object before Start, while the native player is steered by a script
// that runs during its movie. A separate test feeds the time tracker alone from a hand-moved
// clock. Tests that start several players set endings back to 0 in between.
constexpr float kFrame = 1.0f / 30.0f;

class PlayerTest : public ::testing::Test {
public:
    PlayerTest() {
        auto orientation = std::make_shared<crosspromotion_test::FixedOrientation>();
        auto selector = std::make_shared<VantrelModules::CrossPromotion::General::Ads::AdCreativeSelector>(orientation);
        reporter = std::make_shared<RV::AnalyticsReporter>(
            std::make_shared<CPA::CrossPromotionAnalyticsEventFactory>(
                AdType::Rewarded, std::make_shared<CPA::CrossPromotionAnalyticsDataFactory>(orientation, selector), selector),
            analytics);
        systemInfo->deviceType = "Android";
    }
    // Destroys the player in the body, while the end subscription, the ad and the engine are all
    // still alive; left to member order, the subscription would go first.
    ~PlayerTest() override { player.reset(); }

    // Builds a player but neither sets it up nor plays it. The 5000 ms given to the factory is the
    // shortfall still accepted as watched: a 30000 ms creative needs 25000 ms. The factory is
    // local, so the player has to work without it once this returns.
    std::unique_ptr<RV::IRewardedVideoPlayer> MakePlayer(int durationMs, double seconds) {
        ad = std::make_shared<FakeAd>(durationMs, seconds);
        RV::RewardedVideoPlayerFactory factory(5000, RV::RewardedVideoPlayerTypeSelector{}, systemInfo, reporter);
        auto made = factory.CreateRewardedVideoPlayer(ad, view);
        ended = made->VideoEnded().Subscribe([this] { ++endings; });
        return made;
    }
    void Start(int durationMs, double seconds) {
        player = MakePlayer(durationMs, seconds);
        player->Setup();
        player->Play();
    }
    // Stops at the first ending or after limit steps, and does not tell which; callers assert
    // endings afterwards. If endings is already non-zero no step is taken, so a second run needs
    // it set back to 0.
    void StepUntilEnded(int limit) {
        for (int i = 0; i < limit && endings == 0; ++i) engine.Step(kFrame);
    }
    int Events(const std::string& name) const {
        const auto names = analytics->Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    engine::Engine engine;
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<analytics_test::FakeSystemInfo> systemInfo = std::make_shared<analytics_test::FakeSystemInfo>();
    std::shared_ptr<RV::AnalyticsReporter> reporter;
    std::shared_ptr<RecordingViewController> view = std::make_shared<RecordingViewController>();
    std::shared_ptr<FakeAd> ad;
    std::unique_ptr<RV::IRewardedVideoPlayer> player;
    engine::Subscription ended;
    int endings = 0;
};

TEST_F(PlayerTest, TheEReaderTabletsGetTheNativePlayerOtherDevicesTheEmbeddedOne) {
    for (const char* device : {"Android", "FireOS"}) {
        systemInfo->deviceType = device;
        auto made = MakePlayer(1000, 1.0);
        const bool native = dynamic_cast<RV::NativeRewardedVideoPlayer*>(made.get()) != nullptr;
        EXPECT_EQ(native, std::string(device) == "FireOS") << device;
    }
    RV::RewardedVideoPlayerTypeSelector odd;
    // 7 lies outside the types the factory supports and reaches it unchanged through the cast, so
    // the refusal has to come from the factory, with the number in its text.
    odd.PlayerTypeForAndroid = static_cast<RV::VideoPlayerType>(7);
    RV::RewardedVideoPlayerFactory factory(5000, odd, systemInfo, reporter);
    systemInfo->deviceType = "Android";
    try {
        factory.CreateRewardedVideoPlayer(std::make_shared<FakeAd>(1000, 1.0), view);
        FAIL() << "an unknown type is refused";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "VideoType 7 is not supported");
    }
}

// Foreground watch time against a 30000 ms creative; the rest of the time the app is away.
TEST(RewardedVideoTimeTrackingTest, CountsOnlyTheForegroundTimeAgainstTheDurationLessTheVariance) {
    // The limit is 30000 - 5000 = 25000 ms and is inclusive: 25000 completes, 24999 does not. With
    // 20000 ms watched and 10000 ms away the clock runs 30000 ms in all, yet the result is still
    // incomplete, by pause and by lost focus alike.
    const struct {
        const char* what;
        int foregroundMs;
        int awayMs;
        bool pause;  // away by pausing, else by losing focus
        bool complete;
    } cases[] = {
        {"watched 25000 ms", 25000, 0, true, true},
        {"watched 24999 ms", 24999, 0, true, false},
        {"backgrounded for the whole length", 0, 30000, true, false},
        {"watched 20000 ms, paused 10000 ms", 20000, 10000, true, false},
        {"watched 25000 ms, out of focus 10000 ms", 25000, 10000, false, true},
        {"watched 20000 ms, out of focus 10000 ms", 20000, 10000, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine engine;
        // The tracker reads this clock, which moves just where the test moves it; the 0.01 s
        // engine steps below add nothing, so the watched time can be compared exactly.
        auto clock = std::make_shared<crosspromotion_test::FakeClock>();
        RV::RewardedVideoTimeTracking tracking(5000, clock);
        tracking.StartTracking(30000);
        clock->now = clock->now.AddMilliseconds(c.foregroundMs / 2);
        // The step after each switch lets the engine act on it before the clock moves again, so
        // the away time falls wholly between leaving and returning. Rows with awayMs 0 skip this,
        // and their pause value has no effect.
        if (c.awayMs > 0) {
            c.pause ? engine.SetApplicationPause(true) : engine.SetApplicationFocus(false);
            engine.Step(0.01f);
            clock->now = clock->now.AddMilliseconds(c.awayMs);
            c.pause ? engine.SetApplicationPause(false) : engine.SetApplicationFocus(true);
            engine.Step(0.01f);
        }
        // Adds what the first half left over, so an odd total survives the integer division: 24999
        // gives 12499 before and 12500 after.
        clock->now = clock->now.AddMilliseconds(c.foregroundMs - c.foregroundMs / 2);
        tracking.EndTracking();
        EXPECT_EQ(tracking.DidCompleteFullPlayback(), c.complete);
        EXPECT_DOUBLE_EQ(tracking.WatchedMilliseconds(), c.foregroundMs);
    }
}

TEST_F(PlayerTest, AnEmbeddedVideoWatchedToItsEndCompletesAndGivesTheInputBack) {
    engine::VideoPlayback::Current().frameCountUnknownFrames = 3;
    Start(2000, 2.0);
    EXPECT_EQ(view->calls, std::vector<std::string>{"playing"});
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled()) << "no UI input while the video plays";
    StepUntilEnded(200);
    ASSERT_EQ(endings, 1);
    EXPECT_TRUE(player->DidLastPlaybackComplete());
    EXPECT_FALSE(player->DidLastPlaybackFreeze());
    EXPECT_EQ(view->calls, (std::vector<std::string>{"playing", "ended"}));
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    ASSERT_GE(view->remaining.size(), 10u);
    EXPECT_EQ(view->remaining.front(), -1.0f) << "the frame count is not known yet";
    const auto known = std::find_if(view->remaining.begin(), view->remaining.end(), [](float s) { return s >= 0.0f; });
    // Needed before the dereferences below: with no known value, known would be the end iterator.
    ASSERT_NE(known, view->remaining.end());
    EXPECT_TRUE(std::all_of(view->remaining.begin(), known, [](float s) { return s == -1.0f; }));
    // With greater as the order, equal neighbours still pass, so a value may repeat but never
    // rise.
    EXPECT_TRUE(std::is_sorted(known, view->remaining.end(), std::greater<float>())) << "then counts down";
    // The first known value must be less than 0.2 s below the full length, which is six frames of
    // 1/30 s for the stretch with an unknown frame count.
    EXPECT_GT(*known, 1.8f);
    EXPECT_LE(*known, 2.0f);
    EXPECT_EQ(Events("rewardedVideoPlayerErrorEvent"), 0);
}

TEST_F(PlayerTest, TheBackKeyEndsPlaybackOnlyOnceTheVideoPlays) {
    // Ten frames of preparation keep all five taps below inside it; the ten further steps then
    // bring the total to 15, past the preparation, before the tap that counts.
    engine::VideoPlayback::Current().prepareFrames = 10;
    Start(30000, 30.0);
    for (int i = 0; i < 5; ++i) {
        engine.input().TapKey(engine::KeyCode::Escape);
        engine.Step(kFrame);
    }
    EXPECT_EQ(endings, 0) << "ignored while preparing";
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    engine.input().TapKey(engine::KeyCode::Escape);
    engine.Step(kFrame);
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(player->DidLastPlaybackComplete());
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    engine.Step(kFrame);
    EXPECT_EQ(endings, 1) << "the ended player stays ended";
}

TEST_F(PlayerTest, AFrozenVideoIsStoppedPastItsDurationAndCountsAsCompleteWithTheFreezeFlag) {
    engine::VideoPlayback::Current().freezeAtFrame = 12;
    Start(1000, 2.0);
    // 11 s is the 1 s duration plus a 10 s time-out, about 330 frames. Stepping 40 fewer stops
    // near 9.7 s, where the player must still be waiting; the 100 steps after that reach about 13
    // s and must include the stop.
    const int framesFor11Seconds = static_cast<int>(11.0f / kFrame);
    for (int i = 0; i < framesFor11Seconds - 40 && endings == 0; ++i) engine.Step(kFrame);
    EXPECT_EQ(endings, 0) << "still within the duration plus the time-out";
    StepUntilEnded(100);
    ASSERT_EQ(endings, 1);
    EXPECT_TRUE(player->DidLastPlaybackFreeze());
    EXPECT_TRUE(player->DidLastPlaybackComplete());
    ASSERT_EQ(Events("clientError"), 1) << testing::PrintToString(analytics->Names());
    const auto& event = analytics->events.back();
    bool namesTheFreeze = false;
    for (const auto& [name, value] : event.Params) namesTheFreeze |= value.find("CrossPromotionRewardedVideoFreeze") != std::string::npos;
    EXPECT_TRUE(namesTheFreeze);
}

TEST_F(PlayerTest, AFailureWhilePreparingOrPlayingEndsTheVideoUnwatchedWithAnErrorEvent) {
    const struct {
        const char* what;
        bool whilePreparing;
        const char* expected;
    } cases[] = {
        {"preparing", true, "Error during preparation of video player: 'no codec'."},
        {"playing", false, "Error during playback of video: 'no codec'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& steering = engine::VideoPlayback::Current();
        // The steering object is shared between the passes. Without clearing both settings, the
        // preparation failure of the first pass would also strike the second.
        steering.failPreparing.reset();
        steering.failAtFrame.reset();
        if (c.whilePreparing) {
            steering.failPreparing = "no codec";
        } else {
            steering.failAtFrame = std::make_pair(std::int64_t{15}, std::string("no codec"));
        }
        analytics->events.clear();
        endings = 0;
        Start(30000, 30.0);
        // 100 steps are about 3.3 s, enough for a failure at frame 15 and far short of the 25 s
        // that would count as watched.
        StepUntilEnded(100);
        ASSERT_EQ(endings, 1);
        EXPECT_FALSE(player->DidLastPlaybackComplete());
        ASSERT_EQ(Events("rewardedVideoPlayerErrorEvent"), 1);
        bool carriesText = false;
        for (const auto& [name, value] : analytics->events.back().Params) carriesText |= value == c.expected;
        EXPECT_TRUE(carriesText);
        player->TearDown();
    }
}

TEST_F(PlayerTest, TheNativePlayerHandsTheFileToTheMoviePlayerAndNeverReportsAFreeze) {
    auto clock = std::make_shared<engine::ManualDeviceClock>();
    engine.SetDeviceClock(clock);
    systemInfo->deviceType = "FireOS";
    auto& movies = platform::MoviePlayer::Current();
    // 26 s pass inside the movie, which is over the 25 s needed from a 30000 ms creative.
    movies.script = [&](const platform::MoviePlay&) { clock->AdvanceSeconds(26.0); };
    Start(30000, 30.0);
    ASSERT_EQ(movies.played.size(), 1u);
    EXPECT_EQ(movies.played[0].path, kVideoPath);
    EXPECT_EQ(movies.played[0].controlMode, platform::FullScreenMovieControlMode::Hidden);
    for (int i = 0; i < 4; ++i) engine.Step(kFrame);
    EXPECT_EQ(endings, 0) << "five frames after the movie";
    engine.Step(kFrame);
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(player->DidLastPlaybackComplete());
    EXPECT_FALSE(player->DidLastPlaybackFreeze());
    EXPECT_EQ(view->calls, (std::vector<std::string>{"playing", "ended"}));

    // Sent to the background while the movie plays: not watched.
    endings = 0;
    // The 30 s fall between pause and return, so none of them count, although they equal the whole
    // creative.
    movies.script = [&](const platform::MoviePlay&) {
        engine.SetApplicationPause(true);
        engine.Step(kFrame);
        clock->AdvanceSeconds(30.0);
        engine.SetApplicationPause(false);
    };
    Start(30000, 30.0);
    StepUntilEnded(10);
    ASSERT_EQ(endings, 1);
    EXPECT_FALSE(player->DidLastPlaybackComplete());
}

}  // namespace
