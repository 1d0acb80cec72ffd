// Level checks against the piece database, and the shipped levels: each loads, checks and sets up.
#include "tests/game/board/SetupFakes.h"

#include "engine/scene/Engine.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/pieces/PieceClasses.h"
#include "game/board/pieces/PieceDatabaseJson.h"
#include "game/board/setup/LevelCheck.h"
#include "game/levels/assets/LevelAssetJson.h"
#include "game/presentation/pieces/PieceSprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace board {
namespace {

using testing::KindTemplates;
using testing::LevelWith;
using testing::SparseTiles;

// The fixture holds a level that passes the check and a set of piece templates to check it
// against. A test breaks the level in a few places, runs the check and compares the complete list
// of problems, so wording, order and count all matter.
class LevelCheckTest : public ::testing::Test {
protected:
    // The goal on tile 1 is needed because a level without a GoalPiece is itself a problem. Two
    // spawn entries make the colour groups ?0 and ?1 valid, so the ?1 on tile 2 sits exactly at
    // the limit.
    LevelCheckTest() {
        auto level = LevelWith(SparseTiles(23, {{0, "R"}, {1, "GoalPiece:Blue"}, {2, "NormalPiece:?1"}}));
        level->spawnInfos = {{"NormalPiece:Red", 1, 0}, {"NormalPiece:Blue", 1, 0}};
        level_ = level;
        templates_.Add("GoalPiece", MatchFlag::Blue);
    }
    // Builds a new database on each call, so templates added to templates_ beforehand count, but
    // changes made to a database from an earlier call do not. A test that edits the database has
    // to call LevelCheck::Check itself.
    std::vector<std::string> Check() { return LevelCheck::Check(*level_, *templates_.MakeDatabase()); }

