// The in-level bubble over a scripted offer: when it appears and is logged, what a press gives,
// the tutorial's start, and presses that must not start a second video.
#include "tests/game/ads/InLevelAdsFakes.h"

#include "game/ads/AdsDataGatherer.h"

namespace ads_test {
namespace {

TEST_F(BubbleTest, TheBubbleArrivesAfterItsWaitAndIsLoggedOnceThenAWatchedPressGivesItsBooster) {
    offer.StartSequenceIfPossible();
    EXPECT_EQ(claimer->setups, 1);
    // The two waits bracket the bubble's delay: still hidden after 2.5 s, visible after 3.5 s in
    // all.
    Seconds(2.5f);
    EXPECT_FALSE(offer.IsVisible());
    EXPECT_TRUE(analytics->displayed.empty()) << "not when the level starts";
    EXPECT_TRUE(tutorials->runs.empty());
    Seconds(1.0f);
    EXPECT_TRUE(offer.IsVisible());
    EXPECT_EQ(analytics->displayed, std::vector<std::string>{"InLevel BoosterExtraMoves 5"});
    EXPECT_EQ(tutorials->runs, std::vector<std::string>{"Ads/InLevelAds"}) << "the tutorial runs from the bubble's appearance";
    // The recorded run shows that the condition was true when the tutorial was tried; by now it
    // has to be false again.
    EXPECT_FALSE(condition->ShouldRunTutorial) << "and only then";
    EXPECT_EQ(Figures().RandomRewardedBoosterInLevelAds, "BoosterExtraMoves");

    offer.ButtonClicked();
    Seconds(0.5f);
    // watched is still empty, so the first claim is suspended and this press meets it midway.
    offer.ButtonClicked();
    EXPECT_EQ(claimer->claims, 1) << "a press while the claim runs starts no second video";
    claimer->watched = true;
    Seconds(0.5f);
    EXPECT_EQ(given, std::vector<std::string>{"BoosterExtraMoves 5"});
    // The figures count the ad once and add the reward's amount of 5 as moves.
    EXPECT_EQ(Figures().InLevelAdUsed, 1);
    EXPECT_EQ(Figures().MovesAddedByInLevelAds, 5);
    EXPECT_FALSE(offer.PressAreaShown());
    offer.ButtonClicked();
    EXPECT_EQ(claimer->claims, 1) << "claimed at most once per level";
    EXPECT_EQ(analytics->displayed.size(), 1u);
}

TEST_F(BubbleTest, AnUnwatchedClaimRemovesThePressAreaAndAnUnusableBubbleNeverAppears) {
    offer.StartSequenceIfPossible();
    Seconds(3.5f);
    offer.ButtonClicked();
    // The claim ends as not watched: nothing is given and no use is counted, yet the press area
    // goes away as it does after a watched one.
    claimer->watched = false;
    Seconds(0.5f);
    EXPECT_TRUE(given.empty());
    EXPECT_FALSE(offer.PressAreaShown());
    offer.ButtonClicked();
    EXPECT_EQ(claimer->claims, 1);
    EXPECT_EQ(Figures().InLevelAdUsed, 0);

    // Set before the second sequence, so the single run counted below is the one from the first
    // bubble.
    tutorials->completed = true;
    offer.StartSequenceIfPossible();
    EXPECT_TRUE(offer.PressAreaShown()) << "each level has its own bubble";
    Seconds(3.5f);
    EXPECT_EQ(tutorials->runs.size(), 1u) << "a completed tutorial does not run again";

    claimer->canClaim = false;
    offer.StartSequenceIfPossible();
    // Well past the delay seen above, so the bubble is not merely late.
    Seconds(5.0f);
    EXPECT_FALSE(offer.IsVisible());
    offer.ButtonClicked();
    // The count is still the single claim made on the first bubble.
    EXPECT_EQ(claimer->claims, 1) << "nothing listens to an unusable bubble";
}

}  // namespace
}  // namespace ads_test
