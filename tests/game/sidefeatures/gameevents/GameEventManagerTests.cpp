/*
 * Checks an event bus through handlers that write what they receive into a list, so the order,
 * number and timing of calls can be compared with plain strings. The bus tests share a fixture
 * that holds one bus and that list, while the id table and the static instance are tested without
 * it. Emit fills an event the bus owns and reuses, whereas EmitSafe passes the caller's own. The
 * later cases change subscriptions, destroy the bus or throw while a dispatch is running.
 */
#include "game/sidefeatures/gameevents/GameEventManager.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace game_events_tests {

using VantrelModules::GameEvents::GameEvent;
using VantrelModules::GameEvents::GameEventManager;
using VantrelModules::GameEvents::GameEventSubscription;
using VantrelModules::GameEvents::GameEventType;

TEST(GameEventTypeTest, TheTableNamesEveryAssignedIdOnceAndTheTextIsTheNumber) {
    std::vector<int> ids;
    std::set<std::string_view> names;
    for (const auto& named : GameEventType::All()) {
        ids.push_back(named.id);
        names.insert(named.name);
    }
    // The vectors are compared element by element, so the table must list its ids in ascending
    // order: 1 to 26 without a gap, then the eight scattered ones.
    std::vector<int> expected;
    for (int id = 1; id <= 26; ++id) expected.push_back(id);
    for (int id : {31, 41, 51, 52, 62, 70, 1000, 2000}) expected.push_back(id);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(names.size(), ids.size()) << "no name twice";
    EXPECT_EQ(GameEventType::TOURNAMENT_BASE, GameEventType::TournamentEnded);
    EXPECT_EQ(GameEventType::TOURNAMENT_BASE, 1000);
    EXPECT_EQ(GameEventType::TUTORIAL_BASE, GameEventType::TutorialStarted);
    EXPECT_EQ(GameEventType::TUTORIAL_BASE, 2000);
    EXPECT_EQ(GameEventType::NameOf(14), "ActivateRedPower");
    EXPECT_EQ(GameEventType::NameOf(27), "") << "not assigned";

    // Copy initialization from a plain int compiles only while the constructor is not explicit;
    // content that stores bare numbers depends on this.
    const GameEventType fromContent = 62;
    EXPECT_EQ(fromContent, GameEventType(GameEventType::BossNewStage));
    EXPECT_EQ(GameEventType(1000).ToString(), "1000");
    // The text carries the type alone; the value 3 does not show up in it.
    EXPECT_EQ(GameEvent(1000, {}, 3).ToString(), "[GameEvent: 1000]");
}

class BusTest : public ::testing::Test {
protected:
    // Each handler writes "name:id", for example "a:8" for ShotFired. The name is captured by
    // value because the handler outlives this call's parameter.
    GameEventSubscription Record(std::string name) {
        return bus.Subscribe([this, name](const GameEvent& e) { calls.push_back(name + ":" + e.type.ToString()); });
    }

    GameEventManager bus;
    std::vector<std::string> calls;
};

TEST_F(BusTest, EmitRefillsTheOneEventObject) {
    const GameEvent* kept = nullptr;
    int piece = 0;
    auto keep = bus.Subscribe([&](const GameEvent& e) {
        // The address is taken on the first event only, so whatever is read through it after the
        // second Emit shows that the same object was refilled.
        if (!kept) kept = &e;
    });
    bus.Emit(GameEventType::PieceCleared, &piece, 1);
    ASSERT_NE(kept, nullptr);
    // The context holds an int*, so ContextAs returns a pointer to that pointer, and one
    // dereference gives back the address of piece.
    ASSERT_NE(kept->ContextAs<int*>(), nullptr);
    EXPECT_EQ(*kept->ContextAs<int*>(), &piece);

    bus.Emit(GameEventType::ShotFired);
    EXPECT_EQ(kept->type, GameEventType::ShotFired);
    EXPECT_FALSE(kept->context.has_value()) << "the one-argument emit carries no context";
    EXPECT_EQ(kept->value, 1);
    EXPECT_EQ(kept, &bus.ReusableEvent());
}

TEST_F(BusTest, EmitSafeHandsOutTheCallersObjectAndLeavesTheReusedOneAlone) {
    const GameEvent* seen = nullptr;
    auto keep = bus.Subscribe([&](const GameEvent& e) { seen = &e; });
    // Gives the reused event known contents, 7 and 1200, that would be overwritten if EmitSafe
    // went through it.
    bus.Emit(GameEventType::GotPoints, 7, 1200);
    const GameEvent own(GameEventType::TournamentEnded, std::string("tournament"), 2);
    bus.EmitSafe(own);
    EXPECT_EQ(seen, &own);
    EXPECT_EQ(bus.ReusableEvent().type, GameEventType::GotPoints);
    EXPECT_EQ(bus.ReusableEvent().value, 1200);
    ASSERT_NE(bus.ReusableEvent().ContextAs<int>(), nullptr);
    EXPECT_EQ(*bus.ReusableEvent().ContextAs<int>(), 7);
}