    KindTemplates templates_ = KindTemplates::Standard();
    std::shared_ptr<levels::LevelAsset> level_;
};

// The baseline for the other tests: with an empty list here, whatever they find comes from their
// own edits.
TEST_F(LevelCheckTest, AGoodLevelHasNoProblems) { EXPECT_TRUE(Check().empty()); }

// Eight faults go through one call, which shows that checking carries on after the first. The list
// follows the level's parts and tile indexes, not the order of the edits below: spawn entries,
// tiles, first pieces, then power colours.
TEST_F(LevelCheckTest, NamesEachPieceThatCannotBePlaced) {
    level_->tiles[3].piece.id = "FishPiece:Red";
    // The kind exists here and the colour does not, which gives a different message from the
    // unknown kind on tile 3.
    level_->tiles[4].piece.id = "NormalPiece:Orange";
    level_->tiles[5].piece.id = "NormalPiece:?2";                 // two spawn colours: groups 0 and 1 only
    level_->tiles[0].attachments = {{"LockPiece", 0, 0}, {"LockPiece", 0, 0}};  // layer 1 twice
    level_->tiles[1].attachments = {{"RockPiece", 0, 0}};         // layer 0 is the goal's
    // This third entry is reported and also does not count as a spawn colour: the ?2 message still
    // says the level has 2.
    level_->spawnInfos.push_back({"NormalPiece:?", 1, 0});
    // Green is missing from the spawn entries and still passes, so a first piece needs a known id
    // but not a spawnable colour.
    level_->firstPieces = std::vector<std::string>{"NormalPiece:Green", "RockPiece:Red"};
    level_->enabledPowerupColors = std::vector<std::string>{"Red", "Purple"};
    EXPECT_EQ(Check(), (std::vector<std::string>{
                           "spawnInfos[2]: \"NormalPiece:?\" needs a real colour here",
                           "tiles[0].attachments[1]: \"LockPiece\" needs layer 1, which another piece of the tile takes",
                           "tiles[1].attachments[0]: \"RockPiece\" needs layer 0, which another piece of the tile takes",
                           "tiles[3].piece: unknown piece kind \"FishPiece\" in \"FishPiece:Red\"",
                           "tiles[4].piece: unknown piece id \"NormalPiece:Orange\" (the kind has no colour \"Orange\")",
                           "tiles[5].piece: colour group ?2 needs 3 spawn colours, the level has 2",
                           "firstPieces[1]: unknown piece id \"RockPiece:Red\" (the kind has no colour \"Red\")",
                           "enabledPowerupColors[1]: \"Purple\" is not a power colour",
                       }));
}

TEST_F(LevelCheckTest, MissingTemplatesAndMissingGoals) {
    auto db = templates_.MakeDatabase();
    // A kind listed in the database whose template was never loaded.
    db->pieceTypeInfos.push_back(PieceTypeInfo{"SquidPiece", false, {PieceInfo{PieceId("SquidPiece", MatchFlag::NotMatchable), "Pieces/SquidPiece", nullptr}}});
    // An id without a colour matches the NotMatchable entry added above. The kind is therefore
    // known, and the complaint is about its null template.
    level_->tiles[7].piece.id = "SquidPiece";
    // Emptying tile 1 removes the level's single goal. That problem concerns the level as a whole,
    // so it carries no tile index and comes after the tile's own.
    level_->tiles[1].piece.id = "";
    EXPECT_EQ(LevelCheck::Check(*level_, *db),
              (std::vector<std::string>{"tiles[7].piece: \"SquidPiece\" cannot be spawned: its template \"Pieces/SquidPiece\" is missing",
                                        "tiles: no GoalPiece: the level would be won before the first shot"}));
}

// A boss level is checked through its stages, each of which needs a BossCheckpointPiece. The
// GoalPiece rule of ordinary levels raises nothing here, although no stage has a goal.
TEST_F(LevelCheckTest, BossStagesAreCheckedAndItsOwnTilesAreNot) {
    levels::BossLevel boss;
    boss.spawnInfos = level_->spawnInfos;
    // FishPiece is an unknown kind and would be reported if these tiles were checked.
    boss.tiles = SparseTiles(12, {{0, "FishPiece"}});
    boss.bossLevelStages = {{SparseTiles(12, {{0, "R"}}), levels::BossPathType::CIRCLE},
                            {SparseTiles(12, {{4, "NormalPiece:Teal"}}), levels::BossPathType::CIRCLE}};
    // Tile problems come before the missing checkpoints, even when the tile belongs to stage 1 and
    // the checkpoint to stage 0.
    EXPECT_EQ(LevelCheck::Check(boss, *templates_.MakeDatabase()),
              (std::vector<std::string>{"bossLevelStages[1].tiles[4].piece: unknown piece id \"NormalPiece:Teal\" (the kind has no colour \"Teal\")",
                                        "bossLevelStages[0].tiles: the stage has no BossCheckpointPiece",
                                        "bossLevelStages[1].tiles: the stage has no BossCheckpointPiece"}));
}

TEST_F(LevelCheckTest, MovesStayAtMost999AndTheGridsLastRowStaysFree) {
    struct Case {
        int moves;
        // Held to the same limit as moves but reported under its own path. Zero raises no problem.
        int hardMoves;
        // A piece in row 173, the grid's last, at this column; -1 for none.
        int lastRowColumn;
        std::vector<std::string> problems;
    };
    const std::string tooMany = " is more than the 999 moves a level may give";
    // 999 passes and 1000 fails, which pins the limit from both sides. 2147483647, the largest
    // 32-bit int, must appear unchanged in the message.
    const Case cases[] = {
        {999, 999, -1, {}},
        {1000, 0, -1, {"moves: 1000" + tooMany}},
        {2147483647, 5000, -1, {"moves: 2147483647" + tooMany, "hardLevelParameters.moves: 5000" + tooMany}},
        {20, 0, 3, {"tiles: row 173 is the grid's last and must stay empty: a shot that reaches a piece there (column 3) has no tile to land on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        level_->moves = c.moves;
        level_->hardLevelParameters.moves = c.hardMoves;
        // The cases share one level, so a tall grid left by an earlier case has to be cut back to
        // the fixture's 23 tiles. The goal on tile 1 survives the cut.
        level_->tiles.resize(23);
        if (c.lastRowColumn >= 0) {
            // 173 rows above it: 86 pairs of 23 tiles and one row of 12.
            level_->tiles.resize(2001);
            // Rows count from 0, so 173 rows lie above row 173 and take 86 * 23 + 12 = 1990 tiles.
            // Column 3 is then tile 1993, and the 2001 tiles end with the last of that row's 11.
            level_->tiles[86 * 23 + 12 + c.lastRowColumn].piece.id = "NormalPiece:Red";
        }
        EXPECT_EQ(Check(), c.problems);
    }
}

// A file that cannot be opened gives an empty string and no error, so callers have to test what
// they make of the text.
std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ShippedLevels : public ::testing::Test {
protected:
    // The data path, piece classes and picture components are set up before the database is read,
    // because reading it resolves piece templates.
    ShippedLevels() {
        engine_.application().dataPath = BUBBLES_DATA_DIR;
        RegisterPieceClasses(engine_.registry());
        piecepresentation::RegisterPiecePictureComponents(engine_.registry());
        // A failed load is left as a null db_ for the tests to assert on, since a gtest ASSERT
        // cannot be used in a constructor.
        db_ = PieceDatabaseFromJsonText(ReadText(std::string(BUBBLES_DATA_DIR) + "/PieceDatabase.json"), ResolvePieceTemplate).database;
    }
    engine::Engine engine_;
    std::shared_ptr<PieceDatabase> db_;
};

TEST_F(ShippedLevels, TheDocumentedExampleIsAGoodLevel) {
    const std::string doc = ReadText(std::string(BUBBLES_DATA_DIR) + "/../docs/level-format.md");
    // The opening fence is 8 characters with its line end, hence the 8 in the offsets below.
    // Searching for the closing fence from start + 8 keeps it from finding the opening one again.
    const std::size_t start = doc.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = doc.find("```", start + 8);
    const levels::LevelAssetLoad load = levels::LevelAssetFromJsonText(doc.substr(start + 8, end - start - 8), "example");
    ASSERT_TRUE(load) << load.error;
    ASSERT_NE(db_, nullptr);
    // Comparing with an empty list, instead of testing empty(), makes a failure print the
    // problems.
    EXPECT_EQ(LevelCheck::Check(*load.asset, *db_), std::vector<std::string>{});
}

TEST_F(ShippedLevels, EveryLevelLoadsChecksAndSetsUp) {
    std::shared_ptr<PieceDatabase> db = db_;
    ASSERT_NE(db, nullptr);

    const auto makers = testing::MirroringMakers(*db);

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BUBBLES_DATA_DIR) + "/Levels"))
        files.push_back(entry.path().string());
    // Directory order is unspecified, while the growth check below compares neighbours. File names
    // must therefore sort from easy to hard.
    std::sort(files.begin(), files.end());
    // Without a minimum, an empty folder would pass because the loop would never run.
    ASSERT_GE(files.size(), 10u);
    std::size_t previousTiles = 0;
    for (const std::string& path : files) {
        const CheckedLevel checked = LoadCheckedLevel(path, *db);
        ASSERT_TRUE(checked.asset) << (checked.problems.empty() ? path : checked.problems.front());
        // Boss levels place stages, not their own tiles; the boss tests play the shipped one.
        if (dynamic_cast<const levels::BossLevel*>(checked.asset.get())) continue;
        // A reward level (a hunt's chest) is a dot with no board.
        const auto* played = dynamic_cast<const levels::LevelAsset*>(checked.asset.get());
        if (!played) continue;
        const auto& level = *played;
        // Equal sizes are allowed. Boss and reward levels have already been skipped, so they
        // neither face this check nor move the mark.
        EXPECT_GE(level.tiles.size(), previousTiles) << path << ": levels grow from easy to hard";
        previousTiles = level.tiles.size();

        LevelContext context;
        // Declared before the session and the board, so the scope is still in place when those two
        // are destroyed at the end of the pass.
        LevelContext::Scope scope(context);
        testing::FakeSession session;
        session.asset = checked.asset;
        // Drops whatever the fake starts with, so the colours come from the level's spawn entries
        // alone and in their order.
        session.spawnColors.clear();
        for (const levels::SpawnInfo& s : level.spawnInfos) session.spawnColors.push_back(PieceId::FromString(s.id).MatchFlag());
        if (level.enabledPowerupColors)
            for (const std::string& c : *level.enabledPowerupColors) session.powerColors.push_back(c);
        GameBoard board(session);
        // The pool and database have to be in place before BuildLevel, which fills the board with
        // pieces.
        board.InitializePool(std::make_shared<testing::KindPool>(makers), db);
        board.BuildLevel();
        // gtest evaluates the streamed message on failure only, so front() is not called on an
        // empty list.
        EXPECT_TRUE(board.setupProblems.empty()) << path << ": " << board.setupProblems.front();
        EXPECT_EQ(board.trimmedTopRow, 0) << path;
        int goals = 0;
        for (const Piece* p : board.GetAllPiecesOnBoard()) goals += p->TypeName() == "GoalPiece";
        EXPECT_GE(goals, 3) << path;
    }
}

}  // namespace
}  // namespace board
