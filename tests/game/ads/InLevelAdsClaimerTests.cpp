// The in-level offer's reward choice and claim: weights, the boosters left out, the
// configuration update and whether the bubble may be used.
#include "tests/services/ads/AdsFakes.h"
#include "tests/game/ads/RewardedAdFakes.h"

#include "game/ads/InLevelAdsClaimer.h"
#include "game/flow/start/PreGameBoosters.h"
#include "runtime/util/random/IRandom.h"

namespace ads_test {
namespace {

namespace Game = Fablewick::Ads;
namespace LP = VantrelModules::PuzzleCore::LevelPlaying;

// Answers each Range call with the draw a test sets and keeps the upper bound it was asked for, so
// that a test can check both which reward a draw falls on and what total the selector drew below.
class FixedDraw final : public VantrelModules::Random::IRandom {
public:
    float GetNextFloat() override { return 0; }
    int Range(int minValue, int maxValue) override {
        lastMax = maxValue;
        // The upper bound is exclusive, so a draw that is too high becomes maxValue - 1: a draw of
        // 8 with an upper bound of 1 comes back as 0.
        return std::min(std::max(draw, minValue), maxValue - 1);
    }
    float RangeFloat(float minValue, float) override { return minValue; }
    int draw = 0, lastMax = 0;
};

// Holds in memory what the level already has, for the reward filter to read. The monocular is a
// flag of its own and is not part of the selected list, so a test sets the two separately.
class TakenBoosters final : public LP::IPreGameBoosters {
public:
    std::optional<std::vector<LP::InventoryItem>>& AutoSelectedBoosters() override { return autoSelected; }
    bool ShouldUseSuperAimMonocular() override { return monocular; }
    // Puts a new list in place instead of emptying the old one, so a selection handed out earlier
    // keeps its entries.
    void CleanPreGameBoosters() override { selected = std::make_shared<std::vector<LP::BoosterInfo>>(); }
    LP::BoosterSelection GetPreGameSelectedBoosters() override { return selected; }
    // A null selection becomes an empty list, which keeps selected non-null, as Take needs when it
    // appends without a check.
    void SetPreGameBoosters(LP::BoosterSelection s) override { selected = s ? s : std::make_shared<std::vector<LP::BoosterInfo>>(); }
    void Take(const std::string& id) {
        LP::BoosterInfo info;
        info.id = id;
        selected->push_back(info);
    }
    std::optional<std::vector<LP::InventoryItem>> autoSelected;
    LP::BoosterSelection selected = std::make_shared<std::vector<LP::BoosterInfo>>();
    bool monocular = false;
};

// Wires the real claimer, selector, filter and presenter together and fakes only the edges: clock,
// network, random draw, configuration and the boosters taken. What a test sees is therefore the
// whole path from the rewards JSON to the claimed item.
class InLevelTest : public AdsTest {
public:
    InLevelTest() {
        // Comes before the rewards are set, because UseRewards decodes its JSON into these types
        // at once.
        Game::DescribeRewardedAdTypes(types.Get());
        // The stored cooldown lives outside the fixture, so one left by an earlier watched claim
        // would make CanClaim false here.
        VantrelPrefStore::DeleteKey("RewardedVideoStoreWatchVideoCooldown_InLevel");
        adConfig->Set(R"({"Default": {"RewardedVideoConfiguration": {"RewardedVideoContextConfiguration": [{"RewardedVideoContext": "InLevel",
            "IsActive": true, "CoolDownInSeconds": 60, "dailyLimit": 10}]}, "InterstitialConfiguration": {}}})");
        auto provider = std::make_shared<Cfg::AdConfigurationProvider>(adRepository, adConfig, nullptr, nullptr);
        auto coolDowns = std::make_shared<Ads::RewardedVideoCoolDowns>(provider, std::make_shared<Ads::RewardedVideoStoreFactory>(clock), clock);
        presenter = std::make_shared<Ads::RewardedVideoPresenter>(std::make_shared<RecordingMusic>(), coolDowns,
                                                                  std::make_shared<Ads::RewardedVideoAnalytics>(std::make_shared<VantrelModules::Analytics::RecordingAnalytics>()),
                                                                  std::make_shared<CountingSession>(), clock);
        presenter->RegisterRewardedVideoProvider(network);
        // The default total weight is 4: draw 0 falls on A, and draws 1 to 3 fall on B.
        UseRewards(R"([{"Type": "A", "Amount": 1, "Weight": 1}, {"Type": "B", "Amount": 2, "Weight": 3}])");
        auto rewardsGetter = std::make_shared<Game::ItemRewardsConfigGetter>(rewards, repository);
        auto filter = std::make_shared<Game::PreGameBoostersRewardFilter>(rewardsGetter, boosters);
        selector = std::make_shared<Game::WeightedRewardSelector>(filter, random);
        claimer = std::make_unique<Game::InLevelAdsClaimer>(presenter, std::make_shared<Game::GiftIconConfigGetter>(rewards), selector, nullptr);
    }
    // Replaces the section only. Once the fixture is built, a test also invokes
    // repository->updated to announce the change to the rewards getter.
    void UseRewards(const std::string& list) {
        rewards->Set(R"({"AdsPlacementsRewards": [{"adGroupContext": "InLevel", "showGiftIcon": true, "rewards": )" + list + "}]}");
    }
    // Asks the selector directly, without the claimer, and turns an empty choice into "none" so
    // that it compares as text.
    std::string Picked() {
        const auto picked = selector->SelectRandomReward();
        return picked ? picked->ItemId : "none";
    }

    // Two repositories keep the updates apart: this one belongs to the ad configuration with its
    // cooldowns, while the tests fire the one below, which the rewards getter was given.
    FakeConfigurationRepository adRepository;
    std::shared_ptr<FakeConfigurationRepository> repository = std::make_shared<FakeConfigurationRepository>();
    std::shared_ptr<FixedAdConfig> adConfig = std::make_shared<FixedAdConfig>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<ScriptedVideos> network = std::make_shared<ScriptedVideos>("Net", 1);
    std::shared_ptr<FixedRewardedConfig> rewards = std::make_shared<FixedRewardedConfig>();
    std::shared_ptr<TakenBoosters> boosters = std::make_shared<TakenBoosters>();
    std::shared_ptr<FixedDraw> random = std::make_shared<FixedDraw>();
    std::shared_ptr<Ads::RewardedVideoPresenter> presenter;
    std::shared_ptr<Game::WeightedRewardSelector> selector;
    std::unique_ptr<Game::InLevelAdsClaimer> claimer;
};