TEST_F(BusTest, HandlersRunInSubscriptionOrderAndOncePerSubscription) {
    auto a = Record("a");
    auto b = Record("b");
    // The same name subscribed again is a separate subscription with its own place at the end,
    // hence a, b, a.
    auto aAgain = Record("a");
    bus.Emit(GameEventType::ShotFired);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:8", "b:8", "a:8"}));

    calls.clear();
    bus.Unsubscribe(aAgain);
    bus.Emit(GameEventType::ShotFired);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:8", "b:8"})) << "one unsubscription leaves one call";

    calls.clear();
    // Three harmless cases follow: a subscription already removed, one that was never connected
    // and one that belongs to another bus.
    bus.Unsubscribe(aAgain);
    GameEventSubscription never;
    bus.Unsubscribe(never);
    GameEventManager other;
    auto elsewhere = other.Subscribe([](const GameEvent&) {});
    bus.Unsubscribe(elsewhere);
    EXPECT_TRUE(elsewhere.Connected()) << "another bus's subscription is left alone";
    bus.Emit(GameEventType::ShotFired);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:8", "b:8"})) << "unsubscribing an absent handler does nothing";
}

TEST_F(BusTest, ChangesDuringADispatchApplyFromTheNextOne) {
    // Both are declared before the handler that captures them by reference; b receives its real
    // subscription only after a, which fixes the order a, b.
    GameEventSubscription late;
    GameEventSubscription b;
    auto a = bus.Subscribe([&](const GameEvent& e) {
        calls.push_back("a:" + e.type.ToString());
        // Limits the changes to the first dispatch. The GotPoints event (9) then only shows their
        // effect: b is gone and late is called.
        if (e.type == GameEventType::ShotFired) {
            late = Record("late");
            b.Unsubscribe();
        }
    });
    b = Record("b");
    bus.Emit(GameEventType::ShotFired);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:8", "b:8"})) << "b was listed when the dispatch began; late was not";

    calls.clear();
    bus.Emit(GameEventType::GotPoints);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:9", "late:9"}));
}

TEST_F(BusTest, AHandlerThatDropsItselfOrTheBusFinishesSafely) {
    auto owned = std::make_unique<GameEventManager>();
    GameEventSubscription self;
    // Captured by reference, self already holds the finished subscription when the handler runs,
    // although the lambda is created before the assignment.
    self = owned->Subscribe([&](const GameEvent&) {
        self.Unsubscribe();
        // Destroys the bus while its Emit is still on the call stack. The dispatch must therefore
        // keep its handler list and the running closure alive without the bus, as the next line
        // still uses a capture and "second" is still called.
        owned.reset();
        calls.push_back("first");
    });
    auto second = owned->Subscribe([&](const GameEvent&) { calls.push_back("second"); });
    owned->Emit(GameEventType::LevelEnded);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(second.Connected()) << "the bus is gone";
}

TEST_F(BusTest, AnExceptionStopsTheDispatchAndReachesTheEmitter) {
    auto a = Record("a");
    auto thrower = bus.Subscribe([](const GameEvent&) { throw std::runtime_error("handler failed"); });
    auto b = Record("b");
    EXPECT_THROW(bus.Emit(GameEventType::ShotFired), std::runtime_error);
    // Only a ran: the exception leaves the loop before b, and nothing is recorded for the thrower.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:8"}));

    // The bus is whole afterwards: an unsubscription applies at once again.
    calls.clear();
    // If the bus still believed a dispatch was running, this removal would be put off and the next
    // Emit would throw again.
    thrower.Unsubscribe();
    bus.Emit(GameEventType::ShotFired);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:8", "b:8"}));
}

TEST(GameEventManagerInstanceTest, CreateInstanceSetsTheRunsBusAndResetClearsIt) {
    const auto first = GameEventManager::CreateInstance();
    EXPECT_EQ(GameEventManager::Instance(), first);
    const auto second = GameEventManager::CreateInstance();
    EXPECT_NE(second, first);
    EXPECT_EQ(GameEventManager::Instance(), second);
    // The instance is static state, so clearing it also keeps this bus from reaching tests that
    // run later in the same process.
    GameEventManager::ResetInstance();
    EXPECT_EQ(GameEventManager::Instance(), nullptr);
}

}  // namespace game_events_tests
