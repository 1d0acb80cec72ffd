// Session statistics: shots by power combination, freebies and videos from the game events, and seconds over a continue.
#include "tests/game/board/SessionFakes.h"

#include "game/board/session/LevelSessionStatsJson.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/powers/boosters/PindleJarBoosters.h"
#include "game/powers/boosters/SimpleBoosters.h"
#include "game/powers/cats/PowerCombination.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using testing::SessionFixture;
using State = LevelSessionState;

// Checks what a session's statistics record, using turns that end when the test completes them.
// Most tests read the statistics the session keeps itself, which follow its shots and state
// changes. The freebie test builds a second set on an event bus of its own, so it can send events
// and see whether handlers remain. Times come from the fixture's clock, now, which a test moves by
// hand before the step that reads it.
class LevelSessionStatsTest : public ::testing::Test, public SessionFixture {
protected:
    LevelSessionStatsTest() { scriptedTurns = true; }
    // Statistics of their own on the fixture's session, listening to `bus`.
    std::unique_ptr<LevelSessionStats> StatsOnBus() {
        return std::make_unique<LevelSessionStats>(*session, inventory, inventory, [this] { return now; }, bus);
    }
    // With scripted turns a shot stays unresolved until Complete, so both calls are needed before
    // the session judges the turn.
    void Shoot() {
        cannon.Fire();
        turns->Complete();
    }
    std::shared_ptr<GameEventBus> bus = std::make_shared<GameEventBus>();
};

TEST_F(LevelSessionStatsTest, ShotsCountUnderTheNumberOfCatsActive) {
    LevelSession& s = Start();
    Shoot();
    Shoot();
    EXPECT_EQ(s.Stats()->powerCombinationsUsed, (std::map<int, int>{{0, 2}}));
    EXPECT_EQ(s.Stats()->GetTimesPowerCombosUsed(0), 2);
    // A number of cats that was not used reads as 0 rather than failing.
    EXPECT_EQ(s.Stats()->GetTimesPowerCombosUsed(3), 0);
}

// One statistics object serves all the rows, so reordering them changes the expected flags. A
// freebie's event value of 0 counts as paid and 1 as unpaid, and the queue swap in the last row
// must leave the last freebie's type in place.
TEST_F(LevelSessionStatsTest, FreebiesAndVideosFromTheGameEvents) {
    Start();
    auto stats = StatsOnBus();
    struct Case {
        GameEventType type;
        const char* context;
        int value;
        bool extraMoves, powercat, catVision, tripleSwap, paid;
        const char* freebieType;
    };
    // Each event leaves the flags as listed: set flags stay set, FreebiePaid follows the last freebie.
    const Case cases[] = {
        {GameEventType::FreeBeeUsed, "PindleJarBoosterLogic", 0, false, true, false, false, true, "PindleJarBoosterLogic"},
        {GameEventType::FreeBeeUsed, "FreebieExtraMovesLogic", 1, true, true, false, false, false, "FreebieExtraMovesLogic"},
        {GameEventType::FreeBeeUsed, "SuperAimBoosterLogic", 1, true, true, true, false, false, "SuperAimBoosterLogic"},
        {GameEventType::FreeBeeUsed, "TripleQueueBoosterLogic", 0, true, true, true, true, true, "TripleQueueBoosterLogic"},
        {GameEventType::FreeBeeUsed, "RainbowBoosterLogic", 1, true, true, true, true, false, "RainbowBoosterLogic"},
        {GameEventType::SwappedQueue, "", 1, true, true, true, true, false, "RainbowBoosterLogic"},
    };
    EXPECT_FALSE(stats->FreebieType.has_value());
    // The freebie event carries the chosen logic itself.
    const auto logicNamed = [](std::string_view name) -> std::unique_ptr<powers::BoosterLogic> {
        if (name == powers::PindleJarBoosterLogic::TemplateName) return std::make_unique<powers::PindleJarBoosterLogic>();
        if (name == powers::FreebieExtraMovesLogic::TemplateName) return std::make_unique<powers::FreebieExtraMovesLogic>();
        if (name == powers::SuperAimBoosterLogic::TemplateName) return std::make_unique<powers::SuperAimBoosterLogic>();
        if (name == powers::TripleQueueBoosterLogic::TemplateName) return std::make_unique<powers::TripleQueueBoosterLogic>();
        if (name == powers::RainbowBoosterLogic::TemplateName) return std::make_unique<powers::RainbowBoosterLogic>();
        return nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        const std::unique_ptr<powers::BoosterLogic> logic = logicNamed(c.context);
        // When a payload is held in std::any, any_cast matches the exact type, so the cast fixes
        // it as a pointer to const BoosterLogic; the bare get() would be a pointer to non-const.
        if (logic)
            bus->Emit(c.type, static_cast<const powers::BoosterLogic*>(logic.get()), c.value);
        else
            bus->Emit(c.type, std::any(), c.value);
        EXPECT_EQ(stats->FreebieExtraMovesUsed, c.extraMoves);
        EXPECT_EQ(stats->FreebiePowercatUsed, c.powercat);
        EXPECT_EQ(stats->FreebieCatVision, c.catVision);
        EXPECT_EQ(stats->FreebieTripleSwap, c.tripleSwap);
        EXPECT_EQ(stats->FreebiePaid, c.paid);
        EXPECT_EQ(stats->FreebieType, std::optional<std::string>(c.freebieType));
    }
    EXPECT_FALSE(stats->FreeBeeVideosWatched);
    bus->Emit(GameEventType::WatchedAdForReward);
    EXPECT_TRUE(stats->FreeBeeVideosWatched);

    stats->End();
    EXPECT_FALSE(bus->HasSubscribers());
    stats->End();  // twice is harmless
    // End is not called on this one, so its handler must go with the destructor.
    auto dropped = StatsOnBus();
    dropped.reset();
    EXPECT_FALSE(bus->HasSubscribers()) << "statistics dropped unended leave no handler";
}

