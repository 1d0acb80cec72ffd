// The paintbrush: target choice, tie order of the colour sort, sweep times and the repaint on the board.
#include "tests/game/powers/BoosterFakes.h"

#include "game/board/session/GameBallQueue.h"
#include "game/board/setup/GameBoard.h"
#include "game/powers/boosters/PaintbrushBooster.h"

#include <map>

namespace powers::testing {
namespace {

using board::LevelSession;
using board::MatchFlag;
using Finder = ColorChangeHelicopterEffectTargetFinder;

// Both slides finish at once, so they add no time to the frames the tests count; moves counts the
// painter's positions and is how the tests measure the sweep.
class RecordingBrush : public IPaintbrushView {
public:
    void HideEffectPivot() override { ++pivotHidden; }
    void PainterStarted(const MatchFlag& c) override { started = c.ToString(); }
    Fibers::Coroutine SlideIn(engine::Vector2) override { co_return; }
    void PainterAt(engine::Vector2, float) override { ++moves; }
    // Reads the colour at the moment of the call, so a test expecting the new colour also proves
    // the piece was changed before the view was told.
    void Painted(board::Piece& p) override { painted.push_back(p.MatchFlag().ToString()); }
    Fibers::Coroutine SlideOut() override { co_return; }
    int pivotHidden = 0, moves = 0;
    std::string started;
    std::vector<std::string> painted;
};

class BrushGameView : public RecordingGameView, public IPaintbrushGameView {
public:
    IPaintbrushView* PaintbrushView() override { return &brush; }
    RecordingBrush brush;
};

class PaintbrushTest : public BoosterFixture {
public:
    // The first row holds the given pieces in order.
    LevelSession& StartWith(const std::vector<std::string>& row, const char* current) {
        // spawns and powerColors are read during this call, so a test has to set them first.
        std::map<int, std::string> at;
        for (std::size_t i = 0; i < row.size(); ++i) at[static_cast<int>(i)] = row[i];
        level = board::testing::LevelWith(board::testing::SparseTiles(23, at));
        level->spawnInfos = board::testing::Spawns(spawns);
        level->enabledPowerupColors = powerColors;
        LevelSession& s = Start();
        // Placed after Start so that the cannon's colour is the one the test names, whatever the
        // start put there.
        Queue().PutInMainSlotOfQueue(board::PieceId("NormalPiece", MatchFlag(current)));
        return s;
    }
    std::map<std::string, int> ColoursOnBoard() {
        // A colour with no pieces left has no entry, so expected maps leave out a fully repainted
        // colour instead of listing it as 0.
        std::map<std::string, int> out;
        for (board::Piece* p : board->GetAllPiecesOnBoard()) ++out[p->MatchFlag().ToString()];
        return out;
    }
    std::vector<std::pair<std::string, double>> spawns{{"NormalPiece:Red", 1.0}, {"NormalPiece:Blue", 1.0}, {"NormalPiece:Green", 1.0}};
    std::vector<std::string> powerColors;
    BrushGameView brushView;
};

std::vector<std::string> Repeat(const char* id, int n) { return std::vector<std::string>(static_cast<std::size_t>(n), id); }
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    // The order of the parts is kept, because ties between colours are decided by which one comes
    // first on the board.
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(PaintbrushTest, FinderPicksOldAndNewColoursByItsPreferences) {
    struct Case {
        const char* name;
        std::vector<std::string> row;
        const char* current;
        std::vector<std::string> powers;
        std::vector<std::pair<std::string, double>> spawnList;
        const char* oldColor;  // of the pieces to repaint
        std::size_t count;
        const char* newColor;
    };
    const auto rgb = spawns;
    // In the first case Blue and Green both have 2 pieces, so the one standing earlier in the row
    // is repainted to the cannon's Red. When every candidate is a power colour the largest group
    // wins, Green with 3. When the board holds only Red, Red itself is repainted and the new
    // colour is sought elsewhere.
    const Case cases[] = {
        {"fewest spawnable, Blue first", Join({Repeat("R", 5), Repeat("B", 2), Repeat("G", 2)}), "Red", {}, rgb, "Blue", 2, "Red"},
        {"fewest spawnable, Green first", Join({Repeat("R", 5), Repeat("G", 2), Repeat("B", 2)}), "Red", {}, rgb, "Green", 2, "Red"},
        {"all candidates are power colours: most", Join({Repeat("R", 5), Repeat("B", 2), Repeat("G", 3)}), "Red",
         {"Blue", "Green"}, rgb, "Green", 3, "Red"},
        {"only the cannon's colour: a power colour", Repeat("R", 3), "Red", {"Red", "Yellow"}, rgb, "Red", 3, "Yellow"},
        {"only the cannon's colour: the spawn list", Repeat("R", 3), "Red", {}, {{"NormalPiece:Red", 1.0}, {"NormalPiece:Red", 1.0}, {"NormalPiece:Blue", 1.0}},
         "Red", 3, "Red"},  // the duplicate stays in the list
        {"no other colour anywhere: nothing", Repeat("R", 3), "Red", {}, {{"NormalPiece:Red", 1.0}}, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        powerColors = c.powers;
        spawns = c.spawnList;
        LevelSession& s = StartWith(c.row, c.current);
        Finder finder(s, 10, MatchFlag(c.current));
        const Finder::Target t = finder.Find();
        ASSERT_EQ(t.piecesToRecolor.size(), c.count);
        for (board::Piece* p : t.piecesToRecolor) EXPECT_EQ(p->MatchFlag().ToString(), c.oldColor);
        EXPECT_EQ(t.newColor.ToString(), c.newColor);
        spawns = rgb;
    }
}

TEST_F(PaintbrushTest, NoRowsOrNoColouredPiecesSelectNothing) {
    LevelSession& s = StartWith(Join({Repeat("R", 2), Repeat("B", 1)}), "Red");
    EXPECT_TRUE(Finder(s, 0, MatchFlag::Red).Find().piecesToRecolor.empty());
    EXPECT_TRUE(Finder(s, -3, MatchFlag::Red).Find().piecesToRecolor.empty());
    // Shows that the same board does yield its single Blue piece once one row is allowed, so the
    // empty results above come from the row limit.
    EXPECT_EQ(Finder(s, 1, MatchFlag::Red).Find().piecesToRecolor.size(), 1u);
}

TEST_F(PaintbrushTest, EqualCountsKeepCandidateOrderExceptInTheThreeWaySort) {
    std::vector<std::unique_ptr<board::testing::KindPiece>> owned;
    auto make = [&](const char* color, int n) {
        std::vector<board::Piece*> out;
        for (int i = 0; i < n; ++i) {
            // owned holds the pieces by pointer, so its growth does not move them, and it outlives
            // the case loop, so the raw pointers in each group stay valid.
            owned.push_back(std::make_unique<board::testing::KindPiece>());
            owned.back()->color = MatchFlag(color);
            out.push_back(owned.back().get());
        }
        return out;
    };
    struct Case {
        std::vector<std::pair<const char*, int>> groups;
        const char* least;
        const char* most;
    };
    // Sorting runs from fewest to most: least is the front, most the back. With A2, B2, C1 only
    // the 1-3 swap happens, giving C, B, A, so the most is A. Four groups keep ties in order, C,
    // D, A, B, so the most is B.
    const Case cases[] = {
        // Three: swaps 1-2, 1-3, 2-3 leave A last although it came first.
        {{{"A", 2}, {"B", 2}, {"C", 1}}, "C", "A"},
        {{{"A", 1}, {"B", 1}, {"C", 1}}, "A", "C"},
        {{{"A", 2}, {"B", 2}}, "A", "B"},
        {{{"A", 2}, {"B", 2}, {"C", 1}, {"D", 1}}, "C", "B"},
    };
    for (const Case& c : cases) {
        std::vector<board::Piece*> pieces;
        std::vector<MatchFlag> colors;
        for (const auto& [color, n] : c.groups) {
            const auto more = make(color, n);
            pieces.insert(pieces.end(), more.begin(), more.end());
            colors.emplace_back(color);
        }
        const Finder::GroupedPieces grouped(pieces);
        SCOPED_TRACE(c.groups.size());
        EXPECT_EQ(grouped.GetAllColors(), colors);
        EXPECT_EQ(grouped.GetColorWithTheLeastPieces(colors).ToString(), c.least);
        EXPECT_EQ(grouped.GetColorWithTheMostPieces(colors).ToString(), c.most);
    }
}

TEST(PaintbrushSweep, LastsByTheNumberOfPoints) {
    // Each point adds 0.2 seconds, held between 2.5 and 5: 13 points give 2.6, 5 would give 1.0
    // and are raised to 2.5, 30 would give 6 and are cut to 5. A single point has its own 0.75.
    const std::pair<int, float> cases[] = {{1, 0.75f}, {2, 2.5f}, {5, 2.5f}, {13, 2.6f}, {20, 4.0f}, {30, 5.0f}};
    for (const auto& [points, seconds] : cases) EXPECT_FLOAT_EQ(ColorChangeHelicopterEffect::SweepDuration(points), seconds) << points;
}

TEST_F(PaintbrushTest, BoosterRepaintsTheTargetOnTheBoardAndRefreshesTheQueue) {
    LevelSession& s = StartWith(Join({Repeat("R", 5), Repeat("B", 2), Repeat("G", 2)}), "Red");
    // Taken after the setup, which may already have caused calls, so that only the booster's own
    // refresh counts.
    const int relevantCalls = relevant->calls;
    const int balls = Queue().BallsLeft();
    Begin(BoosterLogic::ResolveBooster("BoosterPaintbrush", s, &brushView, env));
    const int frames = RunToEnd();
    EXPECT_EQ(ColoursOnBoard(), (std::map<std::string, int>{{"Red", 7}, {"Green", 2}}));
    EXPECT_EQ(brushView.brush.painted, (std::vector<std::string>{"Red", "Red"}));
    EXPECT_EQ(brushView.brush.pivotHidden, 1);
    EXPECT_EQ(brushView.brush.started, "Red");
    EXPECT_GT(relevant->calls, relevantCalls);
    EXPECT_EQ(Queue().BallsLeft(), balls) << "painting costs no move";
    EXPECT_NEAR((brushView.brush.moves - 1) * fibers.deltaTime, 2.5f, 0.11f) << "the sweep's frames, the first at its start";
    // Two targets sweep for 2.5 seconds; with 0.6 around it the whole run is about 3.1.
    EXPECT_NEAR(frames * fibers.deltaTime, 0.6f + 2.5f, 0.5f);
}

TEST_F(PaintbrushTest, OneTargetIsPaintedDuringItsShortSweepOnly) {
    LevelSession& s = StartWith(Join({Repeat("R", 3), Repeat("B", 1)}), "Red");
    Begin(BoosterLogic::ResolveBooster("BoosterPaintbrush", s, &brushView, env));
    const int frames = RunToEnd();
    EXPECT_EQ(brushView.brush.painted.size(), 1u);
    EXPECT_EQ(ColoursOnBoard(), (std::map<std::string, int>{{"Red", 4}}));
    EXPECT_NEAR((brushView.brush.moves - 1) * fibers.deltaTime, 0.75f, 0.11f) << "the sweep's frames, the first at its start";
    // One target uses the 0.75 sweep, so the run is about 1.35 seconds instead of 3.1.
    EXPECT_NEAR(frames * fibers.deltaTime, 0.6f + 0.75f, 0.5f);
}

}  // namespace
}  // namespace powers::testing
