// The level check of endless levels, and the shipped endless level: it loads, checks and grows.
#include "tests/game/powers/EndlessFakes.h"

#include "tests/support/headless/HeadlessLevel.h"
#include "game/board/pieces/PieceClasses.h"
#include "game/board/pieces/PieceDatabaseJson.h"
#include "game/board/setup/LevelCheck.h"
#include "game/presentation/pieces/PieceSprite.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace board {
namespace {

using powers::EndlessChallengeGameBoard;

using testing::Block;

TEST(EndlessLevelCheck, RefusesTooFewBlocksAndPartialRowPairs) {
    testing::KindTemplates templates = testing::KindTemplates::Standard();
    auto db = templates.MakeDatabase();
    auto level = testing::ColouredEndlessLevel();
    // With this entry the level passes with no problems at all, so whatever is reported later
    // comes from the three changes below.
    level->spawnInfos = {{"NormalPiece:Red", 1, 0}};
    EXPECT_EQ(LevelCheck::Check(*level, *db), std::vector<std::string>{});

    level->endlessLevelBlocksEasy.pop_back();
    level->endlessLevelBlocksHard.clear();
    // 40 tiles are one row pair of 23 and 17 left over; 46 would make two whole pairs. The
    // problems are expected in the order easy, medium, hard, not in the order in which the test
    // breaks the lists.
    level->endlessLevelBlocksMedium[0].tiles.resize(40);
    EXPECT_EQ(LevelCheck::Check(*level, *db),
              (std::vector<std::string>{
                  "endlessLevelBlocksEasy: needs at least 2 block(s), has 1",
                  "endlessLevelBlocksMedium[0].tiles: 40 tiles is not a whole number of row pairs (23 tiles each)",
                  "endlessLevelBlocksHard: needs at least 1 block(s), has 0",
              }));
}

// Returns the whole file as text. A file that cannot be opened gives an empty string, not an
// error.
std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ShippedEndlessLevel, LoadsChecksAndGrowsByFourBlocks) {
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    // The piece classes and picture components are registered before the database text is turned
    // into templates.
    RegisterPieceClasses(engine.registry());
    piecepresentation::RegisterPiecePictureComponents(engine.registry());
    std::shared_ptr<PieceDatabase> db =
        PieceDatabaseFromJsonText(ReadText(std::string(BUBBLES_DATA_DIR) + "/PieceDatabase.json"), ResolvePieceTemplate).database;
    ASSERT_NE(db, nullptr);
    const CheckedLevel checked = LoadCheckedLevel(std::string(BUBBLES_DATA_DIR) + "/EndlessLevels/endless-01.json", *db);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list after a successful load. The setup checks below depend on the same rule.
    ASSERT_TRUE(checked.asset) << checked.problems.front();
    const auto* level = dynamic_cast<const levels::EndlessLevel*>(checked.asset.get());
    ASSERT_NE(level, nullptr);

    const auto makers = testing::MirroringMakers(*db);
    LevelContext context;
    // Declared ahead of the session and the board, so the scope is left after both have been
    // destroyed.
    LevelContext::Scope scope(context);
    testing::FakeSession session;
    session.asset = checked.asset;
    session.spawnColors = {MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green, MatchFlag::Yellow};
    EndlessChallengeGameBoard board(session, {});
    // The pool and database are handed over before BuildLevel, which needs them to make the
    // pieces.
    board.InitializePool(std::make_shared<testing::KindPool>(makers), db);
    board.BuildLevel();
    EXPECT_TRUE(board.setupProblems.empty()) << board.setupProblems.front();
    EXPECT_EQ(board.TotalRows(), 16);
    // Asks for new blocks directly, without a turn. Four blocks take the board from 16 rows to 32,
    // so they average four rows each.
    board.SpawnEndlessBlocks();
    EXPECT_EQ(board.TotalRows(), 32);
    EXPECT_TRUE(board.setupProblems.empty()) << board.setupProblems.front();
}

// The session drives the board after each turn: the first turn leaves too few rows above the
// bottom, so four new blocks arrive on top and the result reports the rows cleared.
TEST(ShippedEndlessLevel, GrowsAfterATurnOfHeadlessPlay) {
    engine::Engine engine;
    PrepareHeadlessEngine(engine, BUBBLES_DATA_DIR);
    piecepresentation::RegisterPiecePictureComponents(engine.registry());
    std::vector<std::string> problems;
    std::shared_ptr<const PieceDatabase> db = LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
    ASSERT_NE(db, nullptr);
    CheckedLevel checked = LoadCheckedLevel(std::string(BUBBLES_DATA_DIR) + "/EndlessLevels/endless-01.json", *db);
    ASSERT_TRUE(checked.asset);
    HeadlessLevel level(checked.asset, db, 3, BUBBLES_DATA_DIR);
    // The headless level has to pick the endless board from the kind of asset; an ordinary board
    // would not grow.
    ASSERT_NE(dynamic_cast<EndlessChallengeGameBoard*>(&level.Board()), nullptr);
    EXPECT_EQ(level.Board().TotalRows(), 16);
    TurnReport report;
    // Fatal on failure, because the row counts below mean nothing unless a turn was played.
    ASSERT_TRUE(level.Fire(90.0f, report));
    EXPECT_EQ(level.Board().TotalRows(), 32);
    // Compares two readings of the same count, so the check does not depend on how many rows this
    // shot happens to clear.
    EXPECT_EQ(level.Result().rowsCleared, level.Board().GetNumberOfRowsClearedByPlayer());
}

}  // namespace
}  // namespace board