// The clock reads 10 at the start, so running out at 20 gives 10 seconds. Completing at 50
// replaces that with 50 - 10 = 40, which takes in the continue and the wait after the winning shot
// at 42.
TEST_F(LevelSessionStatsTest, SecondsPlayedRunToTheFinalCompletedAfterAContinue) {
    LevelSession& s = Start();
    Queue().SetBallsLeft(1);
    now = 20.0f;
    Shoot();
    ASSERT_EQ(s.SessionState, State::NoMoreMoves);
    EXPECT_FLOAT_EQ(s.Stats()->GetSecondsPlayed(), 10.0f);
    s.Stats()->IncrementContinueUsed();
    Queue().ModifyBallsLeft(5, false);
    s.SetState(State::Playing);
    // The goal is cleared before the shot because the win is judged when the shot's turn
    // completes.
    Clear<GoalPiece>();
    now = 42.0f;
    Shoot();
    ASSERT_EQ(s.SessionState, State::ReadyForAftermath);
    EXPECT_EQ(s.Stats()->MovesLeftBeforeAftermath, Queue().BallsLeft());
    now = 50.0f;
    s.SetState(State::Completed);
    EXPECT_FLOAT_EQ(s.Stats()->GetSecondsPlayed(), 40.0f);
    EXPECT_EQ(s.Stats()->BoosterContinue, 1);
}

TEST_F(LevelSessionStatsTest, MovesLeftBeforeTheBonusAreNoneAfterRunningOut) {
    LevelSession& s = Start();
    EXPECT_GT(s.Stats()->MovesLeftBeforeAftermath, 0);  // the starting moves, until play ends
    Queue().SetBallsLeft(1);
    Shoot();
    ASSERT_EQ(s.SessionState, State::NoMoreMoves);
    s.SetState(State::Failed);
    EXPECT_EQ(s.Stats()->MovesLeftBeforeAftermath, 0);
}

TEST_F(LevelSessionStatsTest, MovesLeftBeforeTheBonusAreThoseInHandWhenAbandoned) {
    LevelSession& s = Start();
    Shoot();
    // Read before abandoning, as the statistics must take the count of that moment.
    const int left = Queue().BallsLeft();
    s.SetState(State::Abandoned);
    EXPECT_EQ(s.Stats()->MovesLeftBeforeAftermath, left);
}

TEST_F(LevelSessionStatsTest, TheResultLineNamesTheColoursCombined) {
    LevelSession& s = Start();
    Shoot();
    Shoot();
    EXPECT_EQ(s.Stats()->powerCombinationsByColors, (std::map<int, int>{{0, 2}}));
    // Blue is listed first yet the line says Red+Blue, so the names follow a fixed order and not
    // that of the list. Key 0, a shot with no cat active, is written as none.
    s.Stats()->powerCombinationsByColors[powers::PowerCombination{powers::PowerColor::Blue, powers::PowerColor::Red}.colors] = 3;
    s.Stats()->powerCombinationsByColors[powers::PowerCombination::All.colors] = 1;
    const std::string members = LevelSessionStatsJsonMembers(s);
    EXPECT_NE(members.find("\"powerCombinationsUsed\":{\"none\":2,\"Red+Blue\":3,\"Yellow+Red+Blue+Green\":1}"), std::string::npos)
        << members;
}

}  // namespace
}  // namespace board
