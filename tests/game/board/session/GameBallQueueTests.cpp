// The ball queue: scripted first balls, colour weights, moving on, swaps, the triple queue, added balls and relevancy.
#include "tests/game/board/EventProbes.h"
#include "tests/game/board/SessionFakes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace board {
namespace {

using testing::SessionFixture;

// Plays the ball queue through a full session and checks its three slots: the ball in the cannon,
// the one queued behind it and a second queued one. Tests set up the level first, call Start to
// fill the slots, and often overwrite them with SetSlots to get a known order. Random draws go by
// weight, so a test that needs exact balls gives one colour the whole weight. LoadNextShot moves
// the slots on without lowering the ball count, which is why tests lower it separately.
class GameBallQueueTest : public ::testing::Test, public SessionFixture {
protected:
    static PieceId Id(const char* text) { return PieceId::FromString(text); }
    void SetSlots(const char* cannon, const char* queued, const char* second) {
        Queue().NextPieceToShoot = Id(cannon);
        Queue().QueuedPiece = Id(queued);
        Queue().SecondQueuedPiece = Id(second);
    }
    std::vector<std::string> Slots() {
        return {Queue().NextPieceToShoot.ToString(), Queue().QueuedPiece.ToString(), Queue().SecondQueuedPiece.ToString()};
    }
};

TEST_F(GameBallQueueTest, ScriptedFirstBallsComeFirstWithTheirColourTokens) {
    // Start takes the first two entries and each LoadNextShot one more. A numbered token such as
    // ?0 becomes the board's colour group of that index, while a plain ? also drops the named
    // piece type: FillPowerPiece:? yields a NormalPiece.
    level->firstPieces = std::vector<std::string>{"NormalPiece:?0", "FillPowerPiece:Blue", "FillPowerPiece:?", "NormalPiece:?1"};
    level->spawnInfos = testing::Spawns({{"NormalPiece:Green", 1.0}, {"NormalPiece:Purple", 0.0}});
    level->tiles = testing::Tiles({"NormalPiece:?0", "NormalPiece:?1", "GoalPiece:Red"});
    LevelSession& s = Start();
    const std::vector<MatchFlag>& groups = board->ColorGroups();
    ASSERT_GE(groups.size(), 2u);
    EXPECT_EQ(Queue().NextPieceToShoot, PieceId("NormalPiece", groups[0]));
    EXPECT_EQ(Queue().QueuedPiece, Id("FillPowerPiece:Blue"));
    s.LoadNextShot();
    EXPECT_EQ(Queue().QueuedPiece, Id("NormalPiece:Green"));  // "?" is a whole random spawn ball
    s.LoadNextShot();
    EXPECT_EQ(Queue().QueuedPiece, PieceId("NormalPiece", groups[1]));
    s.LoadNextShot();
    EXPECT_EQ(Queue().QueuedPiece, Id("NormalPiece:Green"));
    EXPECT_TRUE(s.FirstShots.empty());
}

// A colour's weight is 1.618034 to the power of the draws since it last came up, held at 20 draws:
// 2 draws give 2.618034, 10 give 122.9919, and 30 give the same 15126.99 as 20. Blue is absent
// from the spawns, so its count just grows, while Red comes up in each draw and stays at 1.
TEST_F(GameBallQueueTest, ColoursNotDrawnForAWhileGrowInWeight) {
    level->spawnInfos = testing::Spawns({{"NormalPiece:Red", 1.0}});
    Start();
    struct Case {
        int drawsSinceStart;
        float blue;
    };
    int drawn = 2;  // the two balls of the start
    for (const Case& c : {Case{2, 2.618034f}, Case{10, 122.9919f}, Case{19, 9349.0f}, Case{20, 15126.99f}, Case{30, 15126.99f}}) {
        while (drawn < c.drawsSinceStart) {
            Queue().ProvideNewBallToQueue();
            ++drawn;
        }
        EXPECT_NEAR(Queue().SpawnChanceModifier(MatchFlag::Blue), c.blue, c.blue * 1e-4f) << c.drawsSinceStart;
        EXPECT_FLOAT_EQ(Queue().SpawnChanceModifier(MatchFlag::Red), 1.0f);
    }
    EXPECT_FLOAT_EQ(Queue().SpawnChanceModifier(MatchFlag("Orange")), 1.0f);
}

TEST_F(GameBallQueueTest, ExistingColoursOnlyPrefersLongUnseenColoursAndWeighsUntrackedOnesAtOne) {
    templates_.Add("NormalPiece", MatchFlag("Orange"));
    level->tiles = testing::Tiles({"R", "NormalPiece:Orange", "GoalPiece:Red", "B"});
    level->spawnExistingColorsOnly = true;
    // Green has by far the largest weight but no tile, so a filter that let it through would soon
    // show in 200 draws.
    level->spawnInfos = testing::Spawns({{"NormalPiece:Red", 1.0}, {"NormalPiece:Orange", 1.0}, {"NormalPiece:Green", 50.0}});
    Start();
    int red = 0;
    int orange = 0;
    for (int i = 0; i < 200; ++i) {
        const PieceId id = Queue().GetRandomIdMatchingExistingPieces();
        ASSERT_NE(id.MatchFlag(), MatchFlag::Green);  // not on the board
        (id.MatchFlag() == MatchFlag::Red ? red : orange)++;
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(orange, 0);

}

struct SwapCase {
    const char* name;
    bool triple;
    int balls;
    bool swappingDisabled;
    std::vector<std::string> after;
    int events;
};

// A swap exchanges the first two slots, or with the triple queue turns three of them: Red, Blue,
// Green becomes Blue, Green, Red. With two balls left the triple queue falls back to the plain
// exchange, and with one ball or swapping disabled nothing moves and no event is raised.
TEST_F(GameBallQueueTest, Swaps) {
    const SwapCase cases[] = {
        {"two slots exchange", false, 5, false, {"NormalPiece:Blue", "NormalPiece:Red", "NormalPiece:Green"}, 1},
        {"triple rotates three", true, 5, false, {"NormalPiece:Blue", "NormalPiece:Green", "NormalPiece:Red"}, 1},
        {"triple with two balls", true, 2, false, {"NormalPiece:Blue", "NormalPiece:Red", "NormalPiece:Green"}, 1},
        {"one ball left", false, 1, false, {"NormalPiece:Red", "NormalPiece:Blue", "NormalPiece:Green"}, 0},
        {"during a shot", false, 5, true, {"NormalPiece:Red", "NormalPiece:Blue", "NormalPiece:Green"}, 0},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        int events = 0;
        const engine::Subscription onQueueSwapped = Queue().QueueSwapped().Subscribe([&] { ++events; });
        Queue().HasTripleQueue = c.triple;
        // Removing the surplus leaves exactly c.balls. The swap goes by this count and not by
        // which slots are filled: the one-ball case still has three filled slots.
        Queue().StealBalls(Queue().BallsLeft() - c.balls);
        if (c.swappingDisabled) Queue().SwappingEnabled.Push();
        SetSlots("NormalPiece:Red", "NormalPiece:Blue", "NormalPiece:Green");
        cannon.Swap();
        EXPECT_EQ(Slots(), c.after);
        EXPECT_EQ(events, c.events);
    }
}

// The third slot is refilled only while there is a third ball: with three left Yellow is drawn
// into it, with two left Blue and Green move up and it stays empty.
TEST_F(GameBallQueueTest, TripleQueueShiftsAllBallsAndKeepsBothWithTwoLeft) {
    level->spawnInfos = testing::Spawns({{"NormalPiece:Yellow", 1.0}});
    LevelSession& s = Start();
    Queue().ActivateTripleQueue();
    SetSlots("NormalPiece:Red", "NormalPiece:Blue", "NormalPiece:Green");
    Queue().StealBalls(Queue().BallsLeft() - 3);
    s.LoadNextShot();
    EXPECT_EQ(Slots(), (std::vector<std::string>{"NormalPiece:Blue", "NormalPiece:Green", "NormalPiece:Yellow"}));

    SetSlots("NormalPiece:Red", "NormalPiece:Blue", "NormalPiece:Green");
    Queue().StealBalls(1);  // two left
    s.LoadNextShot();
    EXPECT_EQ(Slots(), (std::vector<std::string>{"NormalPiece:Blue", "NormalPiece:Green", ""}));

    int off = 0;
    const engine::Subscription onTripleQueueDeactivated = Queue().TripleQueueDeactivated().Subscribe([&] { ++off; });
    Queue().DeactivateTripleQueue();
    // Switching off is deferred: the flag survives the call and is gone after two prepared moves,
    // with the event raised once.
    EXPECT_TRUE(Queue().HasTripleQueue);
    testing::SessionEvents::RaiseNextMovePrepared(s);
    testing::SessionEvents::RaiseNextMovePrepared(s);
    EXPECT_FALSE(Queue().HasTripleQueue);
    EXPECT_EQ(off, 1);
}

TEST_F(GameBallQueueTest, MovingOnByTheCount) {
    LevelSession& s = Start();
    SetSlots("NormalPiece:Red", "NormalPiece:Blue", "");
    Queue().StealBalls(Queue().BallsLeft() - 1);
    s.LoadNextShot();
    EXPECT_EQ(Slots(), (std::vector<std::string>{"NormalPiece:Blue", "", ""}));
    Queue().ConsumeTopBall();
    s.LoadNextShot();
    EXPECT_EQ(Queue().NextPieceToShoot, PieceId::Empty);
    EXPECT_EQ(Queue().BallsLeft(), 0);

    // The honey ball stays in the cannon while the beehive is on.
    Queue().ModifyBallsLeft(3, false);
    Queue().PutInMainSlotOfQueue(PieceId("BeehivePiece", MatchFlag::NotMatchable));
    s.SetBeehiveState(true);
    s.LoadNextShot();
    EXPECT_EQ(Queue().NextPieceToShoot.ToString(), "BeehivePiece");
}

TEST_F(GameBallQueueTest, ContinueOfTenBallsFillsFromNewBallsAndNeverFiresTheStaleBall) {
    level->moves = 2;
    level->spawnInfos = testing::Spawns({{"NormalPiece:Yellow", 1.0}});
    LevelSession& s = Start();
    cannon.Fire();
    EXPECT_TRUE(Queue().QueuedPiece.IsEmpty());  // the last ball is in the cannon
    cannon.Fire();
    ASSERT_EQ(s.SessionState, LevelSessionState::NoMoreMoves);
    Queue().NextPieceToShoot = Id("NormalPiece:Purple");  // marks the stale ball already fired
    std::vector<bool> given;
    const engine::Subscription onExtraBallsGiven = Queue().ExtraBallsGiven().Subscribe([&](bool wait) { given.push_back(wait); });
    // The new balls fill the queued slot at once, but the cannon is reloaded by the return to
    // Playing, which moves that ball up and draws another behind it. The count stays 10 because
    // loading costs nothing.
    Queue().ModifyBallsLeft(10, false);
    EXPECT_EQ(given, (std::vector<bool>{false}));
    const PieceId queued = Queue().QueuedPiece;
    EXPECT_EQ(queued.ToString(), "NormalPiece:Yellow");
    s.SetState(LevelSessionState::Playing);
    EXPECT_EQ(Queue().NextPieceToShoot, queued);
    EXPECT_EQ(Queue().QueuedPiece.ToString(), "NormalPiece:Yellow");
    EXPECT_EQ(Queue().BallsLeft(), 10);
}

TEST_F(GameBallQueueTest, PlusPieceRefillsBeforeTheSessionAddsItsBalls) {
    LevelSession& s = Start();
    // One ball is left and both waiting slots are empty: the plus piece adds two, so both slots
    // need a ball to match the count of three.
    Queue().StealBalls(Queue().BallsLeft() - 1);
    SetSlots("NormalPiece:Red", "", "");
    PlusPiece plus;
    plus.matchColor = MatchFlag::Red;
    s.TurnLogic()->ReportPieceCleared(&plus, 0, HitMark{&plus, HitCause::Cluster, nullptr, 0.0f});
    EXPECT_EQ(Queue().BallsLeft(), 3);
    EXPECT_FALSE(Queue().QueuedPiece.IsEmpty());
    EXPECT_FALSE(Queue().SecondQueuedPiece.IsEmpty());
}

TEST_F(GameBallQueueTest, RelevancyPassReplacesOnlyWhenTheCannonBallChanges) {
    LevelSession& s = Start();
    int changed = 0;
    const engine::Subscription onNonMatchingBallChanged = Queue().NonMatchingBallChanged().Subscribe([&](bool) { ++changed; });
    SetSlots("NormalPiece:Red", "NormalPiece:Blue", "");
    // The proposal is taken or dropped as a whole, by its first entry. Red is already in the
    // cannon, so Blue stays queued although the proposal has Green there.
    relevant->proposal = std::array<PieceId, 3>{Id("NormalPiece:Red"), Id("NormalPiece:Green"), Id("NormalPiece:Green")};
    Queue().ForceQueueToHaveRelevantColors(false);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"NormalPiece:Red", "NormalPiece:Blue", ""}));
    EXPECT_EQ(changed, 0);

    // Loading alone would bring Blue to the cannon. The proposal has Green there, so its slots
    // replace the loaded ones and the event is raised once.
    relevant->proposal = std::array<PieceId, 3>{Id("NormalPiece:Green"), Id("NormalPiece:Red"), PieceId::Empty};
    s.LoadNextShot();
    EXPECT_EQ(Slots(), (std::vector<std::string>{"NormalPiece:Green", "NormalPiece:Red", ""}));
    EXPECT_EQ(changed, 1);
}

}  // namespace
}  // namespace board
