// Showing rewarded videos: which provider shows, what the caller hears, what is recorded and
// logged, and the music and resume marker around the video.
#include "tests/services/ads/AdsFakes.h"

namespace ads_test {
namespace {

using VantrelModules::Ads::Analytics::AdGroupContext;

class AlwaysRequirement final : public Ads::IRewardedVideoRequirement {
public:
    // The context is ignored: the flag answers for any placement.
    bool MeetsRequirement(const AdGroupContext&) override { return meets; }
    bool meets = true;
};

class PresenterTest : public AdsTest {
public:
    // The members are initialised before the constructor body runs, so Build can already use them.
    // Tests start with a ready presenter and call Build again only to start over.
    PresenterTest() { Build(); }
    // A new presenter over an empty store, as a fresh install has.
    void Build() {
        VantrelPrefStore::DeleteKey("RewardedVideoStoreWatchVideoCooldown_OutOfMoves");
        // The recorders outlive a rebuild and are emptied by hand. The session's push and pop
        // counts and the requirement's flag are not reset here.
        music->paused = false;
        answers.clear();
        rewards.clear();
        analytics->events.clear();
        config->Set(R"({"Default": {"RewardedVideoConfiguration": {"RewardedVideoContextConfiguration": [{"RewardedVideoContext": "OutOfMoves",
            "IsActive": true, "CoolDownInSeconds": 60, "dailyLimit": 10}]}, "InterstitialConfiguration": {}}})");
        auto provider = std::make_shared<Cfg::AdConfigurationProvider>(repository, config, nullptr, nullptr);
        coolDowns = std::make_shared<Ads::RewardedVideoCoolDowns>(provider, std::make_shared<Ads::RewardedVideoStoreFactory>(clock), clock);
        presenter = std::make_shared<Ads::RewardedVideoPresenter>(music, coolDowns, std::make_shared<Ads::RewardedVideoAnalytics>(analytics),
                                                                  session, clock);
        presenter->RegisterRequirement(requirement);
        // The subscription is the last member and so is destroyed first, before the vector its
        // handler writes to.
        rewarded = presenter->OnVideoRewardCompleted().Subscribe([this](Ads::RewardedVideoEventData data) { rewards.push_back(data.ProviderName); });
    }
    // Registers with the current presenter. A new Build starts with no providers, so Add has to
    // follow it.
    std::shared_ptr<ScriptedVideos> Add(const std::string& name, int priority) {
        auto provider = std::make_shared<ScriptedVideos>(name, priority);
        presenter->RegisterRewardedVideoProvider(provider);
        return provider;
    }
    // The show has already started when this returns and then waits for the provider's outcome.
    // The caller keeps the fiber and steps it to the end.
    ManualFiber Show(std::string placement = "OutOfMoves") {
        return ManualFiber(presenter->ShowRewardedVideo(Ads::RewardedVideoParameters(placement, "Continue", 5), Answer()));
    }
    Ads::VideoCompletedCallback Answer() {
        // Every call adds an entry, so a caller answered twice would show up as two values.
        return [this](bool watched) { answers.push_back(watched); };
    }

    FakeConfigurationRepository repository;
    std::shared_ptr<FixedAdConfig> config = std::make_shared<FixedAdConfig>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<RecordingMusic> music = std::make_shared<RecordingMusic>();
    std::shared_ptr<CountingSession> session = std::make_shared<CountingSession>();
    std::shared_ptr<AlwaysRequirement> requirement = std::make_shared<AlwaysRequirement>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<Ads::RewardedVideoCoolDowns> coolDowns;
    std::shared_ptr<Ads::RewardedVideoPresenter> presenter;
    std::vector<bool> answers;
    std::vector<std::string> rewards;
    engine::Subscription rewarded;
};

