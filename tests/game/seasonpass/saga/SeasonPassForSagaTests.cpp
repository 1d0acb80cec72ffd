// The saga game's answers: which plays count, the requirement to take part, the upgrade and the
// premium preview.
#include <gtest/gtest.h>

#include "game/seasonpass/saga/SeasonPassForSaga.h"
#include "tests/game/flow/HookOnlyFlow.h"
#include "tests/game/seasonpass/model/SeasonPassFakes.h"

namespace seasonsaga_test {
namespace {

namespace SP = VantrelModules::SeasonPass;

// Tests the saga side of the season pass class by class, with small in-memory fakes in place of
// the game. A flow event hands a level to the play-level providers, which look up its facts
// through ILevelReader, and the test then asks ShouldCountPoints. The requirement and preview
// tests set the fields of a fake, call the real class and compare the answer. Test and tested
// object share each fake by pointer, so a field changed after construction shows in the next call
// that reads it, and the order of flow start, field change and question matters.
levels::LevelProxy Level(int index) { return levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{index}); }

// Facts are worked out from the two sets at the moment of Read, not kept, so a test can tell from
// a later change to a set when the code under test did its reading. The human number is simply the
// level's index here.
class CompletedLevels final : public SP::ILevelReader {
public:
    SP::LevelFacts Read(const levels::LevelProxy& level) override {
        SP::LevelFacts facts;
        facts.humanNumber = level.Index();
        facts.completed = completed.contains(level.Index());
        facts.endless = endless.contains(level.Index());
        return facts;
    }
    std::set<int> completed, endless;
};

// Notes its name in the shared list before answering, so the list shows which providers were
// reached and in what order. The list is held by reference and must outlive the provider.
class Answer final : public SP::ISeasonPassPlayLevelContextProvider {
public:
    Answer(bool answer, std::vector<std::string>& asked, std::string name) : answer(answer), asked(asked), name(std::move(name)) {}
    bool ShouldCountPoints() override {
        asked.push_back(name);
        return answer;
    }
    bool answer;
    std::vector<std::string>& asked;
    std::string name;
};

// In the third case "0" says yes and "1" says no, so "2" is never asked and the list ends at "1".
// With no provider at all the play counts.
TEST(SeasonPassForSagaTest, ProvidersAreAskedInOrderAndTheFirstFalseWins) {
    struct Case {
        std::vector<bool> answers;
        bool counts;
        std::vector<std::string> asked;
    };
    const std::vector<Case> cases = {
        {{}, true, {}},
        {{true, true}, true, {"0", "1"}},
        {{true, false, false}, false, {"0", "1"}},
        {{false, true}, false, {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.size());
        std::vector<std::string> asked;
        SP::SeasonPassPlayLevelContext context;
        // The name is the registration index, which makes the expected list readable as the order
        // of AddToRegistry calls.
        for (std::size_t i = 0; i < c.answers.size(); ++i) context.AddToRegistry(std::make_shared<Answer>(c.answers[i], asked, std::to_string(i)));
        EXPECT_EQ(context.ShouldCountPoints(), c.counts);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST(SeasonPassForSagaTest, AReplayOfACompletedLevelCountsForNoAttemptOfItsFlow) {
    flow_fakes::FlowEvents flows;
    auto levels = std::make_shared<CompletedLevels>();
    seasonpass_test::SeasonPassTypes types;
    SP::SeasonPassInitialization saga =
        SP::BuildSeasonPassForSaga(nullptr, std::make_shared<seasonpass_test::SettableConfig>(), flows, levels);
    // Level 5 is already complete when its flow starts, which is what makes the flow a replay.
    levels->completed.insert(5);
    flows.NewFlow(Level(5));
    EXPECT_FALSE(saga.SeasonPassPlayLevelContext->ShouldCountPoints());
    // A first win saved during a flow does not stop that flow's later attempts from counting.
    flows.NewFlow(Level(6));
    // Level 6 is completed after its flow began and the answer stays true. That holds only while
    // completion is taken at the start of the flow; reading it inside ShouldCountPoints would turn
    // this false.
    levels->completed.insert(6);
    EXPECT_TRUE(saga.SeasonPassPlayLevelContext->ShouldCountPoints());
    EXPECT_EQ(SP::SeasonPassInitialization::PlacementIdentifier, "PostAnimateAvatar");
}

TEST(SeasonPassForSagaTest, AnEndlessLevelCountsForNothing) {
    flow_fakes::FlowEvents flows;
    auto levels = std::make_shared<CompletedLevels>();
    levels->endless.insert(3);
    SP::EndlessChallengeLevelContextProvider endless(flows, levels);
    flows.NewFlow(Level(3));
    EXPECT_FALSE(endless.ShouldCountPoints());
    // A new flow replaces the verdict of the one before it: level 3 does not count, then level 4
    // does, with the same provider.
    flows.NewFlow(Level(4));
    EXPECT_TRUE(endless.ShouldCountPoints());
}

class FarthestLevel final : public VantrelModules::PuzzleGames::GameCore::IMainLevels {
public:
    int GetFarthestUnlockedLevelIndex() override { return farthestIndex; }
    // Indices start at 0 and human numbers at 1, so index 18 is level 19.
    int GetHumanNumberFromLevelIndex(int levelIndex) override { return levelIndex + 1; }
    int MaxAvailableLevel() override { return 1000; }
    int farthestIndex = 0;
};

TEST(SeasonPassForSagaTest, TheFarthestUnlockedLevelMustReachTheRequiredLevel) {
    auto mainLevels = std::make_shared<FarthestLevel>();
    auto config = std::make_shared<seasonpass_test::SettableConfig>();
    SP::ProgressionRequirements requirements(mainLevels, config);
    config->section->LevelRequired = 20;
    for (const auto& [humanNumber, met] : std::vector<std::pair<int, bool>>{{19, false}, {20, true}, {21, true}}) {
        SCOPED_TRACE(humanNumber);
        // The requirement is stated as a human number while the fake stores an index, hence the
        // minus one: 19 becomes index 18, comes back as 19 and falls short of 20, while 20 itself
        // is enough.
        mainLevels->farthestIndex = humanNumber - 1;
        EXPECT_EQ(requirements.AreRequirementsMet(), met);
    }
    // The last pass left the farthest level at 21. Raising the requirement to 25 flips the same
    // object to false, so the required level must be read at each call and not kept from
    // construction.
    config->section->LevelRequired = 25;
    EXPECT_FALSE(requirements.AreRequirementsMet());
}

TEST(SeasonPassForSagaTest, TheUpgradeHandsBackTheVeryTable) {
    SP::MetadataUpgrader upgrader;
    auto table = VantrelModules::JSON::Hashtable::Make({{"seasonId", "s1"}});
    EXPECT_EQ(upgrader.UpgradeMetadata(table, 1, 5), table);
}

// Sums amounts per item, as the unclaimed rewards do.
class SummingAggregator final : public SP::ISeasonPassUnclaimedRewardsPersister {
public:
    // Items keep the order of their first appearance, and a sum starts as a copy of the first
    // reward with that id, so fields other than Amount come from that one.
    std::vector<SP::SeasonPassItemRewardData> GetAggregatedRewardsData(const std::vector<SP::SeasonPassItemRewardData>& rewards) override {
        // Kept as received, so that a test can check what the preview collected apart from how it
        // was summed.
        given = rewards;
        std::vector<SP::SeasonPassItemRewardData> sums;
        for (const auto& reward : rewards) {
            auto same = std::find_if(sums.begin(), sums.end(), [&](const auto& sum) { return sum.ItemId == reward.ItemId; });
            if (same == sums.end()) sums.push_back(reward);
            else same->Amount += reward.Amount;
        }
        return sums;
    }
    std::vector<SP::SeasonPassItemRewardData> given;
};

class PreviewTest : public seasonpass_test::SeasonPassModelTest {};

TEST_F(PreviewTest, ThePreviewAggregatesEveryStagesPremiumRewards) {
    manager->Offer("season-1", SP::SeasonPassFeatureHandler::FEATURE_TYPE_ID,
                   seasonpass_test::Table(R"({"seasonId":"s1","rewards":[)"
                                          R"({"stage":0,"points":0,"freeReward":[{"itemId":"Gem","amount":1}],"premiumReward":[{"itemId":"Coin","amount":100}]},)"
                                          R"({"stage":1,"points":100,"premiumReward":[{"itemId":"Coin","amount":50}]}]})"),
                   7);
    // The offer comes first and the activation second, so that the season's metadata is there when
    // the preview asks the provider for it.
    activation->ActivateFeature();
    auto aggregator = std::make_shared<SummingAggregator>();
    SP::SeasonPassPreviewRewardsProvider preview;
    preview.Initialize(provider, aggregator);
    const auto rewards = preview.GetPreviewRewards();
    // Two entries went in, Coin 100 and Coin 50. The free Gem of stage 0 would have made it three.
    // Summed by item they become the single Coin 150 below.
    ASSERT_EQ(aggregator->given.size(), 2u);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].ItemId, "Coin");
    EXPECT_EQ(rewards[0].Amount, 150);
}

TEST(SeasonPassPreviewRewardsProviderTest, BeforeItIsSetUpItPreviewsNothing) {
    SP::SeasonPassPreviewRewardsProvider preview;
    // Initialize was not called, so there is neither a provider nor an aggregator to ask, and the
    // answer has to be an empty list.
    EXPECT_TRUE(preview.GetPreviewRewards().empty());
}

}  // namespace
}  // namespace seasonsaga_test
