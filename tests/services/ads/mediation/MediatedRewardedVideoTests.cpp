// Rewarded videos of the mediation SDK through the provider.
#include "tests/services/ads/mediation/MediationFixture.h"

namespace mediation_test {
namespace {

// Drives the provider directly, without presenters or a composed system. A test changes the SDK
// script and data first and calls Start afterwards, since Start initialises the SDK and runs the
// frames in which the first video loads.
class RewardedTest : public MediationTest {
public:
    RewardedTest() {
        data->placementNamesByAdGroupContext["OutOfMoves"] = "rv_moves";
        data->placementNamesByAdGroupContext["Default"] = "rv_default";
    }
    void Start() {
        form = MakeForm();
        provider = std::make_shared<IM::IronsourceRewardedVideoProvider>(data, availability, music, form);
        IM::IronsourceInitializationService(form).Initialize(*data);
        Frames(2);
    }
    // Runs the provider's show until it ends; the callback's answers are kept.
    void Show(const std::string& context, int frames = 10) {
        // The completion callback is expected to run before the music resumes; callers check after
        // Show that it is no longer paused.
        ManualFiber show(provider->ShowVideo(context, [this] { ++starts; },
                                             [this](Ads::VideoCompletedParameters p) {
                                                 outcomes.push_back(p.didComplete);
                                                 EXPECT_EQ(p.forceCloseReason, "");
                                                 EXPECT_TRUE(music->paused) << "the music plays during the video";
                                             }));
        Frames(frames, &show);
        EXPECT_TRUE(show.Done());
    }

    std::shared_ptr<IM::PersonalizedAdsFormController> form;
    std::shared_ptr<IM::IronsourceRewardedVideoProvider> provider;
    int starts = 0;
    std::vector<bool> outcomes;
};

TEST_F(RewardedTest, WhatTheSdkDoesDecidesWhetherTheVideoCompleted) {
    struct Case {
        const char* what;
        bool rewards, failsAfterReward, showFails;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"rewarded, then closed", true, false, false, {true}},
        {"closed without the reward", false, false, false, {false}},
        {"rewarded, then the show failed", true, true, false, {true}},
        {"the show failed at once", false, false, true, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine run;
        // Sdk() now means the SDK of this case's engine, so the script is set after that engine
        // exists; set earlier, it would go to another SDK.
        Sdk().script.rewarded.rewards = c.rewards;
        Sdk().script.rewarded.failsAfterReward = c.failsAfterReward;
        Sdk().script.rewarded.showFails = c.showFails;
        outcomes.clear();
        Start();
        ASSERT_TRUE(provider->IsVideoAvailableForContext("OutOfMoves"));
        Show("OutOfMoves");
        EXPECT_EQ(outcomes, c.expected);
        EXPECT_FALSE(music->paused);
        EXPECT_EQ(Sdk().Calls().back(), "showRewardedVideo(rv_moves)");
        // The provider is a member and would outlive this case's engine, which ends with the loop
        // body, so the fixture lets go of it first.
        provider.reset();
    }
}

TEST_F(RewardedTest, NoVideoEndsAtOnceWithoutACallback) {
    // With a video that never fills, the provider stays in its preparing state, also for a context
    // without an entry of its own.
    Sdk().script.rewarded.fillAfterFrames = platform::ads::AdKindScript::kNever;
    Start();
    EXPECT_FALSE(provider->IsVideoAvailable());
    EXPECT_TRUE(provider->IsPreparingVideoForContext("OutOfMoves"));
    EXPECT_TRUE(provider->IsPreparingVideoForContext("Anything"));
    Show("OutOfMoves", 1);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(RewardedTest, ACappedPlacementIsUnavailableWhileOthersStayAvailable) {
    Sdk().script.cappedPlacements = {"rv_moves"};
    Start();
    EXPECT_FALSE(provider->IsVideoAvailableForContext("OutOfMoves"));
    // "InLevel" has no entry and falls back to the one of "Default", rv_default, which is not
    // capped.
    EXPECT_TRUE(provider->IsVideoAvailableForContext("InLevel"));
    EXPECT_TRUE(provider->IsVideoAvailable());
}

TEST_F(RewardedTest, AfterACompletedShowThereIsNoVideoUntilTheNextRequestAndItsRewardStartsClear) {
    Start();
    Show("OutOfMoves");
    ASSERT_EQ(outcomes, (std::vector<bool>{true}));
    Frames(3);
    ASSERT_TRUE(Sdk().isRewardedVideoAvailable()) << "the SDK loaded the next one by itself";
    // The provider goes by its own request, not by what the SDK has loaded: after a finished show
    // it reports neither a video nor a preparing one until RequestVideo is called.
    EXPECT_FALSE(provider->IsVideoAvailable());
    EXPECT_FALSE(provider->IsPreparingVideo());

    provider->RequestVideo();
    EXPECT_TRUE(provider->IsVideoAvailable());
    Sdk().script.rewarded.rewards = false;
    Show("OutOfMoves");
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false})) << "the first cycle's reward does not carry over";
}

TEST_F(RewardedTest, AShowForAPlacementTheSdkDoesNotKnowFailsWithFalse) {
    Sdk().script.knownPlacements = {"rv_default"};
    Start();
    // Availability does not reveal the unknown placement; only the show itself fails, and it must
    // still answer the callback and resume the music.
    ASSERT_TRUE(provider->IsVideoAvailableForContext("OutOfMoves"));
    Show("OutOfMoves");
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
    EXPECT_FALSE(music->paused);
}

TEST_F(RewardedTest, AShowWithoutARequestedVideoFailsWithFalse) {
    data->rewardedVideoLoadMode = IM::RewardedVideoLoadMode::Manual;
    Start();
    // Manual mode loads nothing without RequestVideo. Unlike the show while an automatic load is
    // pending, this one does run the callback, once and with false.
    Show("OutOfMoves", 2);
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
}

TEST_F(MediationTest, ShowsBeforeTheSdkIsInitialisedReportFailedShows) {
    std::vector<int> codes;
    // Declared after codes, so it is destroyed before the vector that its handlers write to.
    engine::Subscriptions subscriptions;
    subscriptions += Sdk().onRewardedVideoShowFailed().Subscribe(
        [&](const platform::ads::AdError& e, const platform::ads::AdInfo&) { codes.push_back(e.code); });
    subscriptions += Sdk().onInterstitialShowFailed().Subscribe(
        [&](const platform::ads::AdError& e, const platform::ads::AdInfo&) { codes.push_back(e.code); });
    Sdk().showRewardedVideo("rv");
    Sdk().showInterstitial();
    Sdk().showInterstitial("is");
    // No frame has run, so each failure was reported within its show call, for both forms of
    // showInterstitial too.
    EXPECT_EQ(codes, (std::vector<int>(3, MediationSdk::kNotInitialized)));
}

TEST_F(RewardedTest, ManualLoadingAsksTheSdkOnceAndFollowsItsAnswer) {
    data->rewardedVideoLoadMode = IM::RewardedVideoLoadMode::Manual;
    Start();
    provider->RequestVideo();
    provider->RequestVideo();
    // The second request finds the first load still pending and must not start another.
    EXPECT_EQ(std::count(Sdk().Calls().begin(), Sdk().Calls().end(), "loadRewardedVideo()"), 1);
    EXPECT_TRUE(provider->IsPreparingVideo());
    Frames(2);
    EXPECT_TRUE(provider->IsVideoAvailable());
    EXPECT_FALSE(provider->IsPreparingVideo());
}

}  // namespace
}  // namespace mediation_test