TEST_F(PresenterTest, TheHighestPriorityShowsAndAProviderRegistersOnce) {
    // The lower priority registers first, so the order of registration cannot explain why "High"
    // shows.
    auto low = Add("Low", 1);
    auto high = Add("High", 5);
    try {
        presenter->RegisterRewardedVideoProvider(low);
        ADD_FAILURE() << "registered twice";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Provider ScriptedVideos(Low) already registered");
    }
    auto show = Show();
    EXPECT_EQ(high->shows, 1);
    EXPECT_EQ(low->shows, 0);
    // The search stops at the first provider that can show; the lower one is not even asked.
    EXPECT_EQ(low->availabilityQuestions, 0);
}

TEST_F(PresenterTest, AWatchedVideoPaysOnceStartsTheCooldownAndLogs) {
    auto videos = Add("Net", 1);
    // Makes the provider start the video a second time within the same show.
    videos->replays = 1;
    auto show = Show();
    EXPECT_TRUE(presenter->IsPlayingVideo());
    EXPECT_TRUE(music->paused);
    EXPECT_EQ(session->pushes, 2) << "once for each start, the replay's too";
    // Nothing is popped while the video is open. When it ends there is one pop for the whole show,
    // although there were two pushes.
    EXPECT_EQ(session->pops, 0);
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"rewardedVideoImpression", "rewardedVideoImpression"}));

    // The provider reports the end only now, so everything checked above holds while the video is
    // still playing.
    videos->outcome = Ads::VideoCompletedParameters{true, ""};
    show.Step(3);
    ASSERT_TRUE(show.Done());
    // One answer and one reward, although the video started twice.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(rewards, std::vector<std::string>{"Net"});
    EXPECT_FALSE(music->paused);
    EXPECT_FALSE(presenter->IsPlayingVideo());
    EXPECT_EQ(session->pops, 1);
    ASSERT_EQ(analytics->Names().back(), "rewardedVideoCompleted");
    const auto& completed = analytics->events.back();
    EXPECT_EQ(completed.Param("Location"), "OutOfMoves");
    EXPECT_EQ(completed.Param("RewardType"), "Continue");
    EXPECT_EQ(completed.Param("RewardAmount"), "5");
    EXPECT_EQ(completed.Param("AdProvider"), "Net");
    EXPECT_TRUE(presenter->IsInCooldown("OutOfMoves"));
    // The clock has not moved since completion, so the full 60 seconds are left.
    EXPECT_EQ(presenter->GetTimeLeftString("OutOfMoves"), "01:00");
    // The provider still has a video; it is the cooldown that blocks the offer.
    EXPECT_FALSE(presenter->CanShowRewardedVideo("OutOfMoves"));
}

TEST_F(PresenterTest, WhatEndsAShowWithoutPay) {
    struct Case {
        const char* what;
        bool provider;
        bool cancel;
        bool terminate;
    };
    const Case cases[] = {
        {"no provider has a video", false, false, false},
        {"the player cancels", true, true, false},
        {"the fiber is terminated", true, false, true},
    };
    for (const Case& c : cases) {
        // Gives each case a new presenter and empty recorders, since the previous case's answers
        // and provider would otherwise count here.
        Build();
        auto videos = Add("Net", 1);
        videos->available = c.provider;
        auto show = Show();
        // Set once the show is running, so the cancellation ends a video that had really started.
        if (c.cancel) videos->outcome = Ads::VideoCompletedParameters{false, "closed"};
        // Ends the fiber from outside while it waits, before the video has reported anything.
        if (c.terminate) show.fiber.Terminate();
        show.Step(3);
        EXPECT_TRUE(show.Done()) << c.what;
        // A terminated show answers nobody, while a cancelled one and one without a video both
        // answer false.
        EXPECT_EQ(answers, c.terminate ? std::vector<bool>{} : std::vector<bool>{false}) << c.what;
        EXPECT_TRUE(rewards.empty()) << c.what;
        // Holds for the terminated fiber too: the music resumes and the playing flag clears even
        // though the show never reaches its normal end.
        EXPECT_FALSE(music->paused) << c.what;
        EXPECT_FALSE(presenter->IsPlayingVideo()) << c.what;
        EXPECT_FALSE(presenter->IsInCooldown("OutOfMoves")) << c.what;
        const auto names = analytics->Names();
        // Only completions are ruled out. A cancelled or terminated video did start, so an
        // impression may be among the names.
        EXPECT_EQ(std::count(names.begin(), names.end(), "rewardedVideoCompleted"), 0) << c.what;
    }
}

