// The turn modules inside real turns: the turn logic's own modules change the board at each turn's end.
#include "tests/game/board/TurnFixture.h"

#include "game/board/modules/TurnModules.h"

namespace board::turntest {
namespace {

class TurnModulesPlayTest : public TurnFixture {};

TEST_F(TurnModulesPlayTest, AMorphPieceTakesTheNextSpawnColourAtTheEndOfEachTurn) {
    // The level spawns Green only, so the cycle is Green alone.
    Start({{{0, 0}, "MorphPiece:Red"}, {{1, 0}, "NormalPiece:Blue"}}, {"NormalPiece:Yellow", "NormalPiece:Purple"});
    int turns = 0;
    const engine::Subscription onTurnCompleted = turn_->TurnCompleted().Subscribe([&] {
        ++turns;
        EXPECT_EQ(At(0, 0).Piece()->TypeId().ToString(), "MorphPiece:Green") << "changed before the turn's own event";
    });
    EXPECT_EQ(At(0, 0).Piece()->TypeId().ToString(), "MorphPiece:Red");
    FireUp(9, 0);
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(turns, 1);
    FireUp(7, 0);
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(At(0, 0).Piece()->TypeId().ToString(), "MorphPiece:Green");
}

}  // namespace
}  // namespace board::turntest
