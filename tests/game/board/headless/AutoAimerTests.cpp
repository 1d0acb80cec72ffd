// The automatic player's aim leaves the real board as it found it.
#include "tests/game/board/TurnFixture.h"

#include "game/board/grid/BoardHash.h"
#include "game/board/headless/AutoAimer.h"
#include "game/board/pieces/ChainPieces.h"
#include "game/board/pieces/PieceId.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace board {
namespace {

class AutoAimerTest : public turntest::TurnFixture {};

// The aimer runs the real pieces' hit code for every angle it tries; only what a simulation
// touched may be cleaned up after it, or state from earlier real turns is lost.
TEST_F(AutoAimerTest, PiecesTheSimulationsDidNotTouchKeepTheirState) {
    turntest::Placement at{{{0, 0}, "GoalPiece:Red"}, {{5, 0}, "NormalPiece:Red"}, {{6, 0}, "NormalPiece:Red"}};
    // Greens wall off the top right corner, so no red shot can reach it.
    for (int x = 8; x < 12; ++x)
        for (int y = 0; y < 3; ++y) at[{x, y}] = "NormalPiece:Green";
    at[{11, 0}] = "NormalPiece:Blue";
    Start(at, {"NormalPiece:Red"});
    // A lock that fired in an earlier real turn, where no simulated shot reaches.
    auto* lock = dynamic_cast<LockPiece*>(board_->SpawnPieceAt(Index(11, 0), PieceId::FromString("LockPiece")));
    ASSERT_NE(lock, nullptr);
    lock->hasTriggered = true;
    const std::uint64_t before = BoardHash(*board_);

    AutoAimer aimer(*session_, *board_, *turn_);
    aimer.ChooseAngle({Centre(6, 0).x, -2000.0f});

    EXPECT_TRUE(lock->hasTriggered);
    EXPECT_EQ(BoardHash(*board_), before);
    EXPECT_EQ(session_->MovesUsed, 0);
}

// Two reds at the top left hold two blues; three reds at the top right hold nothing. A red shot
// under the left pair pops three and drops the blues, unless greens hold the blues up too; under
// the right ones it pops four. The aimer must see which groups a removal cuts off.
TEST_F(AutoAimerTest, AShotIsWorthTheGroupsItsRemovalsCutOff) {
    using Tiles = std::vector<std::pair<int, int>>;
    const struct {
        const char* name;
        Tiles holders;  // greens that also hold the blues
        Tiles cleared;  // gone after the chosen shot
        Tiles kept;
    } cases[] = {
        {"the blues hang on the left reds only", {}, {{1, 0}, {2, 0}, {0, 1}, {2, 1}}, {{7, 0}, {8, 0}, {9, 0}}},
        {"greens hold the blues as well", {{0, 0}, {3, 0}}, {{7, 0}, {8, 0}, {9, 0}}, {{1, 0}, {2, 0}, {0, 1}, {2, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        turntest::Placement at{{{5, 0}, "GoalPiece:Blue"}, {{1, 0}, "NormalPiece:Red"}, {{2, 0}, "NormalPiece:Red"},
                               {{0, 1}, "NormalPiece:Blue"}, {{2, 1}, "NormalPiece:Blue"}, {{7, 0}, "NormalPiece:Red"},
                               {{8, 0}, "NormalPiece:Red"}, {{9, 0}, "NormalPiece:Red"}};
        for (const auto& [x, y] : c.holders) at[{x, y}] = "NormalPiece:Green";
        Start(at, {"NormalPiece:Red"});
        const engine::Vector2 muzzle{Centre(6, 0).x, -2000.0f};
        AutoAimer aimer(*session_, *board_, *turn_);
        const float radians = aimer.ChooseAngle(muzzle) * 0.017453292f;
        Fire(muzzle, {std::cos(radians), std::sin(radians)});
        ASSERT_TRUE(FinishTurn());
        for (const auto& [x, y] : c.cleared) EXPECT_EQ(At(x, y).Piece(), nullptr) << x << "," << y;
        for (const auto& [x, y] : c.kept) EXPECT_NE(At(x, y).Piece(), nullptr) << x << "," << y;
        // As the fixture ends a level: the board goes before its session.
        session_->Destroy();
        board_.reset();
        session_.reset();
    }
}

}  // namespace
}  // namespace board
