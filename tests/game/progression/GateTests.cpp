// The gates: the reached gate, keys from the player and from friends, the opened gate and the
// reset after it, the quest timer and its text, and the current quest level.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "tests/game/progression/ProgressionFakes.h"

using namespace progression_test;

namespace {

// Three levels, gate 0, three levels, gate 1, one level.
std::vector<Dot> GatedMap() { return {L(1), L(2), L(3), G(0), L(4), L(5), L(6), G(1), L(7)}; }
// Index of G(0) in the map above: the levels before it take 0 to 2. The second gate sits at 7.
constexpr int kFirstGateDot = 3;

// Boots a world with the gated map for each test and logs the dot index of each gate event, so
// tests can check both which gate was raised and how often. The player moves by completing dots,
// and finishing 0, 1 and 2 puts them on the first gate.
class GateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world is booted first because the subscriptions below need its gate manager.
        world.Boot(MakeMainDatabase(GatedMap(), 100, 100));
        reached = world.gates->GateReached().Subscribe([this](const LevelProxy& gate) { reachedAt.push_back(gate.Index()); });
        unlocked = world.gates->GateUnlocked().Subscribe([this](const LevelProxy& gate) { unlockedAt.push_back(gate.Index()); });
    }
    // The player before the first gate.
    void ReachFirstGate() { world.Complete({0, 1, 2}); }

    ProgressionWorld world;
    std::vector<int> reachedAt, unlockedAt;
    // Declared last, so the subscriptions are destroyed before the vectors their handlers write
    // to.
    engine::Subscription reached, unlocked;
};

TEST_F(GateTest, TheFirstSaveOnANewGateRaisesGateReachedOnce) {
    world.Complete({0, 1});
    EXPECT_FALSE(world.gates->PlayerOnGate());
    EXPECT_TRUE(reachedAt.empty());
    world.Complete({2});
    EXPECT_EQ(reachedAt, std::vector<int>{kFirstGateDot});
    EXPECT_TRUE(world.gates->PlayerOnGate());
    EXPECT_EQ(world.gates->GetCurrentGateIndex(), 0);
    EXPECT_EQ(world.Gm()->GateIdentifier, 0);
    // Replays and later saves on the same gate do not raise it again.
    world.Complete({2, 1}, 300);
    // An explicit update on the same gate must stay silent as well, so the count remains 1.
    world.gates->UpdateGate();
    EXPECT_EQ(reachedAt.size(), 1u);
}

