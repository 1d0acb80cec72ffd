// The in-level bubble over a scripted offer: when it appears and is logged, what a press gives,
// the tutorial's start, and presses that must not start a second video.
#include "tests/services/ads/AdsFakes.h"

#include "game/ads/AdsDataGatherer.h"
#include "game/ads/InLevelAds.h"
#include "game/screens/tutorials/SagaTutorials.h"

namespace ads_test {
namespace {

namespace Game = Fablewick::Ads;

class ScriptedOffer final : public Game::IInLevelAdsClaimer {
public:
    void Setup() override { ++setups; }
    bool CanClaim() override { return canClaim; }
    Fibers::Coroutine Claim(Fibers::EnumeratorResult<Game::InLevelAdsClaimResult> result) override {
        ++claims;
        while (!watched) co_yield nullptr;
        result.Set({reward, *watched});
        watched.reset();
    }
    Game::RewardedAdInitialization GetAdInitialization() override { return {canClaim, reward, gift}; }
    bool ShouldShowGiftIcon() override { return gift; }

    bool canClaim = true, gift = false;
    game::ItemAmount reward{"BoosterExtraMoves", 5};
    std::optional<bool> watched;
    int setups = 0, claims = 0;
};

class RecordingVideoAnalytics final : public Ads::IRewardedVideoAnalytics {
public:
    void LogVideoImpression(const Ads::RewardedVideoParameters&, const std::string&) override {}
    void LogVideoCompleted(const Ads::RewardedVideoParameters&, const std::string&, const std::string&) override {}
    void LogVideoPlacementDisplayed(const Ads::RewardedVideoParameters& data) override {
        displayed.push_back(data.AdGroupContext.ToString() + " " + data.RewardType + " " + std::to_string(data.RewardAmount));
    }
    std::vector<std::string> displayed;
};

class CountingTutorials final : public VantrelModules::ViewTutorials::ISagaTutorials {
public:
    std::shared_ptr<VantrelModules::ViewTutorials::TutorialDefinition> GetTutorialDefinition(const std::string&) const override { return nullptr; }
    void TryToRunTutorial(const std::string& id) override {
        if (condition && condition->CanRun()) runs.push_back(id);
    }
    void TryToRunTutorial(const std::shared_ptr<VantrelModules::ViewTutorials::TutorialDefinition>&) override {}
    bool HasCompletedTutorial(const std::string&) const override { return completed; }
    void MarkTutorialAsCompleted(const std::string&) override { completed = true; }
    std::shared_ptr<Game::InLevelAdsTutorialCondition> condition;
    std::vector<std::string> runs;
    bool completed = false;
};

class BubbleTest : public AdsTest {
public:
    BubbleTest() {
        tutorials->condition = condition;
        subscription = offer.BoosterActivated().Subscribe([this](const std::string& item, int amount) {
            given.push_back(item + " " + std::to_string(amount));
        });
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) engine.Step(0.1f);
    }
    const VantrelModules::PuzzleCore::LevelPlaying::AdsLevelData& Figures() { return gatherer->LevelData(); }

    std::shared_ptr<ScriptedOffer> claimer = std::make_shared<ScriptedOffer>();
    std::shared_ptr<RecordingVideoAnalytics> analytics = std::make_shared<RecordingVideoAnalytics>();
    std::shared_ptr<Game::AdsDataGatherer> gatherer = std::make_shared<Game::AdsDataGatherer>();
    std::shared_ptr<Game::InLevelAdsTutorialCondition> condition = std::make_shared<Game::InLevelAdsTutorialCondition>(claimer);
    std::shared_ptr<CountingTutorials> tutorials = std::make_shared<CountingTutorials>();
    Game::InLevelAdsOffer offer{claimer, analytics, gatherer, std::make_shared<Game::InLevelAdsTutorialHandler>(condition, tutorials)};
    std::vector<std::string> given;
    engine::Subscription subscription;
};

TEST_F(BubbleTest, TheBubbleArrivesAfterItsWaitAndIsLoggedOnceThenAWatchedPressGivesItsBooster) {
    offer.StartSequenceIfPossible();
    EXPECT_EQ(claimer->setups, 1);
    Seconds(2.5f);
    EXPECT_FALSE(offer.IsVisible());
    EXPECT_TRUE(analytics->displayed.empty()) << "not when the level starts";
    EXPECT_TRUE(tutorials->runs.empty());
    Seconds(1.0f);
    EXPECT_TRUE(offer.IsVisible());
    EXPECT_EQ(analytics->displayed, std::vector<std::string>{"InLevel BoosterExtraMoves 5"});
    EXPECT_EQ(tutorials->runs, std::vector<std::string>{"Ads/InLevelAds"}) << "the tutorial runs from the bubble's appearance";
    EXPECT_FALSE(condition->ShouldRunTutorial) << "and only then";
    EXPECT_EQ(Figures().RandomRewardedBoosterInLevelAds, "BoosterExtraMoves");

    offer.ButtonClicked();
    Seconds(0.5f);
    offer.ButtonClicked();
    EXPECT_EQ(claimer->claims, 1) << "a press while the claim runs starts no second video";
    claimer->watched = true;
    Seconds(0.5f);
    EXPECT_EQ(given, std::vector<std::string>{"BoosterExtraMoves 5"});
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
    claimer->watched = false;
    Seconds(0.5f);
    EXPECT_TRUE(given.empty());
    EXPECT_FALSE(offer.PressAreaShown());
    offer.ButtonClicked();
    EXPECT_EQ(claimer->claims, 1);
    EXPECT_EQ(Figures().InLevelAdUsed, 0);

    tutorials->completed = true;
    offer.StartSequenceIfPossible();
    EXPECT_TRUE(offer.PressAreaShown()) << "each level has its own bubble";
    Seconds(3.5f);
    EXPECT_EQ(tutorials->runs.size(), 1u) << "a completed tutorial does not run again";

    claimer->canClaim = false;
    offer.StartSequenceIfPossible();
    Seconds(5.0f);
    EXPECT_FALSE(offer.IsVisible());
    offer.ButtonClicked();
    EXPECT_EQ(claimer->claims, 1) << "nothing listens to an unusable bubble";
}

}  // namespace
}  // namespace ads_test