TEST_F(PresenterTest, ASecondPressWhileAVideoPlaysIsRefused) {
    auto videos = Add("Net", 1);
    auto first = Show();
    auto second = Show();
    // The refusal needs no step: the second show ends at once with the answer false and leaves the
    // running video alone.
    EXPECT_TRUE(second.Done());
    EXPECT_EQ(videos->shows, 1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    videos->outcome = Ads::VideoCompletedParameters{true, ""};
    first.Step(3);
    // The refused press answered first, then the first show ended normally with its own true and a
    // single reward.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(PresenterTest, FetchingWaitsForItsTimeoutThenEndsWithoutAnswer) {
    auto videos = Add("Net", 1);
    videos->available = false;
    ManualFiber fetch(presenter->FetchAndShowRewardedVideo(Ads::RewardedVideoParameters("OutOfMoves", "Continue", 5), Answer(), 5));
    const DateTime start = clock->now;
    // The 10-second bound ends the loop even if the fetch never gives up, so a broken timeout
    // fails the checks below instead of hanging.
    while (!fetch.Done() && clock->now - start < runtime::util::TimeSpan::FromSeconds(10)) {
        clock->now = clock->now.AddSeconds(0.5);
        fetch.Step();
    }
    EXPECT_TRUE(fetch.Done());
    // Ten steps of half a second: the fetch ends on the first step at which the full 5 seconds
    // have passed.
    EXPECT_EQ((clock->now - start).TotalSeconds(), 5.0);
    EXPECT_EQ(videos->requests, 1);
    // A fetch that times out leaves the callback uncalled, unlike a direct show without a video,
    // which answers false.
    EXPECT_TRUE(answers.empty());

    // A video that arrives in time is shown.
    ManualFiber second(presenter->FetchAndShowRewardedVideo(Ads::RewardedVideoParameters("OutOfMoves", "Continue", 5), Answer(), 5));
    videos->available = true;
    // One step is enough to notice the video, with no time passed on the clock.
    second.Step();
    EXPECT_EQ(videos->shows, 1);
}

TEST_F(PresenterTest, OffersFollowRequirementsCooldownAndLoading) {
    auto videos = Add("Net", 1);
    videos->available = false;
    videos->preparing = true;
    // Loading counts as requesting as long as no video is available.
    EXPECT_TRUE(presenter->IsRequestingVideoForContext("OutOfMoves"));
    EXPECT_FALSE(presenter->CanShowRewardedVideo("OutOfMoves"));
    videos->available = true;
    // The provider still says it is preparing, but an available video takes precedence.
    EXPECT_FALSE(presenter->IsRequestingVideoForContext("OutOfMoves"));
    EXPECT_TRUE(presenter->CanShowRewardedVideo("OutOfMoves"));
    EXPECT_TRUE(presenter->IsVideoAvailableForProvider("Net", "OutOfMoves"));
    // An unknown provider name gives false, not an error.
    EXPECT_FALSE(presenter->IsVideoAvailableForProvider("Other", "OutOfMoves"));
    requirement->meets = false;
    EXPECT_FALSE(presenter->CanShowRewardedVideo("OutOfMoves"));
    requirement->meets = true;
    videos->enabled = false;
    EXPECT_FALSE(presenter->CanShowRewardedVideo("OutOfMoves"));
    // Whether a placement is enabled comes from the configuration, so a disabled provider does not
    // change it. "InLevel" has no entry there and is not enabled.
    EXPECT_TRUE(presenter->IsPlacementEnabled("OutOfMoves"));
    EXPECT_FALSE(presenter->IsPlacementEnabled("InLevel"));
}

}  // namespace
}  // namespace ads_test
