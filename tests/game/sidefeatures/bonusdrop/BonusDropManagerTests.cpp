/*
 * Checks the bonus drop manager's rules without a level or real views: when a piece may spawn,
 * when a prize is ready, what a claim grants and which popup is offered. Configuration, held
 * drops, progression and the stored move count come from the shared fixture, and the manager under
 * test is built over them. Drops live in the inventory and moves in the settings object, so the
 * tests check those as well as the manager's answers. A claim needs enough drops and a pool that
 * is not empty; otherwise it changes nothing. The last test covers the stored state alone and how
 * a local copy merges with a cloud copy.
 */
#include "tests/game/sidefeatures/bonusdrop/BonusDropFakes.h"

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "game/screens/placements/MapPopupManager.h"
#include "runtime/json/JsonValue.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace bonus_drop_test {

using VantrelModules::BonusDrop::BonusDropManager;

// Logs inventory changes in the order they happen, so a test can check the order and the cause as
// well as the final amounts. The list is declared before the subscription, so it exists when the
// callback is registered and is destroyed only after the subscription has gone.
class BonusDropManagerTest : public ::testing::Test, public ManagerFixture {
protected:
    // item, change, reason of every inventory change.
    std::vector<std::tuple<std::string, int, std::string>> changes;
    engine::Subscription recording = inventory->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* c) {
        changes.emplace_back(std::string(c->Item), c->ChangeByAmount, c->ProductOrCause.value_or(""));
    });
};

// The rows separate conditions that are easy to mix up. Spawning needs the moves to reach the
// interval and the prize not to be ready, but ignores the level and the feature switch. The
// feature is enabled only with a positive interval, a positive requirement and the opening level
// reached. Progress is drops over requirement without a cap, so 5 of 4 gives 1.25, and a
// requirement of 0 gives 0 instead of a division by zero.
TEST_F(BonusDropManagerTest, TheFiguresFollowTheDropsTheMovesAndTheConfiguration) {
    const struct {
        const char* what;
        int interval, required, level, unlocked, drops, moves;
        bool prize, canSpawn, enabled;
        float progress;
    } cases[] = {
        {"the prize ready: no more pieces", 5, 3, 10, 12, 3, 9, true, false, true, 1.0f},
        {"interval 0: pieces at every start, the feature switched off", 0, 3, 10, 12, 1, 0, false, true, false, 1.0f / 3.0f},
        {"below the level: pieces all the same", 5, 3, 10, 4, 0, 5, false, true, false, 0.0f},
        {"moves short of the interval", 5, 3, 10, 12, 0, 4, false, false, true, 0.0f},
        {"more drops than needed: progress past 1", 5, 4, 10, 12, 5, 9, true, false, true, 1.25f},
        {"requirement 0: no progress, the feature off", 5, 0, 10, 12, 0, 9, true, false, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Configure(c.interval, c.required, c.level);
        progression->farthestUnlockedHumanNumber = c.unlocked;
        HoldDrops(c.drops);
        state->state->Moves = c.moves;
        auto manager = Make();
        EXPECT_EQ(manager->PrizeAvailable(), c.prize);
        EXPECT_EQ(manager->CanSpawnItem(), c.canSpawn);
        EXPECT_EQ(manager->ArePresentsEnabled(), c.enabled);
        EXPECT_FLOAT_EQ(manager->NormalizedPrizeProgress(), c.progress);
        EXPECT_EQ(manager->DropsCollected(), c.drops);
    }
}

// With an interval of 2 the first move is not enough and the second is, so reaching the interval
// counts. Collecting a drop is one inventory change of +1 that carries its own cause.
TEST_F(BonusDropManagerTest, TheTurnModulesCountMovesAndCollectDrops) {
    Configure(2, 3, 1);
    auto manager = Make();
    manager->MarkMove();
    EXPECT_FALSE(manager->CanSpawnItem());
    manager->MarkMove();
    EXPECT_TRUE(manager->CanSpawnItem());
    EXPECT_EQ(state->state->Moves, 2) << "the moves live in the settings object";
    manager->ResetMoves();
    EXPECT_EQ(state->state->Moves, 0);
    manager->CollectDrop();
    EXPECT_EQ(Drops(), 1);
    EXPECT_EQ(changes.back(), std::make_tuple(std::string("BonusDrop"), 1, std::string("CollectDrop")));

    // Without a stored object the manager counts on one of its own.
    state->state = nullptr;
    // A new manager is made after the stored object is taken away, so its two moves can only be
    // counted in an object the manager holds itself.
    auto alone = Make();
    alone->MarkMove();
    alone->MarkMove();
    EXPECT_TRUE(alone->CanSpawnItem());
}

// The draw is random, so one claim could return the coins by luck. Over 20 rounds, an even draw
// that wrongly kept the locked booster in would almost surely show it.
TEST_F(BonusDropManagerTest, ClaimingGivesOneEntryAndConsumesTheRequirement) {
    progression->farthestUnlockedHumanNumber = 20;
    Configure(5, 3, 10, {{"BoosterLocked", 1}, {"Coin", 200}});
    HoldDrops(4);
    changes.clear();
    auto manager = Make();
    for (int i = 0; i < 20; ++i) {
        HoldDrops(4);
        // Cleared after the drops are set, so that only changes made by the claim are left to
        // count.
        changes.clear();
        const auto prize = manager->ClaimPrize();
        ASSERT_TRUE(prize);
        EXPECT_EQ(prize->ItemId, "Coin") << "a locked booster is left out while anything else is in";
        EXPECT_EQ(Drops(), 1) << "4 held, 3 consumed";
        ASSERT_EQ(changes.size(), 2u);
        // The prize is added before the drops are taken, and both changes carry the same cause.
        EXPECT_EQ(changes[0], std::make_tuple(std::string("Coin"), 200, std::string("ClaimBonusDropPrize")));
        EXPECT_EQ(changes[1], std::make_tuple(std::string("BonusDrop"), -3, std::string("ClaimBonusDropPrize")));
    }

    // The last round left 4 - 3 = 1 drop, below the requirement of 3, so this claim must return
    // nothing and leave the inventory alone.
    changes.clear();
    EXPECT_FALSE(manager->ClaimPrize()) << "1 held, 3 needed";
    EXPECT_TRUE(changes.empty());
}

// When leaving out locked boosters would empty the pool, the draw falls back to the whole pool. An
// even split of 60 draws is about 30 each, so asking for more than 10 leaves wide room for chance.
TEST_F(BonusDropManagerTest, APoolOfLockedBoostersGivesEachOfThem) {
    Configure(5, 1, 1, {{"BoosterA", 1}, {"BoosterB", 1}});
    auto manager = Make();
    std::map<std::string, int> given;
    for (int i = 0; i < 60; ++i) {
        HoldDrops(1);
        const auto prize = manager->ClaimPrize();
        ASSERT_TRUE(prize);
        ++given[prize->ItemId];
    }
    EXPECT_EQ(given.size(), 2u) << "both locked boosters come up";
    EXPECT_GT(given["BoosterA"], 10);
    EXPECT_GT(given["BoosterB"], 10);

    // The same manager is used on purpose: whether a booster is unlocked has to be looked up at
    // claim time, not remembered from when the manager was made.
    boosters->unlocked = {"BoosterB"};
    for (int i = 0; i < 10; ++i) {
        HoldDrops(1);
        EXPECT_EQ(manager->ClaimPrize()->ItemId, "BoosterB") << "the unlocked one is the only entry left in";
    }
}

// The requirement is met, 2 of 2, so only the empty pool can stop the claim. It must stop before
// any drop is consumed.
TEST_F(BonusDropManagerTest, AnEmptyPoolGivesAndConsumesNothing) {
    Configure(5, 2, 1, {});
    HoldDrops(2);
    changes.clear();
    EXPECT_FALSE(Make()->ClaimPrize());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Drops(), 2);
}