// Runs through every draw below the total weight of 1 + 3, so the picks show each reward's exact
// share instead of a statistical one.
TEST_F(InLevelTest, EachRewardWinsExactlyItsWeightsShareOfTheDraws) {
    std::vector<std::string> picks;
    for (int draw = 0; draw < 4; ++draw) {
        random->draw = draw;
        picks.push_back(Picked());
    }
    EXPECT_EQ(random->lastMax, 4) << "draws run below the total weight";
    EXPECT_EQ(picks, (std::vector<std::string>{"A", "B", "B", "B"}));

    // The zero weight stands first in the list, where draw 0 would land on it if its share were
    // counted as even one draw.
    UseRewards(R"([{"Type": "Zero", "Amount": 1, "Weight": 0}, {"Type": "B", "Amount": 2, "Weight": 3}])");
    repository->updated.Invoke();
    random->draw = 0;
    EXPECT_EQ(Picked(), "B") << "a weight of 0 never wins";
    // With nothing but a zero weight the total is 0, and the choice has to come back empty.
    UseRewards(R"([{"Type": "Zero", "Amount": 1, "Weight": 0}])");
    repository->updated.Invoke();
    EXPECT_EQ(Picked(), "none");
}

TEST_F(InLevelTest, BoostersTheLevelAlreadyHasAreNeverOffered) {
    // Unfiltered, the weights 5, 1 and 3 would give draws 0 to 4 to BoosterSuperAim, 5 to A and 6
    // to 8 to B. None of the draws 0, 3 and 8 used below would then pick A, so A can win them only
    // because the other two were left out.
    UseRewards(R"([{"Type": "BoosterSuperAim", "Amount": 1, "Weight": 5}, {"Type": "A", "Amount": 1, "Weight": 1}, {"Type": "B", "Amount": 2, "Weight": 3}])");
    repository->updated.Invoke();
    // BoosterSuperAim is excluded through this flag and B through the selected list, which covers
    // both sources of the filter.
    boosters->monocular = true;
    boosters->Take("B");
    for (int draw : {0, 3, 8}) {
        random->draw = draw;
        EXPECT_EQ(Picked(), "A") << draw;
    }
    // Now every configured reward is taken. Setup has nothing to choose, so the offer can't be
    // claimed and its initialization carries no reward.
    boosters->Take("A");
    claimer->Setup();
    EXPECT_FALSE(claimer->CanClaim());
    EXPECT_FALSE(claimer->GetAdInitialization().reward.has_value());
}

TEST_F(InLevelTest, AConfigurationUpdateIsUsedFromTheNextSetup) {
    // Starts from an empty placement list, so the reward found later can come only from the second
    // update.
    rewards->Set(R"({"AdsPlacementsRewards": []})");
    repository->updated.Invoke();
    claimer->Setup();
    EXPECT_FALSE(claimer->CanClaim());
    UseRewards(R"([{"Type": "BoosterExtraMoves", "Amount": 5, "Weight": 1}])");
    repository->updated.Invoke();
    // The reward is chosen in Setup, so it has to run again after the update before the new
    // booster shows.
    claimer->Setup();
    const Game::RewardedAdInitialization ready = claimer->GetAdInitialization();
    EXPECT_TRUE(ready.canShowAds);
    ASSERT_TRUE(ready.reward.has_value());
    EXPECT_EQ(*ready.reward, (game::ItemAmount{"BoosterExtraMoves", 5}));
    EXPECT_TRUE(ready.showGiftIcon);
}

TEST_F(InLevelTest, AWatchedClaimGivesTheChosenBoosterAndStartsTheCooldown) {
    // Draw 3 is the last one of the total weight 4 and falls on B, whose amount is 2.
    random->draw = 3;
    claimer->Setup();
    ASSERT_TRUE(claimer->CanClaim());
    Fibers::EnumeratorResult<Game::InLevelAdsClaimResult> result;
    ManualFiber claim(claimer->Claim(result));
    // The result can be read while the video still runs: not claimed, with an empty item.
    EXPECT_FALSE(result.value().WasClaimed);
    EXPECT_EQ(result.value().ItemAmount.ItemId, "");
    // The outcome is given only after the claim has started, so the checks above see the claim
    // while it waits.
    network->outcome = Ads::VideoCompletedParameters{true, ""};
    claim.Step(5);
    ASSERT_TRUE(claim.Done());
    EXPECT_TRUE(result.value().WasClaimed);
    EXPECT_EQ(result.value().ItemAmount, (game::ItemAmount{"B", 2}));
    // The test does not move the clock, so the whole cooldown of 60 seconds is still ahead.
    EXPECT_FALSE(claimer->CanClaim()) << "cooling down";
}

}  // namespace
}  // namespace ads_test
