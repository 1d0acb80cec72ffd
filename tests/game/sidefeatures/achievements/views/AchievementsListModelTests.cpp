/*
 * Checks what the achievements list shows and does, without building its page: how an item is
 * described, how the items are ordered, and what a claim sets off. Goals are defined, the manager
 * is made and events are emitted before DescribeItem, ListOrder or ClaimReward is asked.
 * ClaimReward is a coroutine, so the tests run it to its end and then look at the saves, the
 * synchronise callback and the recorded gift.
 */
#include "game/sidefeatures/achievements/views/AchievementsListModel.h"

#include "game/map/core/LevelVictoryPorts.h"
#include "tests/game/sidefeatures/achievements/AchievementsFakes.h"
#include "tests/support/BracketLocalization.h"

namespace achievements_test {
namespace {

using T = E::GameEventType;

// Gives nothing and records what it was asked to give.
struct RecordingGifts final : VantrelModules::SagaCore::IGiftPresenter {
    Fibers::Coroutine GivePresent(std::vector<game::ItemAmount> items, std::string title, std::string, bool tapToOpen, std::string giftTier,
                                  std::string analyticsTag) override {
        given.push_back({std::move(items), std::move(title), tapToOpen, std::move(giftTier), std::move(analyticsTag)});
        // Makes this a coroutine that ends at once, so a claim waiting for its gift goes straight
        // on.
        co_return;
    }
    struct Gift {
        std::vector<game::ItemAmount> items;
        std::string title;
        bool tapToOpen;
        std::string tier;
        std::string tag;
    };
    std::vector<Gift> given;
};

// Texts through the translation come back in brackets.
class AchievementsListTest : public AchievementsTest {
protected:
    // The translation runtime is shared by the whole process, so it is installed for each test and
    // taken away again in the destructor; otherwise the bracketed texts would reach tests that run
    // later.
    AchievementsListTest() { VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>()); }
    ~AchievementsListTest() override { VantrelModules::Localization::L::SetRuntime(nullptr); }
};

void RunToEnd(Fibers::Coroutine routine) {
    Fibers::FiberRunner runner(Fibers::FiberBucket::Manual);
    runner.Run(std::move(routine));
    // Only Step moves a runner in the manual bucket. The limit of ten steps turns a routine that
    // never ends into a failed test instead of a hang.
    for (int step = 0; step < 10 && !runner.IsDone(); ++step) runner.Step();
    ASSERT_TRUE(runner.IsDone());
}

// Reaching 2 of 4 gives "2/4" and a bar of 0.5. An exact goal not yet met shows "0/1" and an empty
// bar, since it has no part way. The reward stays visible until it is claimed, when the check mark
// takes its place.
TEST_F(AchievementsListTest, AnItemShowsItsProgressBarAndPartsByItsState) {
    auto manager = MakeOneOfEachState();

    struct Case {
        const char* id;
        const char* progress;
        float bar;
        bool reward, checkMark, claimButton;
    };
    const Case cases[] = {
        {"Exact", "0/1", 0.0f, true, false, false},
        {"Half", "2/4", 0.5f, true, false, false},
        {"Claimed", "[Completed]", 1.0f, false, true, false},
        {"Ready", "[Completed]", 1.0f, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const A::AchievementItemDisplay item = A::DescribeItem(*manager, *Definition(*manager, c.id));
        EXPECT_EQ(item.progress, c.progress);
        EXPECT_FLOAT_EQ(item.barFill, c.bar);
        EXPECT_EQ(item.showReward, c.reward);
        EXPECT_EQ(item.showCheckMark, c.checkMark);
        EXPECT_EQ(item.showClaimButton, c.claimButton);
    }
    const A::AchievementItemDisplay half = A::DescribeItem(*manager, *Definition(*manager, "Half"));
    EXPECT_EQ(half.title, "[Shoot 4]") << "the threshold goes into the translation";
    EXPECT_EQ(half.amount, "x25");
    EXPECT_TRUE(A::DescribeItem(*manager, *Definition(*manager, "Exact")).amount.empty()) << "no items, no amount";
}

// The names are chosen so that sorting by file name would give a different order. D_Near at 1 of 2
// goes before B_Far at 1 of 10. C_Exact got 3 towards its exact 5 but follows B_Far, because a
// partly reached exact value counts for nothing.
TEST_F(AchievementsListTest, TheListPutsTheClaimableFirstTheNearestNextAndTheClaimedLast) {
    Write("A_Claimed", R"({"objective": 7, "objectiveThreshold": 1})");
    Write("B_Far", R"({"objective": 8, "objectiveThreshold": 10})");
    Write("C_Exact", R"({"objective": 9, "objectiveThreshold": 5, "thresholdType": 3})");
    Write("D_Near", R"({"objective": 8, "objectiveThreshold": 2})");
    Write("E_Ready", R"({"objective": 7, "objectiveThreshold": 1})");
    auto manager = Make();
    bus->Emit(T::BoardReadyForNextMove);
    bus->Emit(T::ShotFired);
    bus->Emit(T::GotPoints, {}, 3);
    // Until this claim A_Claimed and E_Ready stand alike, both completed by one event; the claim
    // alone sends A_Claimed from the front to the end.
    manager->ClaimAchievement(*Definition(*manager, "A_Claimed"));
    std::vector<std::string> ids;
    for (const auto& d : A::ListOrder(*manager)) ids.push_back(d->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"E_Ready", "D_Near", "B_Far", "C_Exact", "A_Claimed"}));
}

TEST_F(AchievementsListTest, AClaimSavesSynchronisesAndGivesTheConfiguredRewardAsAnAchievementsGift) {
    Define("Paid", T::ShotFired, 1, 0);
    Define("Unpaid", T::ShotFired, 1, 0);
    config->config->Rewards.push_back({"Paid", {game::ItemAmount{"Coins", 50}}});
    auto manager = Make();
    bus->Emit(T::ShotFired);
    int synchronised = 0;
    auto gifts = std::make_shared<RecordingGifts>();
    // Taken after the completions, which save too, so that the two claims account for the
    // difference of 2.
    const int saves = settings->saves;
    RunToEnd(A::ClaimReward(manager, Definition(*manager, "Paid"), {[&] { ++synchronised; }, gifts}));
    // A claim without a configured reward goes the same way: it saves, synchronises and asks for a
    // gift, only with an empty item list.
    RunToEnd(A::ClaimReward(manager, Definition(*manager, "Unpaid"), {[&] { ++synchronised; }, gifts}));
    EXPECT_EQ(settings->saves, saves + 2);
    EXPECT_EQ(synchronised, 2);
    ASSERT_EQ(gifts->given.size(), 2u);
    ASSERT_EQ(gifts->given[0].items.size(), 1u);
    EXPECT_EQ(gifts->given[0].items[0].Amount, 50);
    EXPECT_EQ(gifts->given[0].tag, "achievements");
    EXPECT_EQ(gifts->given[0].tier, "BRONZE");
    EXPECT_FALSE(gifts->given[0].tapToOpen);
    EXPECT_TRUE(gifts->given[1].items.empty()) << "no reward entry: an empty gift, still claimed";
    EXPECT_EQ(manager->GetTotalUnclaimedAchievements(), 0);
}

}  // namespace
}  // namespace achievements_test
