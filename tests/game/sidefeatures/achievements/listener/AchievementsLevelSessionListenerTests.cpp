/*
 * Drives board sessions through shots, swaps, points, power activations and end states, and
 * compares what the achievements listener puts on the event bus. The fixture subscribes to the bus
 * once. Listen() attaches a listener to a session and then empties the record, so a test sees only
 * what happens after the set-up. Level index, main-level flag and daily quest are set before
 * Start() creates the session. The bus and the stored preferences outlive the single session,
 * which is how a count of fails passes from one to the next. The last test leaves the fixture
 * aside and uses a level of the shipped map.
 */
#include "game/sidefeatures/achievements/listener/AchievementsLevelSessionListener.h"

#include "game/powers/cats/GamePowers.h"
#include "game/sidefeatures/gameevents/GameEventManager.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/RegisterGameLevelsTypes.h"
#include "engine/scene/Engine.h"
#include "game/presentation/pieces/PieceSprite.h"
#include "tests/game/board/SessionFakes.h"
#include "tests/support/headless/HeadlessLevel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

namespace A = VantrelModules::Achievements;
namespace E = VantrelModules::GameEvents;
using T = E::GameEventType;
using board::LevelSessionState;
using board::MatchFlag;

// An event reduced to its type and value, so that whole sequences can be compared with ==. The
// context is dropped, and tests that need it subscribe on their own.
struct Seen {
    int id;
    int value;
    friend bool operator==(const Seen&, const Seen&) = default;
};
// GoogleTest prints a failed comparison through this operator, as {id, value} pairs.
std::ostream& operator<<(std::ostream& out, const Seen& s) { return out << "{" << s.id << ", " << s.value << "}"; }

// Says yes to every level, so in these tests having a quest at all makes the level played a
// daily-quest level.
struct QuestOf final : board::IDailyQuest {
    bool IsCurrentQuestLevel(const board::ILevelProxy&) const override { return true; }
};

// One session of the board's fixture, a listener on it and the events of the bus.
class ListenerTest : public ::testing::Test, protected board::testing::SessionFixture {
protected:
    // Subscribed before any listener exists, and for the whole life of the fixture.
    ListenerTest() {
        subscription_ = bus->Subscribe([this](const E::GameEvent& e) { seen.push_back({e.type, e.value}); });
    }
    // The caller must keep the returned listener, because its subscriptions end with it. The star
    // count is read through a function when it is needed, not copied here.
    std::unique_ptr<A::AchievementsLevelSessionListener> Listen(board::LevelSession& session) {
        auto listener = std::make_unique<A::AchievementsLevelSessionListener>(A::AchievementsListenerServices{bus, prefs, [this] { return stars; }});
        listener->Initialize(session);
        // Cleared after Initialize, so anything emitted while attaching does not count as a
        // result.
        seen.clear();
        return listener;
    }
    // A new session of the fixture's level ending in `state`, with its listener.
    std::vector<Seen> Play(LevelSessionState state) {
        board::LevelSession& s = Start();
        // This listener is gone when the function returns, so only the stored preferences can
        // carry a count over to the next call.
        auto listener = Listen(s);
        s.SetState(state);
        return seen;
    }

    std::shared_ptr<E::GameEventManager> bus = std::make_shared<E::GameEventManager>();
    std::vector<Seen> seen;
    int stars = 42;

private:
    // Declared after the record it writes to, so it is destroyed first and no event can reach a
    // record that is already gone.
    E::GameEventSubscription subscription_;
};

TEST_F(ListenerTest, ThePlayersActionsBecomeTheirEvents) {
    // With scripted turns the test ends the turn itself, through turns->Complete() below. It is
    // chosen before Start(), which sets the session up.
    scriptedTurns = true;
    board::LevelSession& s = Start();
    auto listener = Listen(s);
    (*s.Powers())[MatchFlag::Red]->Activate();
    EXPECT_EQ(seen, (std::vector<Seen>{{T::ActivatePower, 1}, {T::ActivateRedPower, 1}}));
    seen.clear();
    cannon.Swap();
    EXPECT_EQ(seen, (std::vector<Seen>{{T::SwappedQueue, 1}}));
    seen.clear();
    // The event carries the running total: 40 after the first call, then 40 + 60 = 100 after the
    // second.
    s.AddPoints(40);
    s.AddPoints(60);
    EXPECT_EQ(seen, (std::vector<Seen>{{T::GotPoints, 40}, {T::GotPoints, 100}})) << "the total, not the change";
    seen.clear();
    turns->Complete();
    // An assertion rather than an expectation, because front() on an empty vector is undefined.
    // Only the first event is checked, so others may follow it.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), (Seen{T::BoardReadyForNextMove, 1}));
}

