/*
 * Checks how upcoming balls are recoloured to colours that matter on the board. The first half
 * calls the free functions with hand-made queues, colour lists and rules. The second half runs the
 * calculator, which takes the same decisions from the current session's board and configuration
 * through the session holder. Random draws come from seeded generators, so results repeat.
 */
#include "game/flow/level/QueueRelevancy.h"

#include "runtime/util/random/SeededRandom.h"

#include <gtest/gtest.h>

namespace {

using namespace VantrelModules::PuzzleCore::LevelPlaying;
using board::MatchFlag;
using board::PieceId;

// All balls made here share one kind, so they differ in colour alone.
PieceId Ball(const char* colour) { return PieceId(std::string("NormalPiece"), MatchFlag(colour)); }

// The switch is written to both places that carry it, so a test cannot set up rules that
// contradict themselves.
RelevancyRules Rules(bool use, bool noDoubles, bool atSecond) {
    RelevancyRules rules;
    rules.useRandomizer = use;
    rules.settings.QueueRandomizerEnabled = use;
    rules.settings.QueueRandomizerDontAllowDoubles = noDoubles;
    rules.settings.QueueRandomizerUndoubleAtSecond = atSecond;
    return rules;
}

TEST(QueueRelevancyTest, SpecialBallsAndAnEmptyListAreAlwaysRelevant) {
    struct Case {
        const char* name;
        PieceId piece;
        ColourList colours;
        bool relevant;
    };
    // Blue balls appear in two cases with opposite reasons: the beehive is relevant for its kind,
    // the normal ball because an empty list rules nothing out. Only the last case, a normal ball
    // whose colour is absent from a filled list, is irrelevant.
    const Case cases[] = {
        {"empty slot", PieceId::Empty, {"Red"}, true},
        {"beehive", PieceId(std::string("BeehivePiece"), MatchFlag("Blue")), {"Red"}, true},
        {"colourless", PieceId(std::string("NormalPiece"), MatchFlag::NotMatchable), {"Red"}, true},
        {"no colour relevant", Ball("Blue"), {}, true},
        {"its colour relevant", Ball("Red"), {"Blue", "Red"}, true},
        {"another colour", Ball("Green"), {"Blue", "Red"}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPieceRelevant(c.piece, c.colours), c.relevant) << c.name;
}

TEST(QueueRelevancyTest, ARelevantNextBallLeavesTheQueueAsItIs) {
    VantrelModules::Random::SeededRandom random(1);
    // The two greens are off the list and also a double, which the rules given here would act on.
    // The red next ball ends the work before either is looked at.
    const QueuePieces queue{Ball("Red"), Ball("Green"), Ball("Green")};
    const QueuePieces result = CalculateRelevantPieces(queue, {"Red", "Blue"}, Rules(true, true, true), random);
    EXPECT_EQ(result.ToArray(), queue.ToArray()) << "the queued balls are not checked";
}

TEST(QueueRelevancyTest, TwoColoursWithBothNoDoublesKeysGiveTheOtherColourToTheQueuedBalls) {
    // Whichever colour the next ball draws, the queued and second balls take the other.
    for (int seed = 0; seed < 8; ++seed) {
        VantrelModules::Random::SeededRandom random(seed);
        // None of these colours is on the list, so no ball can pass by keeping its own. If the
        // next ball draws Red, Red leaves the list and the queued ball gets Blue. Blue would then
        // be removed too, but it is the last colour left, so the second ball is Blue as well.
        const QueuePieces queue{Ball("Green"), Ball("Yellow"), Ball("Purple")};
        const QueuePieces result = CalculateRelevantPieces(queue, {"Red", "Blue"}, Rules(true, true, true), random);
        const MatchFlag first = result.NextPieceToShoot.MatchFlag();
        ASSERT_TRUE(first == MatchFlag("Red") || first == MatchFlag("Blue"));
        const MatchFlag other = first == MatchFlag("Red") ? MatchFlag("Blue") : MatchFlag("Red");
        EXPECT_EQ(result.QueuedPiece.MatchFlag(), other) << seed;
        EXPECT_EQ(result.SecondQueuedPiece.MatchFlag(), other) << seed;
        EXPECT_EQ(result.NextPieceToShoot.TypeName(), "NormalPiece") << "recolouring keeps the kind";
    }
}

TEST(QueueRelevancyTest, TheAdjustmentsFollowTheKeysAndNeverEmptyTheList) {
    struct Case {
        const char* name;
        RelevancyRules rules;
        ColourList afterNext;
        ColourList afterQueued;
    };
    // Colours A, B, C; the next ball is A, the queued ball B.
    const Case cases[] = {
        {"randomizer off", Rules(false, true, true), {"A", "B", "C"}, {"A", "B", "C"}},
        {"both keys", Rules(true, true, true), {"B", "C"}, {"C"}},
        {"doubles allowed, undouble at third", Rules(true, false, false), {"A", "B", "C"}, {"C"}},
        {"no doubles, undouble at third", Rules(true, true, false), {"A", "B", "C"}, {"C"}},
        {"doubles allowed, at second", Rules(true, false, true), {"A", "B", "C"}, {"A", "C"}},
    };
    for (const Case& c : cases) {
        ColourList colours{"A", "B", "C"};
        AdjustRelevantColorsAfterNextPiece(colours, Ball("A"), c.rules);
        EXPECT_EQ(colours, c.afterNext) << c.name;
        // Works on the list as the first call left it, as the queue calculation does: with both
        // keys, B and C become C.
        AdjustRelevantColorsAfterQueuedPiece(colours, Ball("A"), Ball("B"), c.rules);
        EXPECT_EQ(colours, c.afterQueued) << c.name;
    }
    // Removing A would leave nothing to draw from, so the rule gives way and a double is accepted.
    ColourList one{"A"};
    AdjustRelevantColorsAfterQueuedPiece(one, Ball("A"), Ball("A"), Rules(true, true, false));
    EXPECT_EQ(one, (ColourList{"A"})) << "the last colour stays";
}

TEST(QueueRelevancyTest, ASeedReplaysTheSameColours) {
    const QueuePieces queue{Ball("Green"), Ball("Yellow"), Ball("Purple")};
    // Two generators with the same seed are needed, because drawing from one moves it on and a
    // second run would see other numbers.
    VantrelModules::Random::SeededRandom first(42);
    VantrelModules::Random::SeededRandom second(42);
    const ColourList colours{"Red", "Blue", "Orange", "Pink"};
    EXPECT_EQ(CalculateRelevantPieces(queue, colours, Rules(false, false, false), first).ToArray(),
              CalculateRelevantPieces(queue, colours, Rules(false, false, false), second).ToArray());
}

}  // namespace

#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/RelevantQueuePiecesCalculator.h"
#include "tests/game/board/SessionFakes.h"

namespace {

// The fixture's board holds a red goal piece, a red and a blue ball.
class CalculatorTest : public ::testing::Test {
protected:
    // The settings are written before the session starts, so the calculator meets them from its
    // first call.
    void StartWith(bool randomizer, int threshold) {
        fixture.config->improvement.QueueRandomizerSettings.QueueRandomizerEnabled = randomizer;
        fixture.config->improvement.QueueRandomizerSettings.QueueRandomizerColorRelevancyThreshold = threshold;
        board::LevelSession& session = fixture.Start();
        // The fixture owns the session; the holder only shares a view of it.
        holder->SetCurrentLevelSession(std::shared_ptr<board::LevelSession>(std::shared_ptr<void>(), &session));
    }
    // The order of the members matters: the calculator is built from the holder, and on teardown
    // both go before the fixture that owns the session.
    board::testing::SessionFixture fixture;
    std::shared_ptr<CurrentLevelSession> holder = std::make_shared<CurrentLevelSession>();
    RelevantQueuePiecesCalculator calculator{holder};
};

TEST_F(CalculatorTest, WithTheRandomizerOffEveryBoardColourIsRelevant) {
    StartWith(false, 0);
    const ColourList onBoard = fixture.board->GetColorsAmongPieces(false);
    // Without this check, two empty lists would compare equal below and prove nothing.
    ASSERT_FALSE(onBoard.empty());
    EXPECT_FALSE(calculator.ShouldUseQueueRandomizer());
    EXPECT_EQ(calculator.GetRelevantColors(), onBoard);

    board::GameBallQueue& queue = fixture.Queue();
    // Purple is not on the board, so the ball has to be recoloured. Index 0 of the result is the
    // next ball, index 1 the queued one.
    queue.NextPieceToShoot = Ball("Purple");
    const auto pieces = calculator.GetRelevantPieces();
    EXPECT_NE(std::find(onBoard.begin(), onBoard.end(), pieces[0].MatchFlag()), onBoard.end()) << pieces[0].ToString();

    queue.NextPieceToShoot = Ball("Blue");
    queue.QueuedPiece = Ball("Purple");
    EXPECT_EQ(calculator.GetRelevantPieces()[1], Ball("Purple")) << "a relevant next ball leaves the queue";
}

TEST_F(CalculatorTest, NoColourReachingTheThresholdFallsBackToTheBoardColours) {
    // The threshold is out of reach for this small board, so the randomizer finds no colour. Its
    // empty list must not be passed on as the answer.
    StartWith(true, 1000);
    EXPECT_TRUE(calculator.ShouldUseQueueRandomizer());
    EXPECT_TRUE(calculator.GetRandomizerColors().empty());
    EXPECT_EQ(calculator.GetRelevantColors(), fixture.board->GetColorsAmongPieces(false));
}

TEST_F(CalculatorTest, TheRandomizerCountsEachBottomGroupOnceAndSkipsLonePieces) {
    // Row 1 (the bottom) holds a red pair and a lone blue ball; row 0 a green ball.
    struct Case {
        int threshold;
        ColourList randomizer;
    };
    // Threshold 1 shows the lone blue skipped, 3 the pair counted once.
    const Case cases[] = {{1, {"Red"}}, {2, {"Red"}}, {3, {}}};
    for (const Case& c : cases) {
        // Each case needs its own fixture, since the level and the settings have to be in place
        // before Start.
        board::testing::SessionFixture local;
        // Tiles 12 and 13 are neighbours and form the pair; 16 touches neither.
        local.level = board::testing::LevelWith(board::testing::SparseTiles(23, {{0, "G"}, {12, "R"}, {13, "R"}, {16, "B"}}));
        local.level->spawnInfos = board::testing::Spawns({{"NormalPiece:Red", 1.0}, {"NormalPiece:Blue", 1.0}});
        local.config->improvement.QueueRandomizerSettings.QueueRandomizerEnabled = true;
        local.config->improvement.QueueRandomizerSettings.QueueRandomizerBottomHeight = 1;
        local.config->improvement.QueueRandomizerSettings.QueueRandomizerColorRelevancyThreshold = c.threshold;
        board::LevelSession& session = local.Start();
        auto sessions = std::make_shared<CurrentLevelSession>();
        sessions->SetCurrentLevelSession(std::shared_ptr<board::LevelSession>(std::shared_ptr<void>(), &session));
        RelevantQueuePiecesCalculator local_calculator(sessions);
        EXPECT_EQ(local_calculator.GetRandomizerColors(), c.randomizer) << c.threshold;
        // At threshold 3 the randomizer list is empty, so the colours of the whole board are
        // expected, green included.
        const ColourList expected = c.randomizer.empty() ? local.board->GetColorsAmongPieces(false) : c.randomizer;
        EXPECT_EQ(local_calculator.GetRelevantColors(), expected) << c.threshold;
    }
}

TEST_F(CalculatorTest, ATutorialLevelDoesNotUseTheRandomizer) {
    // Set before StartWith starts the session. One default step is enough to mark the level as a
    // tutorial, and the randomizer is switched on below, so the tutorial alone can be what turns
    // it off.
    fixture.level->tutorialSteps = std::make_shared<VantrelModules::JSON::ArrayList>();
    fixture.level->tutorialSteps->push_back(VantrelModules::JSON::JsonValue());
    StartWith(true, 1);
    EXPECT_FALSE(calculator.ShouldUseQueueRandomizer());
}

}  // namespace
