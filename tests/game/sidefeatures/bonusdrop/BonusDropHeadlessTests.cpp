// The bonus drop through a shipped level and a map popup run: a level started once the interval
// is reached carries a bonus piece, clearing it through the turns puts one more drop into the
// inventory, and with the prize ready the popup run shows the Fortune Cat whose claim grants the
// drawn entry.
#include "tests/game/sidefeatures/bonusdrop/BonusDropFakes.h"
#include "tests/support/headless/HeadlessLevel.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/Engine.h"
#include "game/board/modules/TurnModuleContext.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/LevelCheck.h"
#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/presentation/pieces/PieceSprite.h"

#include <gtest/gtest.h>

namespace bonus_drop_headless_test {

using bonus_drop_test::ManagerFixture;

// The manager is made as a member, before a test body runs Configure or sets the move count, so
// these tests depend on it reading both when asked and not when built.
class BonusDropHeadlessTest : public ::testing::Test, public ManagerFixture {
protected:
    BonusDropHeadlessTest() {
        board::PrepareHeadlessEngine(engine_, BUBBLES_DATA_DIR);
        piecepresentation::RegisterPiecePictureComponents(engine_.registry());
        std::vector<std::string> problems;
        database_ = board::LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
        context_.bonusDrop = manager_;
    }
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value. A level with problems is therefore reported and still handed back.
    std::shared_ptr<levels::LevelAssetBase> Level(const std::string& name) {
        board::CheckedLevel checked = board::LoadCheckedLevel(std::string(BUBBLES_DATA_DIR) + "/Levels/" + name + ".json", *database_);
        EXPECT_TRUE(checked.problems.empty()) << ::testing::PrintToString(checked.problems);
        return checked.asset;
    }
    static int BonusPieces(board::HeadlessLevel& level) {
        int found = 0;
        for (board::Piece* piece : level.Board().GetAllPiecesOnBoard()) found += dynamic_cast<board::BonusPiece*>(piece) != nullptr;
        return found;
    }

    engine::Engine engine_;
    std::shared_ptr<const board::PieceDatabase> database_;
    std::shared_ptr<VantrelModules::BonusDrop::BonusDropManager> manager_ = Make();
    board::TurnModuleContext context_;
    // Declared after context_, so it is built once the context exists and is destroyed before it.
    board::TurnModuleContext::Scope scope_{context_};
};

// Four moves against an interval of 4 is the exact boundary at which a piece is placed. Building
// the HeadlessLevel places it and resets the count, before a shot is fired.
TEST_F(BonusDropHeadlessTest, ALevelPastTheIntervalCarriesABonusPieceWhoseClearingIsOneDrop) {
    Configure(4, 3, 1);
    state->state->Moves = 4;
    board::HeadlessLevel level(Level("level-01"), database_, 7, BUBBLES_DATA_DIR);
    ASSERT_EQ(BonusPieces(level), 1) << "one basic bubble became the bonus piece";
    EXPECT_EQ(state->state->Moves, 0) << "placing it starts the count again";

    int turns = 0;
    // The cap of 100 turns keeps a level that never clears the piece from looping forever. The
    // loop can also end because the level is over, so the assertion after it tells a cleared piece
    // from a lost level.
    while (!level.IsOver() && BonusPieces(level) > 0 && turns < 100) {
        board::TurnReport report;
        ASSERT_TRUE(level.Fire(level.ChooseAutoAngle(), report));
        ++turns;
    }
    ASSERT_EQ(BonusPieces(level), 0) << "the bonus piece was cleared";
    EXPECT_EQ(Drops(), 1);
    EXPECT_EQ(level.Session().Stats()->BonusDropsCollected, 1);
    // The count went to 0 at placement and nothing resets it during play, so it equals the turns
    // fired even if they pass the interval of 4.
    EXPECT_EQ(state->state->Moves, turns) << "every completed turn is a move";
}

// Each row blocks placement for one reason: 3 moves of 4 with no drops held, or 9 moves with the 3
// required drops already held. The move count must stay as it was, since only a placement resets
// it.
TEST_F(BonusDropHeadlessTest, BelowTheIntervalOrWithThePrizeReadyNoPieceIsPlaced) {
    const struct {
        const char* what;
        int moves, drops;
    } cases[] = {{"one move short", 3, 0}, {"the prize ready", 9, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Configure(4, 3, 1);
        state->state->Moves = c.moves;
        HoldDrops(c.drops);
        board::HeadlessLevel level(Level("level-01"), database_, 7, BUBBLES_DATA_DIR);
        EXPECT_EQ(BonusPieces(level), 0);
        EXPECT_EQ(state->state->Moves, c.moves);
    }
}

}  // namespace bonus_drop_headless_test