// A cat's activation reaches the bus as 13 and then the id of its colour, both with the colour;
// a colour outside the four named ones gets 13 alone.
TEST_F(ListenerTest, APowerActivationEmitsTheGeneralIdThenItsColoursIdWithTheColour) {
    board::LevelSession& s = Start();
    auto listener = Listen(s);
    powers::GamePowers& cats = *s.Powers();
    // The powers are set up after the listener was attached, and their activations must still be
    // heard. Purple is among them as the colour without an id of its own.
    cats.Initialize(10, {MatchFlag::Red, MatchFlag::Yellow, MatchFlag::Purple});
    std::vector<std::pair<int, std::string>> colours;
    // A second subscription, since the fixture's record drops the context. A context that is
    // missing or not a colour reads as "none" and fails the comparison.
    auto watch = bus->Subscribe([&](const E::GameEvent& e) {
        const auto* colour = e.ContextAs<MatchFlag>();
        colours.emplace_back(e.type, colour ? colour->ToString() : std::string("none"));
    });
    const struct {
        MatchFlag colour;
        std::vector<std::pair<int, std::string>> events;
    } cases[] = {
        {MatchFlag::Red, {{T::ActivatePower, "Red"}, {T::ActivateRedPower, "Red"}}},
        {MatchFlag::Yellow, {{T::ActivatePower, "Yellow"}, {T::ActivateYellowPower, "Yellow"}}},
        {MatchFlag::Purple, {{T::ActivatePower, "Purple"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour.ToString());
        colours.clear();
        cats[c.colour]->Activate();
        EXPECT_EQ(colours, c.events);
    }
}

// Three fails on level 7 count 1, 2, 3, and moving to level 8 starts again at 1. The win there
// clears the count, so the next fail is 1. Abandoning emits nothing but also clears nothing, so
// the fail after it is 2.
TEST_F(ListenerTest, FailsInARowCountPerLevelAndAWinResetsThem) {
    struct Step {
        int index;
        LevelSessionState state;
        int failsInRow;  // the value of 18, or 0 for none
    };
    // Off the main map and without a daily quest a completion emits nothing, so the winning step
    // can expect an empty list.
    proxy->mainLevel = false;
    const Step steps[] = {
        {7, LevelSessionState::Failed, 1},    {7, LevelSessionState::Failed, 2},   {7, LevelSessionState::Failed, 3},
        {8, LevelSessionState::Failed, 1},    {8, LevelSessionState::Completed, 0}, {8, LevelSessionState::Failed, 1},
        {8, LevelSessionState::Abandoned, 0}, {8, LevelSessionState::Failed, 2},
    };
    for (const Step& step : steps) {
        proxy->index = step.index;
        // Each step runs in a new session with a new listener, so the count can only come from the
        // preferences.
        const std::vector<Seen> events = Play(step.state);
        const std::vector<Seen> expected = step.failsInRow ? std::vector<Seen>{{T::FailedLevelInRow, step.failsInRow}} : std::vector<Seen>{};
        EXPECT_EQ(events, expected) << "level " << step.index << " state " << static_cast<int>(step.state);
    }
    EXPECT_EQ(prefs->values[A::AchievementsLevelSessionListener::kFailsForSameLevelKey], 2) << "kept in the stored preferences";
}

// The human number is the index plus one, so index 4 is reported as 5. Stars are reported for main
// levels whether or not they were completed before, while the first-time event needs a level not
// completed before.
TEST_F(ListenerTest, ACompletionEmitsByTheLevelsDatabase) {
    struct Case {
        const char* what;
        bool main;
        bool completedBefore;
        bool dailyQuest;
        int index;
        std::vector<Seen> events;
    };
    const Case cases[] = {
        {"a first main completion: its human number, then the stars", true, false, false, 4, {{T::MainLevelCompletedFirstTime, 5}, {T::TotalStarsEarned, 42}}},
        {"a main level completed before: the stars only", true, true, false, 4, {{T::TotalStarsEarned, 42}}},
        {"a daily-quest level", false, false, true, 4, {{T::DailyQuestLevelCompleted, 1}}},
        {"an event-map level: nothing", false, false, false, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        proxy->mainLevel = c.main;
        proxy->index = c.index;
        dailyQuest = c.dailyQuest ? std::make_shared<QuestOf>() : nullptr;
        // The stored count starts at two fails on some other level, so the reset to -1 and 0 can
        // be told from values that were never touched.
        prefs->values[A::AchievementsLevelSessionListener::kFailedLevelIdKey] = 9;
        prefs->values[A::AchievementsLevelSessionListener::kFailsForSameLevelKey] = 2;
        board::LevelSession& s = Start();
        // Set on the new session before its state changes, because the listener has to know it
        // when the completion arrives.
        s.wasCompletedBefore = c.completedBefore;
        auto listener = Listen(s);
        s.SetState(LevelSessionState::Completed);
        EXPECT_EQ(seen, c.events);
        EXPECT_EQ(prefs->values[A::AchievementsLevelSessionListener::kFailedLevelIdKey], -1) << "every completion resets the count";
        EXPECT_EQ(prefs->values[A::AchievementsLevelSessionListener::kFailsForSameLevelKey], 0);
    }
}

// The two indices sit on either side of the limit: index 29 is level 30 and stays silent, index 30
// is level 31 and reports its 7 balls.
TEST_F(ListenerTest, BallsLeftAreReportedAfterLevelThirtyOnly) {
    proxy->mainLevel = false;
    for (const auto& [index, expected] : {std::pair{29, std::vector<Seen>{}}, std::pair{30, std::vector<Seen>{{T::MovesLeftAfterLevel30, 7}}}}) {
        proxy->index = index;
        board::LevelSession& s = Start();
        Queue().SetBallsLeft(7);
        auto listener = Listen(s);
        // The balls are reported on entering this state, before any completion.
        s.SetState(LevelSessionState::ReadyForAftermath);
        EXPECT_EQ(seen, expected) << "human number " << index + 1;
    }
}

// A second Initialize has to replace the first one's subscriptions, otherwise one shot would be
// reported twice.
TEST_F(ListenerTest, ASecondInitializeOverTheSameSessionDoesNotCountTwice) {
    board::LevelSession& s = Start();
    auto listener = Listen(s);
    listener->Initialize(s);
    cannon.Fire();
    // Counts only the shot event, since a shot may cause others as well.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Seen{T::ShotFired, 1}), 1);
    listener.reset();
    // Emptied once the listener is gone, so whatever the next shot records would come from a
    // subscription left behind.
    seen.clear();
    cannon.Fire();
    EXPECT_TRUE(seen.empty()) << "a listener's subscriptions end with it";
}


// A level of the shipped main map, through its database's proxy, as the play flow gives it.
TEST(ListenerOnAMapLevelTest, AFirstCompletionCarriesTheMapsProxyAndTheIdentityIsTheProxysOwn) {
    engine::Engine engine;
    board::PrepareHeadlessEngine(engine, BUBBLES_DATA_DIR);
    piecepresentation::RegisterPiecePictureComponents(engine.registry());
    std::vector<std::string> problems;
    const auto pieces = board::LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
    levels::LevelDatabaseClassRegistry classes;
    levels::RegisterStandInLevelDatabases(classes);
    const auto system = levels::LevelDatabaseSystemBuilder(nullptr, nullptr).Build(classes);
    const std::optional<levels::LevelProxy> shipped = board::FindShippedLevel("level-01");
    ASSERT_TRUE(shipped);
    auto proxy = std::make_shared<board::DatabaseLevelProxy>(*shipped);
    // Two proxies built separately for one level must agree, and another level must differ, so the
    // identity rests on the level and not on the proxy object.
    EXPECT_EQ(A::AchievementsLevelSessionListener::LevelIdentity(*proxy),
              A::AchievementsLevelSessionListener::LevelIdentity(board::DatabaseLevelProxy(*board::FindShippedLevel("level-01"))))
        << "one level, one identity";
    EXPECT_NE(A::AchievementsLevelSessionListener::LevelIdentity(*proxy),
              A::AchievementsLevelSessionListener::LevelIdentity(board::DatabaseLevelProxy(*board::FindShippedLevel("level-02"))));

    auto bus = std::make_shared<E::GameEventManager>();
    std::optional<levels::LevelProxy> completed;
    int humanNumber = 0;
    auto seen = bus->Subscribe([&](const E::GameEvent& e) {
        if (e.type != T::MainLevelCompletedFirstTime) return;
        // The level is copied out, so it can be checked after the event has passed. A context of
        // any other type leaves the optional empty and fails the assertion below.
        if (const auto* level = e.ContextAs<levels::LevelProxy>()) completed = *level;
        humanNumber = e.value;
    });
    board::HeadlessLevel level(proxy, pieces, 7, BUBBLES_DATA_DIR);
    A::AchievementsLevelSessionListener listener({bus, std::make_shared<board::testing::MemoryPrefs>(), {}});
    listener.Initialize(level.Session());
    // The session is set straight to completed without a shot, as only the event of the completion
    // matters here.
    level.Session().SetState(LevelSessionState::Completed);
    ASSERT_TRUE(completed) << "the map's unlock hook and the reengagement reward read a levels::LevelProxy";
    EXPECT_EQ(completed->Index(), 0);
    // The shipped level has index 0, so its human number is 0 + 1 = 1.
    EXPECT_EQ(humanNumber, 1);
    levels::ResetLevelData();
}

}  // namespace