// The prize popup takes precedence and needs the feature enabled. The start popup needs the
// farthest unlocked level to equal the opening level exactly, so 10 offers it and 11 does not. An
// unlocked level id of -1 suppresses both, even with a prize ready.
TEST_F(BonusDropManagerTest, TryShowPopupOffersThePrizeOrTheStart) {
    const struct {
        const char* what;
        int unlockedLevelId, unlocked, drops, interval;
        std::vector<std::string> shown;
    } cases[] = {
        {"no avatar move, prize ready", -1, 12, 3, 5, {}},
        {"prize ready", 4, 12, 3, 5, {"info"}},
        {"prize ready on the opening level", 4, 10, 3, 5, {"info"}},
        {"the opening level, prize not ready", 4, 10, 1, 5, {"start"}},
        {"prize ready but the feature off: the opening level's start", 4, 10, 3, 0, {"start"}},
        {"past the opening level, not ready", 4, 11, 1, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Configure(c.interval, 3, 10);
        progression->farthestUnlockedHumanNumber = c.unlocked;
        HoldDrops(c.drops);
        views->shown.clear();
        auto manager = Make();
        placements::PopupFlow flow(manager);
        manager->TryShowPopup(c.unlockedLevelId, flow);
        // TryShowPopup hands its popups to the flow as coroutines. They are moved out and stepped
        // to the end here, since the fake views record what was shown. A case that offers nothing
        // skips the loop and leaves the list empty.
        for (Fibers::Coroutine& popup : flow.GetPopups()) {
            Fibers::Fiber run(Fibers::FiberBucket::Manual);
            run.Start(std::move(popup));
            while (!run.IsTerminated()) run.Step();
        }
        EXPECT_EQ(views->shown, c.shown);
    }
}

// The merge keeps the explanation as seen if either side has seen it, and takes the larger move
// count: local 3 and cloud 1 give 3, local 1 and cloud 7 give 7.
TEST(BonusDropStateTest, TheStoredFormAndTheMerge) {
    const Vantrel::SettingsDescriptor descriptor = PersistableState::Descriptor();
    EXPECT_EQ(descriptor.Key(), "pr");
    EXPECT_FALSE(descriptor.IsPublic());

    const struct {
        bool localSeen;
        int localMoves;
        bool cloudSeen;
        int cloudMoves;
        bool seen;
        int moves;
    } merges[] = {
        {false, 3, true, 1, true, 3},
        {true, 1, false, 7, true, 7},
        {false, 0, false, 0, false, 0},
    };
    for (const auto& m : merges) {
        PersistableState local;
        local.HasSeenExplanation = m.localSeen;
        local.Moves = m.localMoves;
        PersistableState cloud;
        cloud.HasSeenExplanation = m.cloudSeen;
        cloud.Moves = m.cloudMoves;
        // Given values that would stand out if they leaked into the result: the last row must stay
        // at false and 0 although this copy holds true and 100.
        PersistableState last;
        last.Moves = 100;
        last.HasSeenExplanation = true;
        local.MergeFromOther(cloud, &last);
        EXPECT_EQ(local.HasSeenExplanation, m.seen);
        EXPECT_EQ(local.Moves, m.moves) << "the last cloud copy is not used";
    }
}

}  // namespace bonus_drop_test
