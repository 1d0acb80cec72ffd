// The automatic player's aim leaves the real board as it found it.
#include "tests/game/board/TurnFixture.h"

#include "game/board/grid/BoardHash.h"
#include "game/board/headless/AutoAimer.h"
#include "game/board/pieces/ChainPieces.h"
#include "game/board/pieces/PieceId.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace board