TEST_F(GateTest, KeysOpenTheGateOnTheThirdInAnyMix) {
    struct Case {
        const char* what;
        std::vector<std::string> givers;  // "" is the player's own key
        std::vector<bool> accepted;
        bool open;
        int friends;
    };
    const Case cases[] = {
        {"three own keys", {"", "", ""}, {true, true, true}, true, 0},
        {"a friend's second key is refused", {"ann", "ann", ""}, {true, false, true}, false, 1},
        {"two friends and one own key", {"ann", "", "bob"}, {true, true, true}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world per case, so keys and givers do not carry over. The gate manager is a new
        // one too, which is why the subscription is made again before any key is added.
        world.Boot(MakeMainDatabase(GatedMap(), 100, 100));
        unlocked = world.gates->GateUnlocked().Subscribe([this](const LevelProxy& gate) { unlockedAt.push_back(gate.Index()); });
        unlockedAt.clear();
        ReachFirstGate();
        std::vector<bool> accepted;
        for (const std::string& giver : c.givers) accepted.push_back(world.gates->AddKey(giver));
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(world.gates->CurrentGateComplete(), c.open);
        EXPECT_EQ(world.gates->CurrentFriendsGateKeys(), c.friends);
        EXPECT_TRUE(world.gates->HasPendingKey());
        // The gate's dot gets its points and stars when the third key lands. With ann, ann and an
        // own key the repeat is refused, two keys count, and the dot keeps 0.
        EXPECT_EQ(world.Dot(kFirstGateDot).Points(), c.open ? GateManager::GATE_COMPLETE_POINTS : 0);
        EXPECT_EQ(world.Dot(kFirstGateDot).Stars(), c.open ? GateManager::GATE_COMPLETE_STARS : 0);
        EXPECT_EQ(unlockedAt, c.open ? std::vector<int>{kFirstGateDot} : std::vector<int>{});
        // An empty name stands for the player, who is not a friend to look up.
        if (!c.givers[0].empty()) {
            EXPECT_TRUE(world.gates->IsUserAlreadyAGateKeyGiver(c.givers[0]));
        }
    }
}

TEST_F(GateTest, NoKeyIsTakenOffAGate) {
    // After dot 0 the player stands on a level, so own and friends' keys alike must be refused
    // without a trace in the state.
    world.Complete({0});
    EXPECT_FALSE(world.gates->AddKey(""));
    EXPECT_FALSE(world.gates->AddKey("ann"));
    EXPECT_EQ(world.gates->CurrentGateKeys(), 0);
    EXPECT_FALSE(world.gates->HasPendingKey());
}

TEST_F(GateTest, AnOpenedGateLetsTheFarthestUnlockedDotMovePastItAndTheNextUpdateResetsTheState) {
    ReachFirstGate();
    world.gates->AddKey("ann");
    // Opens the gate from a single key by filling the count up to 3.
    world.gates->UnlockGateWithoutNotification();
    EXPECT_EQ(world.Gm()->NumberOfKeys, 3);
    // The gate flow saves the progression after the gate opened.
    world.progression->Save();
    // The opened gate counts as a completed dot like any level, so completed is 3 and unlocked
    // moves on to 4.
    EXPECT_EQ(world.progression->GetFarthestCompletedLevelIndex(), kFirstGateDot);
    EXPECT_EQ(world.progression->GetFarthestUnlockedLevelIndex(), kFirstGateDot + 1);
    EXPECT_FALSE(world.gates->PlayerOnGate());
    // The keys outlast the move off the gate; it is this update that clears them, the givers and
    // the gate identifier, with -1 meaning no gate.
    world.gates->UpdateGate();
    const auto gm = world.Gm();
    EXPECT_EQ(gm->GateIdentifier, -1);
    EXPECT_EQ(gm->NumberOfKeys, 0);
    EXPECT_TRUE(gm->FacebookIDs.empty());
    // Stored so: the "gm" that a new engine reads has no gate either.
    const auto stored = settings_test::Table(world.device.Stored(Vantrel::UserSettingsManager::PREFS_LOCAL_PRIVATE_USER_SETTINGS).c_str());
    EXPECT_EQ(stored->getHashtable("gm")->getInt("gi"), -1);
    // Resetting the key state must not touch the gate's own accomplishment, or the gate would
    // close again.
    EXPECT_EQ(stored->getHashtable("le")->getHashtable("levels")->getHashtable("G_0")->getInt("points"), 1337);
}

TEST_F(GateTest, OffAGateTheUpdateResetsAStaleStateAndLeavesAResetOneUnsaved) {
    world.Complete({0});
    int saves = 0;
    engine::Subscription onSaved = world.device.store->SettingsSaved().Subscribe([&] { ++saves; });
    world.gates->UpdateGate();
    // The state is already reset here, so the update has nothing to change and must not write.
    EXPECT_EQ(saves, 0);
    // Keys for gate 0 while the player is on no gate make a stale state; clearing it costs exactly
    // one save.
    world.Gm()->NumberOfKeys = 2;
    world.Gm()->GateIdentifier = 0;
    world.gates->UpdateGate();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(world.Gm()->NumberOfKeys, 0);
    EXPECT_EQ(world.Gm()->GateIdentifier, -1);
}

TEST_F(GateTest, RightAfterResetTimerTheWaitIsTheRegenerationTime) {
    // A manual clock moves just when told to, so the waits below are exact. The scoped install
    // ends with the test.
    auto clock = std::make_shared<engine::ManualDeviceClock>();
    runtime::util::ScopedDeviceClock installed(clock);
    world.sections->gate->QuestRegenerationTime = 3600;
    ReachFirstGate();
    world.gates->ResetTimer();
    EXPECT_EQ(world.gates->GetFormattedTimeUntilNextPlay(), "01:00:00");
    EXPECT_FALSE(world.gates->NextPlayReady());
    // 3599.3 seconds are left, which rounds to 3599 and so shows 00:59:59.
    clock->AdvanceSeconds(0.7);
    EXPECT_EQ(world.gates->GetFormattedTimeUntilNextPlay(), "00:59:59");
    EXPECT_EQ(world.gates->GetPlayInterval(), 3600.0f);
    // Now 3600.7 seconds have passed, so the wait is -0.7, rounded to -1. Ready needs a negative
    // count.
    clock->AdvanceSeconds(3600);
    EXPECT_TRUE(world.gates->NextPlayReady());
    world.gates->ResetTimer();
    world.gates->Developer_SetTimerNow();
    EXPECT_EQ(world.gates->SecondsUntilNextPlay(), 0);
}

TEST_F(GateTest, SecondsUntilNextPlayRoundHalvesToEven) {
    auto clock = std::make_shared<engine::ManualDeviceClock>();
    runtime::util::ScopedDeviceClock installed(clock);
    ReachFirstGate();
    const struct {
        double ahead;
        int seconds;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {2.6, 3}, {-0.5, 0}, {-1.5, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ahead);
        world.Gm()->NextPlay = runtime::util::DateTime::UtcNow().AddSeconds(c.ahead);
        EXPECT_EQ(world.gates->SecondsUntilNextPlay(), c.seconds);
        // A rounded wait of 0 is not ready yet, so 0.5 seconds past the time still says no and 1.5
        // past says yes.
        EXPECT_EQ(world.gates->NextPlayReady(), c.seconds < 0);
    }
}

TEST_F(GateTest, AStoredNextPlayFarAwayHoldsTheWaitAtTheEndsOfAnInt) {
    ReachFirstGate();
    const struct {
        runtime::util::DateTime nextPlay;
        // The gaps run to thousands of years, far over the roughly 68 years of seconds an int
        // holds, so the real clock's time does not matter. The wait must stop at the limit;
        // wrapping round could flip its sign and with it the readiness.
        int seconds;
    } cases[] = {{runtime::util::DateTime(9999, 1, 1), std::numeric_limits<int>::max()},
                 {runtime::util::DateTime(1, 1, 2), std::numeric_limits<int>::min()}};
    for (const auto& c : cases) {
        world.Gm()->NextPlay = c.nextPlay;
        EXPECT_EQ(world.gates->SecondsUntilNextPlay(), c.seconds);
        EXPECT_EQ(world.gates->NextPlayReady(), c.seconds < 0);
    }
}

TEST(GateTimerText, HoursMinutesAndSecondsOfTwoDigitsWrappingAtADay) {
    const struct {
        long long seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {59, "00:00:59"}, {3600, "01:00:00"}, {3599, "00:59:59"},
                 {86400 + 61, "00:01:01"}, {-3723, "-01:-02:-03"}, {36000 + 600 + 6, "10:10:06"}};
    // Whole days are dropped: 86461 seconds is a day and 61 seconds, shown as 00:01:01. Each part
    // of a negative time carries its own sign, so -3723 gives -01, -02 and -03.
    for (const auto& c : cases) EXPECT_EQ(Gates::FormatHoursMinutesSeconds(c.seconds), c.text) << c.seconds;
}

TEST_F(GateTest, TheCurrentGateLevelIsTheGatesChildAtTheKeyCount) {
    world.Complete({0});
    // Caught by hand so that the message can be checked along with the type; reaching the next
    // line means nothing was thrown.
    try {
        (void)world.gates->CurrentGateLevel();
        ADD_FAILURE() << "no error off a gate";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Trying to get current gate level when player isn't on a gate.");
    }
    // Together with dot 0 from above this completes the three levels and puts the player on the
    // gate.
    world.Complete({1, 2});
    world.gates->AddKey("");
    const LevelProxy quest = world.gates->CurrentGateLevel();
    // One key is held, so the quest is child 1 of the gate at dot 3, counting children from 0.
    EXPECT_EQ(quest.IndexPath(), (std::vector<int>{kFirstGateDot, 1}));
}

}  // namespace
