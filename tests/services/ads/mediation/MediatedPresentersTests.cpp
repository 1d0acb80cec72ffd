// The composed adapter behind the real presenters: a rewarded video for "OutOfMoves" and an
// interstitial, with what they record and log.
#include "tests/services/ads/mediation/MediationFixture.h"

#include "runtime/prefs/VantrelPrefStore.h"

namespace mediation_test {
namespace {

TEST_F(MediationTest, TheComposedAdapterShowsAVideoAndAnInterstitialThroughThePresenters) {
    Compose();
    Boot();
    Frames(2);

    ASSERT_TRUE(videoPresenter->CanShowRewardedVideo("OutOfMoves"));
    std::vector<bool> answers;
    ManualFiber video(videoPresenter->ShowRewardedVideo(Ads::RewardedVideoParameters("OutOfMoves", "Continue", 5),
                                                        [&](bool watched) { answers.push_back(watched); }));
    // The music is paused before any frame has run, so the pause belongs to starting the show and
    // not to a later step.
    EXPECT_TRUE(music->paused);
    // Frames steps the show's fiber after the engine each time; six frames are the limit for the
    // whole show, and Done is asserted before its results are read.
    Frames(6, &video);
    ASSERT_TRUE(video.Done());
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_FALSE(music->paused);
    EXPECT_TRUE(videoPresenter->IsInCooldown("OutOfMoves"));
    EXPECT_TRUE(VantrelPrefStore::HasKey("RewardedVideoStoreWatchVideoCooldown_OutOfMoves"));
    EXPECT_EQ(Sdk().Calls().back(), "showRewardedVideo(Default)");

    interstitialPresenter->RequestInterstitial();
    Frames(2);
    ASSERT_TRUE(interstitialPresenter->IsInterstitialAvailable());
    ManualFiber interstitial(interstitialPresenter->ShowInterstitial());
    Frames(6, &interstitial);
    ASSERT_TRUE(interstitial.Done());
    EXPECT_EQ(interstitialPresenter->TotalInterstitialsShown(), 1);
    // The count is looked for in the stored text as well as in the presenter, which shows that it
    // was written out during the show.
    EXPECT_NE(VantrelPrefStore::GetSecuredString("InterstitialProviderManagerData", "").find(R"("TotalInterstitialsShown":1)"),
              std::string::npos);
    EXPECT_EQ(analytics->Names(),
              (std::vector<std::string>{"rewardedVideoImpression", "ironsourceAdImpressionRevenue", "rewardedVideoCompleted",
                                        "interstitialImpression", "ironsourceAdImpressionRevenue", "interstitialCompleted"}));
    // One external record per show: two shows give two, next to the two revenue events in the list
    // above.
    EXPECT_EQ(external->tracked.size(), 2u);
}

}  // namespace
}  // namespace mediation_test
