// The game's claimers: the inventory's gift, the endless offer's progress and completed levels.
#include "tests/game/support/integration/SupportGameFakes.h"

#include <climits>

#include "services/analytics/events/RecordingAnalytics.h"

namespace support_gameclaimers_test {
namespace {

using namespace support_game_test;

TEST(SupportInventoryClaimer, GivesOneBronzeGiftOfTheAmountsAndEndsWithItsPresentation) {
    SupportWorld world;
    auto presents = std::make_shared<RecordingPresents>(world.inventory);
    Claimers::InventoryItemClaimer claimer(presents);
    Fibers::Coroutine claim = claimer.ClaimAttachments({{"Coin", 100}, {"Life", 2}});
    // Creating the coroutine must not present anything; the gift appears when RunToEnd drives it.
    // The amounts are passed as a temporary list, so the claim needs its own copy by the time it
    // runs.
    EXPECT_TRUE(presents->presents.empty()) << "nothing happens before the claim runs";
    RunToEnd(std::move(claim));

    ASSERT_EQ(presents->presents.size(), 1u);
    const auto& present = presents->presents.front();
    // Both amounts arrive in a single present, in the order of the claim, and not as one present
    // per kind.
    EXPECT_EQ(present.rewards, (Amounts{{"Coin", 100}, {"Life", 2}}));
    EXPECT_EQ(present.title, "[User Support]");
    EXPECT_EQ(present.text, "[Thank you for your patience!]");
    EXPECT_FALSE(present.tapToOpen);
    EXPECT_EQ(present.tier, rewards::GiftRewardTier::BRONZE);
    EXPECT_EQ(present.tag, "UserSupport");
    EXPECT_EQ(presents->closed, 1) << "the claim ends when the presentation does";
    EXPECT_EQ(world.inventory->Coins(), 100);
}

TEST(SupportInventoryClaimer, RefusesAmountsBelowOneAndGrantsTheRest) {
    SupportWorld world;
    // Five shields are put in first so that a wrongly applied -3 would be seen: the amount would
    // be 2 and not 5.
    world.inventory->Add("BoosterShield", 5, std::string("setup"));
    auto presents = std::make_shared<RecordingPresents>(world.inventory);
    auto analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    Claimers::InventoryItemClaimer claimer(presents, analytics);

    // Each entry is judged on its own and not by its name: Life 0 is refused while Life 1 is
    // granted. Of the four amounts two end up in one gift and two become client errors, logged in
    // the order of the claim.
    RunToEnd(claimer.ClaimAttachments({{"BoosterShield", -3}, {"Coin", 40}, {"Life", 0}, {"Life", 1}}));
    ASSERT_EQ(presents->presents.size(), 1u);
    EXPECT_EQ(presents->presents.front().rewards, (Amounts{{"Coin", 40}, {"Life", 1}}));
    EXPECT_EQ(world.inventory->GetAmount("BoosterShield"), 5) << "nothing is taken from the player";
    ASSERT_EQ(analytics->events.size(), 2u) << "one client error per refused amount";
    EXPECT_EQ(analytics->events[0].Param("errorName"), std::string(Claimers::InventoryItemClaimer::kRefusedAmountError));
    EXPECT_EQ(analytics->events[0].Param("data0"), "BoosterShield");
    EXPECT_EQ(analytics->events[0].Param("data1"), "-3");
    EXPECT_EQ(analytics->events[1].Param("data0"), "Life");

    // When every amount is refused nothing is left to present, so the count stays at the one gift
    // from the claim before.
    RunToEnd(claimer.ClaimAttachments({{"Coin", -1}}));
    EXPECT_EQ(presents->presents.size(), 1u) << "no empty gift";
    EXPECT_THROW(Claimers::InventoryItemClaimer(nullptr), std::invalid_argument);
}

// The limit applies after each step, not to the sum. From 3, the amounts -5 and 2 give 0 and then
// 2, whereas their sum would give 0. At the other end, INT32_MAX - 1 plus 5 must stop at
// INT32_MAX, which a plain 32-bit addition would overflow.
TEST(SupportEndlessOfferClaimer, AddsEachAmountNeverBelowZero) {
    const struct {
        const char* name;
        std::int32_t progress;
        Amounts claim;
        std::int32_t expected;
    } cases[] = {
        {"lowered to zero at most", 3, {{"endless_offer", -5}}, 0},
        {"added", 3, {{"endless_offer", 4}}, 7},
        {"each in turn", 3, {{"endless_offer", -5}, {"endless_offer", 2}}, 2},
        {"no overflow", INT32_MAX - 1, {{"endless_offer", 5}}, INT32_MAX},
    };
    for (const auto& c : cases) {
        SupportWorld world(1);
        auto controller = std::make_shared<FakeEndlessOfferController>();
        controller->offer->progress = c.progress;
        Claimers::EndlessOfferProgressAttachmentClaimer claimer(controller);
        // RunToEnd returns how many frames the claim waited. It is one per claim and not per
        // amount, as the case with two amounts also expects 1.
        EXPECT_EQ(RunToEnd(claimer.ClaimAttachments(c.claim)), 1) << c.name << ": one frame's wait";
        EXPECT_EQ(controller->offer->progress, c.expected) << c.name;
        // The progress is set once for each amount, even where the limit cuts the result.
        EXPECT_EQ(controller->offer->sets.size(), c.claim.size()) << c.name;
    }
}

TEST(SupportEndlessOfferClaimer, WithoutAnOfferTheAttachmentIsUsedUp) {
    SupportWorld world(1);
    auto controller = std::make_shared<FakeEndlessOfferController>();
    // The offer is kept in a local pointer before the controller loses it, so that the test can
    // still see that nothing was set on it. The claim waits its one frame and ends normally
    // instead of throwing.
    auto offer = controller->offer;
    controller->offer = nullptr;
    Claimers::EndlessOfferProgressAttachmentClaimer claimer(controller);
    EXPECT_EQ(RunToEnd(claimer.ClaimAttachments({{"endless_offer", 4}})), 1);
    EXPECT_TRUE(offer->sets.empty());
}

class SupportLevelProgressTest : public ::testing::Test {
protected:
    // Builds a claimer over the fixture's shared world, cloud and map, so that the checks can read
    // afterwards what it did to them.
    Claimers::LevelProgressAttachmentClaimer Claimer() {
        return Claimers::LevelProgressAttachmentClaimer(world.world.progression, world.Store(), cloud, map);
    }
    // The dots with 3 stars and 1000 points.
    std::vector<int> Granted() {
        std::vector<int> dots;
        for (int dot = 0; dot < world.levelCount; ++dot) {
            auto result = world.Result(dot);
            // The points tell granted levels from those finished by CompleteUpTo, whose result has
            // 100 points. A dot without a result is skipped.
            if (result && result->Stars() == 3 && result->Points() == 1000) dots.push_back(dot);
        }
        return dots;
    }
    // Fifteen levels, so the dots run from 0 to 14 and a grant has to stop at 14.
    SupportWorld world{15};
    std::shared_ptr<RecordingCloudSynchronization> cloud = std::make_shared<RecordingCloudSynchronization>();
    std::shared_ptr<RecordingMap> map = std::make_shared<RecordingMap>();
};

// Counting starts after the farthest completed dot, 10: an amount of 3 grants 11, 12 and 13, and
// 10 stops at 14. Adding INT32_MAX to 10 in 32 bits would overflow, so that row guards the limit.
// Zero and negative amounts grant nothing, yet still save, synchronize and show dot 10.
TEST_F(SupportLevelProgressTest, CompletesTheNextLevelsUpToTheDatabasesEnd) {
    const struct {
        const char* name;
        std::int32_t amount;
        std::vector<int> granted;
        int focus;
    } cases[] = {
        {"three after dot 10", 3, {11, 12, 13}, 13},
        {"none", 0, {}, 10},
        {"past the last dot", 10, {11, 12, 13, 14}, 14},
        {"the largest amount", INT32_MAX, {11, 12, 13, 14}, 14},
        {"a negative amount", -4, {}, 10},
        {"the smallest amount", INT32_MIN, {}, 10},
    };
    for (const auto& c : cases) {
        world.NewPlayer();
        world.CompleteUpTo(10);
        // The cloud and the map belong to the fixture and would carry their records into the next
        // case, so they are cleared. The provider's saves are not reset but compared with the
        // count taken before the claim.
        cloud->runs = 0;
        map->shown.clear();
        const int savesBefore = world.world.provider->saves;
        int settingsSaved = 0;
        // The subscription is kept in a variable for the rest of the pass, and the counter it
        // refers to is declared before it, so the counter is destroyed last.
        engine::Subscription heard = world.Store()->SettingsSaved().Subscribe([&] { ++settingsSaved; });

        // The temporary claimer lives until the end of the full expression, so it is still there
        // while RunToEnd drives the coroutine it returned.
        EXPECT_EQ(RunToEnd(Claimer().ClaimAttachments({{"level_progress", c.amount}})), 1) << c.name;
        EXPECT_EQ(Granted(), c.granted) << c.name;
        EXPECT_GT(world.world.provider->saves, savesBefore) << c.name << ": the database is saved";
        EXPECT_GE(settingsSaved, 2) << c.name << ": the database's save and the claimer's";
        EXPECT_EQ(cloud->runs, 1) << c.name;
        EXPECT_EQ(map->shown, std::vector<int>{c.focus}) << c.name;
        EXPECT_EQ(world.Result(9)->Points(), 100) << c.name << ": completed levels are left alone";
    }
}

// With nothing completed the first level granted is dot 0, so an amount of 2 completes dots 0 and
// 1 and the map shows dot 1.
TEST_F(SupportLevelProgressTest, ANewPlayerStartsAtTheFirstLevel) {
    RunToEnd(Claimer().ClaimAttachments({{"level_progress", 2}}));
    EXPECT_EQ(Granted(), (std::vector<int>{0, 1}));
    EXPECT_EQ(world.world.progression->GetFarthestCompletedLevelIndex(), 1);
    EXPECT_EQ(map->shown, std::vector<int>{1});
}

TEST_F(SupportLevelProgressTest, RefusesMissingServices) {
    EXPECT_THROW(Claimers::LevelProgressAttachmentClaimer(nullptr, world.Store(), cloud, map), std::invalid_argument);
    EXPECT_THROW(Claimers::LevelProgressAttachmentClaimer(world.world.progression, world.Store(), nullptr, map), std::invalid_argument);
}

}  // namespace
}  // namespace support_gameclaimers_test
