// Headless play over the shipped data: shot scripts, the template pool, the aimer, the board print and repeatability.
#include "tests/support/headless/HeadlessLevel.h"
#include "game/board/headless/ShotScript.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/pieces/TemplatePiecePool.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/LevelCheck.h"
#include "game/board/turn/ResolveState.h"
#include "game/board/turn/TurnLogic.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/levels/LevelProxy.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/RegisterGameLevelsTypes.h"
#include "game/levels/assets/LevelAssetJson.h"
#include "game/powers/endless/EndlessChallengeLevelDatabase.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/presentation/pieces/PieceSprite.h"

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace board {
namespace {

// Plays levels from the data folder and checks what the play reports. The fixture holds one engine
// and one piece database; a test builds a HeadlessLevel on them, fires angles, reads a TurnReport
// for each shot and takes the PlayResult at the end. The same level, seed and aims must give the
// same play, which is why several tests compare whole printed plays or use fixed lists of angles.
// The script tests need no engine, and the pool tests use the fixture only for its engine and
// piece templates. Tests that build the level database system reset its data as their last step.
TEST(ShotScriptTest, ReadsAimsAndSwapsAndNamesBadLines) {
    const ShotScriptParse parse = ShotScript::Parse("90\n  # a comment\n\nSWAP\n75.5   # trailing\n-3\nswap now\nfly\n1e\n");
    ASSERT_EQ(parse.commands.size(), 3u);
    EXPECT_EQ(parse.commands[0].kind, "aim");
    EXPECT_FLOAT_EQ(parse.commands[0].angle, 90.0f);
    EXPECT_EQ(parse.commands[1].kind, "swap");
    EXPECT_EQ(parse.commands[1].line, 4);
    EXPECT_FLOAT_EQ(parse.commands[2].angle, 75.5f);
    const std::vector<std::string> errors = {"line 6: angle -3 is outside 11.6 to 168.4 degrees",
                                             "line 7: takes no words after the keyword", "line 8: unknown command \"fly\"",
                                             "line 9: \"1e\" is not an angle"};
    EXPECT_EQ(parse.errors, errors);
    // A file that cannot be read is reported as an error in the result, not thrown.
    EXPECT_EQ(ShotScript::Load("/nonexistent/shots.txt").errors.size(), 1u);
}

TEST(ShotScriptTest, QuotesBadTextEscapedAndCut) {
    // Quotes and backslashes get a backslash, and bytes outside printable ASCII are written as \x
    // and two digits, so a message cannot send control codes to a terminal. This works byte by
    // byte: a two-byte UTF-8 letter gives two escapes. Text of 45 characters is cut to 40 and
    // marked with dots. The explicit length 6 is needed because the text holds a zero byte, at
    // which a plain C string would end.
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"fly", "\"fly\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {std::string("\x1b[2J\0\xff", 6), "\"\\x1b[2J\\x00\\xff\""},
        {"\xc3\xa9t\xc3\xa9", "\"\\xc3\\xa9t\\xc3\\xa9\""},
        {std::string(45, 'x'), "\"" + std::string(40, 'x') + "...\""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuoteForMessage(c.text), c.quoted);
    // Only the first word is quoted as the command; the 90 after it is not part of the message.
    const ShotScriptParse parse = ShotScript::Parse(std::string("\x07\x08zz 90\n"));
    EXPECT_EQ(parse.errors, (std::vector<std::string>{"line 1: unknown command \"\\x07\\x08zz\""}));
}

TEST(ShotScriptTest, ADirectoryIsNoShotFile) {
    const ShotScriptParse parse = ShotScript::Load(BUBBLES_DATA_DIR);
    // On Linux a directory can be opened as an input stream and fails only on reading, so without
    // an answer of its own it could pass for an empty script.
    EXPECT_EQ(parse.errors, (std::vector<std::string>{std::string(BUBBLES_DATA_DIR) + ": is a directory, not a shot file"}));
    EXPECT_TRUE(parse.commands.empty());
}

class HeadlessPlayTest : public ::testing::Test {
protected:
    HeadlessPlayTest() {
        PrepareHeadlessEngine(engine_, BUBBLES_DATA_DIR);
        piecepresentation::RegisterPiecePictureComponents(engine_.registry());
        std::vector<std::string> problems;
        database_ = LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
    }

    // The name's prefix picks the folder: rfind with position 0 matches only at the start, so
    // endless-01 comes from EndlessLevels and boss-01 from Levels. Problems found by the level
    // check fail the test but do not stop it, and the asset is returned all the same.
    std::shared_ptr<levels::LevelAssetBase> Level(const std::string& name) {
        const std::string folder = name.rfind("endless-", 0) == 0 ? "/EndlessLevels/" : "/Levels/";
        CheckedLevel checked = LoadCheckedLevel(std::string(BUBBLES_DATA_DIR) + folder + name + ".json", *database_);
        EXPECT_TRUE(checked.problems.empty()) << ::testing::PrintToString(checked.problems);
        return checked.asset;
    }

    // The whole play as the command line prints it.
    std::string PlayAuto(const std::string& name, int seed, int maxTurns = 100) { return PlayAuto(Level(name), seed, maxTurns); }
    // Both this overload and the proxy one build a fresh level for the call, so no state passes
    // from one play to the next and two calls with the same seed can be compared.
    std::string PlayAuto(std::shared_ptr<levels::LevelAssetBase> asset, int seed, int maxTurns = 100) {
        HeadlessLevel level(std::move(asset), database_, seed, BUBBLES_DATA_DIR);
        return PlayAuto(level, maxTurns);
    }
    std::string PlayAuto(std::shared_ptr<ILevelProxy> proxy, int seed, int maxTurns = 100) {
        HeadlessLevel level(std::move(proxy), database_, seed, BUBBLES_DATA_DIR);
        return PlayAuto(level, maxTurns);
    }
    // Plays until the level is over or maxTurns shots are fired, one line per turn and then the
    // result. Angle, tile and points of each turn are in the text, so two equal strings mean the
    // same play turn for turn, not just the same score. A play cut short by maxTurns is not
    // abandoned first; its last line shows the result as it stands.
    std::string PlayAuto(HeadlessLevel& level, int maxTurns) {
        std::ostringstream out;
        for (int i = 0; i < maxTurns && !level.IsOver(); ++i) {
            TurnReport r;
            // A refused shot ends the play with a word that no complete play ends with, so it
            // shows up in a comparison.
            if (!level.Fire(level.ChooseAutoAngle(), r)) return out.str() + "refused";
            out << r.turn << ' ' << r.angle << ' ' << r.tile << ' ' << r.popped << ' ' << r.dropped << ' ' << r.points << ' '
                << r.movesLeft << ' ' << ToString(r.state) << '\n';
        }
        const PlayResult result = level.Result();
        out << result.result << ' ' << result.points << ' ' << result.stars << ' ' << result.turns;
        return out.str();
    }

    // Declared before the database and so destroyed after it. The levels are locals of the tests
    // and are gone before either.
    engine::Engine engine_;
    std::shared_ptr<const PieceDatabase> database_;
};

TEST_F(HeadlessPlayTest, TheAimerPlaysALevelToItsEndTheSameWayEveryTime) {
    const std::string first = PlayAuto("level-01", 7);
    EXPECT_NE(first.find("Completed"), std::string::npos) << first;
    EXPECT_EQ(PlayAuto("level-01", 7), first);
}

TEST_F(HeadlessPlayTest, AScriptThatRunsOutAbandonsAndEveryTurnUsesABall) {
    HeadlessLevel level(Level("level-02"), database_, 1, BUBBLES_DATA_DIR);
    const int balls = level.Session().BallQueue() ? level.Session().AdjustedMoves() : 0;
    TurnReport r;
    ASSERT_TRUE(level.Fire(90.0f, r));
    EXPECT_EQ(r.turn, 1);
    EXPECT_EQ(r.movesLeft, balls - 1);
    EXPECT_EQ(r.state, LevelSessionState::Playing);
    // A swap costs neither a turn nor a ball: the next shot is turn 2.
    level.Swap();
    ASSERT_TRUE(level.Fire(60.0f, r));
    EXPECT_EQ(r.turn, 2);
    level.Abandon();
    EXPECT_TRUE(level.IsOver());
    EXPECT_EQ(level.Result().result, "Abandoned");
    // Once a level is over, Fire answers false instead of playing on.
    EXPECT_FALSE(level.Fire(90.0f, r));
}

TEST_F(HeadlessPlayTest, TheMapsLevelsPlayAsTheProxiesLoadThem) {
    levels::LevelDatabaseClassRegistry classes;
    powers::RegisterEndlessChallengeLevelDatabase(classes);
    levels::RegisterStandInLevelDatabases(classes);
    // Both registrations come before this call, since Build works from the filled registry.
    const auto system = levels::LevelDatabaseSystemBuilder(nullptr, nullptr).Build(classes);
    struct Case {
        const char* name;
        const char* map;
        int index;
        bool mainLevel;
        std::vector<int> thresholds;
    };
    // level-06 stands after the gate entry.
    for (const Case& c : {Case{"level-01", "Main", 0, true, {1500, 2500, 4000}}, Case{"level-06", "Main", 6, true, {2500, 4500, 7500}},
                          Case{"boss-01", "Main", 11, true, {100, 200, 300}},
                          Case{"endless-01", "EndlessChallenge", 0, false, {1000, 2000, 3000}}}) {
        const std::optional<levels::LevelProxy> found = FindShippedLevel(c.name);
        ASSERT_TRUE(found.has_value()) << c.name;
        EXPECT_EQ(found->MapId(), levels::MapIdentifier(c.map)) << c.name;
        auto proxy = std::make_shared<DatabaseLevelProxy>(*found);
        EXPECT_EQ(proxy->Index(), c.index) << c.name;
        EXPECT_EQ(proxy->IsMainLevel(), c.mainLevel) << c.name;
        EXPECT_EQ(proxy->StarThresholds(), c.thresholds) << c.name;
        EXPECT_EQ(proxy->Difficulty(), LevelDifficulty::Normal) << c.name;
        // The same five turns are played twice, once through the map's proxy and once from the
        // file of that name. A difference in balls, moves or scoring between the two ways of
        // loading would show in the text.
        EXPECT_EQ(PlayAuto(proxy, 7, 5), PlayAuto(c.name, 7, 5)) << c.name;
    }
    EXPECT_FALSE(FindShippedLevel("level-11").has_value());
    // A gate is an entry of the map but no level to play.
    const std::optional<levels::LevelProxy> gate = FindShippedLevel("gate-01");
    ASSERT_TRUE(gate.has_value());
    // The entry can be found by name, so the refusal has to come from the proxy's constructor.
    EXPECT_THROW(DatabaseLevelProxy{*gate}, levels::LevelProxyError);
    levels::ResetLevelData();
}

TEST_F(HeadlessPlayTest, AHardLevelOfTheMapIsPlayedHard) {
    // Whether a level is hard is asked of the registered modifiers. This one says yes to any
    // level; with none registered, the levels of the test above are Normal.
    struct AlwaysHard : levels::ILevelDifficultyModifier {
        bool IsLevelHard(const levels::LevelProxy&) const override { return true; }
    };
    levels::LevelDatabaseClassRegistry classes;
    levels::RegisterStandInLevelDatabases(classes);
    const auto system = levels::LevelDatabaseSystemBuilder(nullptr, nullptr).Build(classes);
    // Registered before the proxy is made and asked for its difficulty.
    system->levelDifficultyModifiersRegistry->Register(std::make_shared<AlwaysHard>());
    auto proxy = std::make_shared<DatabaseLevelProxy>(*FindShippedLevel("level-09"));
    EXPECT_EQ(proxy->Difficulty(), LevelDifficulty::Hard);
    HeadlessLevel level(proxy, database_, 7, BUBBLES_DATA_DIR);
    EXPECT_TRUE(level.Session().IsHard());
    // The hard parameters of level-09 give 26 moves in place of 30.
    EXPECT_EQ(level.Session().AdjustedMoves(), 26);
    levels::ResetLevelData();
}

TEST_F(HeadlessPlayTest, TheAimerTakesTheShotThatClearsTheMost) {
    HeadlessLevel level(Level("level-01"), database_, 7, BUBBLES_DATA_DIR);
    const float chosen = level.ChooseAutoAngle();
    // No angle of the fan would remove more than the chosen one.
    int best = -1;
    // Simulates each angle the aimer may choose from and counts the pieces marked for removal.
    // This has to come before Fire, which changes the board being measured. The factor turns
    // degrees into radians.
    for (float angle : HeadlessLevel::AimFan()) {
        int removed = 0;
        const float radians = angle * 0.017453292f;
        level.Turn().ResolveShootSimulation(
            {ShotRay{level.MuzzlePosition(), engine::Vector2(std::cos(radians), std::sin(radians))}},
            [&](const std::vector<HitMark>&, ResolveState& state) {
                // The answer is a bool and adds 1 for each marked piece.
                for (Piece* p : level.Board().GetAllPiecesOnBoard()) removed += state.IsPieceMarkedForRemoval(p);
            });
        best = std::max(best, removed);
    }
    TurnReport r;
    ASSERT_TRUE(level.Fire(chosen, r));
    // At least, not equal: several angles may share the best count, and the test does not ask
    // which of them was taken.
    EXPECT_GE(r.popped, best);
}

TEST_F(HeadlessPlayTest, TheBoardPrintsRowByRowWithALegend) {
    HeadlessLevel level(Level("level-01"), database_, 1, BUBBLES_DATA_DIR);
    const std::vector<std::string> rows = level.BoardRows();
    ASSERT_GE(rows.size(), 5u);
    // A full row has 12 cells and an odd one 11, printed with a leading space for its half-tile
    // shift. A dot is an empty tile. The grid rows come first, then the details, then the legend.
    EXPECT_EQ(rows[0], "R R B B G G R R B B G G");
    EXPECT_EQ(rows[1].substr(0, 2), " R");
    EXPECT_EQ(rows[3], " . . g . . g . . g . .");
    // The letter g gives only the kind, so the goal's colour needs a line of its own with row and
    // column.
    EXPECT_EQ(rows[4], "  row 3 column 2: GoalPiece:Red");
    EXPECT_EQ(rows.back(), "g = GoalPiece");
    EXPECT_TRUE(level.SetupProblems().empty());
}

TEST_F(HeadlessPlayTest, TheBoardKeepsOneLetterPerKindShowsDirectionsAndEveryBossStage) {
    // The line of each level's print that names the kind, or the detail that mentions it.
    const auto print = [&](const std::string& name) {
        HeadlessLevel level(Level(name), database_, 1, BUBBLES_DATA_DIR);
        return level.BoardRows();
    };
    // Returns the first line that contains the part, so where a text could occur twice the order
    // of the print matters. If there is none, the returned text names the missing part in the
    // failure message.
    const auto line = [](const std::vector<std::string>& rows, const std::string& part) {
        for (const std::string& row : rows)
            if (row.find(part) != std::string::npos) return row;
        return std::string("none with ") + part;
    };
    const std::vector<std::string> level08 = print("level-08");
    const std::vector<std::string> level10 = print("level-10");
    // Both levels must give a kind the same letter, whatever other kinds they hold. Comparing the
    // whole line also makes sure that nothing else stands on it.
    for (const char* legend : {"z = FrozenPiece", "r = RainbowPiece", "g = GoalPiece"}) {
        EXPECT_EQ(line(level08, legend), legend);
        EXPECT_EQ(line(level10, legend), legend);
    }
    EXPECT_EQ(line(level10, "BumperPiece direction"), "  row 2 column 0: BumperPiece direction 45");
    EXPECT_EQ(line(print("level-09"), "LockPiece"), "  row 2 column 0: NormalPiece:Yellow + LockPiece direction 0");

    const std::vector<std::string> boss = print("boss-01");
    EXPECT_EQ(boss.front(), "stage 1 of 2, as placed");
    EXPECT_EQ(line(boss, "stage 2"), "stage 2 of 2, as written");
    // Stage 2 as written still holds its checkpoint; the first stage's were taken when it was placed.
    EXPECT_EQ(line(boss, "%"), ". . . . . % . . . . . .");
    EXPECT_EQ(boss.back(), "% = BossCheckpointPiece");
}

TEST_F(HeadlessPlayTest, ThePoolHandsOutCopiesAndTakesEachBackOnce) {
    TemplatePiecePool pool;
    const PieceInfo* red = database_->GetPiece("NormalPiece", MatchFlag::Red);
    ASSERT_NE(red, nullptr);
    pool.CreatePrefabPool(*red, 2);
    EXPECT_EQ(pool.InstancesMade(), 2);
    Piece* a = pool.Spawn(*red);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->TypeId().ToString(), "NormalPiece:Red");
    pool.Despawn(*a);
    pool.Despawn(*a);  // twice: still one idle entry
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // Two idle copies are left, a and the other one of the stock. Had the second Despawn listed a
    // twice, c would be a again and one piece would stand on two tiles.
    Piece* b = pool.Spawn(*red);
    Piece* c = pool.Spawn(*red);
    EXPECT_EQ(b, a);
    EXPECT_NE(c, a);
    EXPECT_EQ(pool.InstancesMade(), 2);
    // The stock of two is used up, so the pool makes a third instead of returning null.
    pool.Spawn(*red);
    EXPECT_EQ(pool.InstancesMade(), 3);
}

// A pool given the board's pool object keeps its instances under it, also one moved away between
// despawn and spawn, so that they move and scale with the board's root; a parent gone first leaves
// new copies at the top of the scene.
TEST_F(HeadlessPlayTest, APoolWithAParentKeepsItsInstancesUnderIt) {
    const PieceInfo* red = database_->GetPiece("NormalPiece", MatchFlag::Red);
    ASSERT_NE(red, nullptr);
    engine::GameObject* parent = engine::GameObject::Create("PiecesPool");
    parent->transform()->SetLocalScale(engine::Vector3(0.5f, 0.5f, 1.0f));
    TemplatePiecePool pool(parent->transform());
    pool.CreatePrefabPool(*red, 1);
    // The stock holds one piece, so the first spawn takes it and the second has to make a copy.
    // Both ways must end under the parent.
    Piece* idle = pool.Spawn(*red);
    Piece* fresh = pool.Spawn(*red);
    ASSERT_TRUE(idle && fresh);
    EXPECT_EQ(idle->transform()->parent(), parent->transform());
    EXPECT_EQ(fresh->transform()->parent(), parent->transform());
    fresh->transform()->SetLocalPosition(engine::Vector3(10.0f, 20.0f, 0.0f));
    // The parent's scale of 0.5 applies: local y 20 is 10 in the world.
    EXPECT_NEAR(fresh->transform()->position().y, 10.0f, 1e-4f);

    pool.Despawn(*fresh);
    // Moved out while idle, so the next spawn has to set the parent again and cannot rely on where
    // the piece was left.
    fresh->transform()->SetParent(nullptr, true);
    EXPECT_EQ(pool.Spawn(*red), fresh);
    EXPECT_EQ(fresh->transform()->parent(), parent->transform());

    engine::Object::DestroyImmediate(parent);
    Piece* orphan = pool.Spawn(*red);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->transform()->parent(), nullptr);
}

// A pool that outlives its board takes back every instance still in the engine when the board
// goes, those out on the board too, and keeps them under the holder until the next board's spawns
// move them under that board's pool object. One destroyed meanwhile, idle or out, is never handed
// out again.
TEST_F(HeadlessPlayTest, APoolTakesItsInstancesBackForTheNextBoard) {
    const PieceInfo* red = database_->GetPiece("NormalPiece", MatchFlag::Red);
    ASSERT_NE(red, nullptr);
    engine::GameObject* holder = engine::GameObject::Create("IdlePieces");
    holder->SetActive(false);
    engine::GameObject* firstBoard = engine::GameObject::Create("PiecesPool");
    TemplatePiecePool pool(firstBoard->transform());
    pool.CreatePrefabPool(*red, 1);
    // One stocked piece and five spawns: four more are made, five in all. Two stay out, one goes
    // back idle, and two are destroyed, one of them while out and one while idle.
    Piece* out = pool.Spawn(*red);
    Piece* alsoOut = pool.Spawn(*red);
    Piece* idle = pool.Spawn(*red);
    Piece* destroyedOut = pool.Spawn(*red);
    Piece* destroyedIdle = pool.Spawn(*red);
    ASSERT_TRUE(out && alsoOut && idle && destroyedOut && destroyedIdle);
    pool.Despawn(*idle);
    pool.Despawn(*destroyedIdle);
    engine::Object::DestroyImmediate(destroyedOut->gameObject());
    engine::Object::DestroyImmediate(destroyedIdle->gameObject());
    // The count is of instances made, not of those alive, so destroying two leaves it at 5.
    ASSERT_EQ(pool.InstancesMade(), 5);

    pool.ReclaimAll(holder->transform());
    // References rather than plain pointers: after the old board is destroyed they can still be
    // asked whether the object exists, where a plain pointer might dangle.
    const std::vector<engine::Ref<engine::GameObject>> kept{out->gameObject(), alsoOut->gameObject(), idle->gameObject()};
    for (const engine::Ref<engine::GameObject>& object : kept) {
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(object->transform()->parent(), holder->transform());
    }
    // The old board's root goes; the pieces wait elsewhere.
    engine::Object::DestroyImmediate(firstBoard);
    for (const engine::Ref<engine::GameObject>& object : kept) EXPECT_NE(object.Get(), nullptr);

    engine::GameObject* nextBoard = engine::GameObject::Create("PiecesPool");
    pool.SetParent(nextBoard->transform());
    // Three idle pieces already cover the one asked for, so this makes none and the count stays at
    // 5.
    pool.CreatePrefabPool(*red, 1);  // the stock is there already
    std::vector<Piece*> spawned;
    for (int i = 0; i < 3; ++i) spawned.push_back(pool.Spawn(*red));
    EXPECT_EQ(pool.InstancesMade(), 5);
    for (Piece* piece : spawned) {
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->gameObject()->activeSelf());
        EXPECT_EQ(piece->transform()->parent(), nextBoard->transform());
    }
    // The order in which idle pieces are handed out is no part of the rule, so both lists are
    // sorted and compared as sets.
    std::sort(spawned.begin(), spawned.end());
    std::vector<Piece*> expected{out, alsoOut, idle};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(spawned, expected);
    // The three survivors are out again. Only the two destroyed instances could still be on the
    // pool's lists, so a correct pool has to make the sixth.
    Piece* fresh = pool.Spawn(*red);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(pool.InstancesMade(), 6) << "a destroyed instance was handed out again";
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
}

TEST_F(HeadlessPlayTest, AWinPrintsItsBonusRoundAndTheTurnsAddUpToTheResult) {
    HeadlessLevel level(Level("level-01"), database_, 7, BUBBLES_DATA_DIR);
    int sum = 0;
    TurnReport r;
    // These aims win only with this level and seed 7, which settles the balls. If either changes,
    // the list has to be worked out again.
    for (float angle : {81.0f, 114.0f, 84.0f, 111.0f, 93.0f, 82.5f, 111.0f}) {
        ASSERT_FALSE(level.IsOver());
        ASSERT_TRUE(level.Fire(angle, r));
        sum += r.points;
        EXPECT_EQ(r.landing, ShotLanding::Landed);
        const Coord at = level.Board().Topology().GetCoordFromIndex(r.tile);
        EXPECT_EQ(std::make_pair(r.row, r.column), std::make_pair(at.y, at.x));
        EXPECT_FALSE(r.colour.empty());
        // The bonus round belongs to the winning shot alone; earlier turns must not report one.
        if (!level.IsOver()) {
            EXPECT_FALSE(r.bonus);
        }
    }
    ASSERT_TRUE(r.bonus);
    // Each move left at the win becomes one ball of the bonus round.
    EXPECT_EQ(r.bonus->balls, r.movesLeft);
    EXPECT_GT(r.bonus->dropped, 0);
    EXPECT_FALSE(r.bonus->inked);
    const PlayResult result = level.Result();
    EXPECT_EQ(result.result, "Completed");
    // The last turn's points leave the bonus out, so it is added once here. Counting it in both
    // places would break the sum.
    EXPECT_EQ(sum + r.bonus->points, result.points);
    EXPECT_EQ(result.reason, "goals-met");
    EXPECT_EQ(std::make_pair(result.goalsLeft, result.goalsTotal), std::make_pair(0, 3));
    EXPECT_EQ(result.stars, 3);
    EXPECT_EQ(level.Session().Stats()->MovesLeftBeforeAftermath, r.movesLeft);
}

TEST_F(HeadlessPlayTest, ALevelOutOfMovesEarnsNoStarsAndKeepsItsPoints) {
    HeadlessLevel level(Level("level-02"), database_, 1, BUBBLES_DATA_DIR);
    TurnReport r;
    int sum = 0;
    // Each shot costs a move, so firing straight up comes to an end. Aiming at one spot leaves
    // goals unmet, which the checks below need.
    while (!level.IsOver()) {
        ASSERT_TRUE(level.Fire(90.0f, r));
        sum += r.points;
    }
    const PlayResult result = level.Result();
    ASSERT_EQ(result.result, "Failed");
    EXPECT_EQ(result.reason, "out-of-moves");
    EXPECT_EQ(result.stars, 0);
    EXPECT_GT(result.points, 0);
    // A lost level has no bonus round, so the turns alone make up the result.
    EXPECT_EQ(result.points, sum);
    EXPECT_GT(result.goalsLeft, 0);
    EXPECT_FALSE(r.bonus);
    // What was left when play ended, not what it started with.
    EXPECT_EQ(level.Session().Stats()->MovesLeftBeforeAftermath, 0);
}

TEST_F(HeadlessPlayTest, AShotThatFindsNoTileSaysSo) {
    // Every tile of the grid taken (the level check refuses this; the board must still not crash).
    std::string tiles;
    // 2001 tiles fill the 174 rows of the level grid. Tile 5 is the goal, the other odd ones are
    // red and the even ones blue.
    for (int i = 0; i < 2001; ++i)
        tiles += std::string(i ? "," : "") + "{\"piece\":{\"id\":\"" + (i == 5 ? "GoalPiece:Red" : i % 2 ? "NormalPiece:Red" : "NormalPiece:Blue") + "\"}}";
    levels::LevelAssetLoad load = levels::LevelAssetFromJsonText(
        "{\"tiles\":[" + tiles + "],\"moves\":3,\"starThresholds\":[1,2,3],\"spawnInfos\":[{\"id\":\"NormalPiece:Green\"}]}", "full");
    ASSERT_TRUE(load) << load.error;
    EXPECT_FALSE(LevelCheck::Check(*load.asset, *database_).empty());
    // Built straight from the asset, as the fixture's Level helper would fail the test on the
    // problems found by the check.
    HeadlessLevel level(load.asset, database_, 1, BUBBLES_DATA_DIR);
    TurnReport r;
    // The shot still counts as fired: Fire answers true, and the landing tells that no tile took
    // the ball. The colour is Green because that is the only ball the level spawns.
    ASSERT_TRUE(level.Fire(90.0f, r));
    EXPECT_EQ(r.landing, ShotLanding::NoTile);
    EXPECT_EQ(r.tile, -1);
    EXPECT_EQ(std::make_pair(r.row, r.column), std::make_pair(-1, -1));
    EXPECT_EQ(r.colour, "Green");
}

TEST_F(HeadlessPlayTest, AnAbandonedLevelNamesItsReason) {
    HeadlessLevel level(Level("level-01"), database_, 1, BUBBLES_DATA_DIR);
    // While a level is still in play its reason is empty.
    EXPECT_EQ(level.Result().reason, "");
    level.Abandon("script-ended");
    EXPECT_EQ(level.Result().result, "Abandoned");
    EXPECT_EQ(level.Result().reason, "script-ended");
    EXPECT_EQ(level.Result().stars, 0);
}

TEST_F(HeadlessPlayTest, LevelsSetUpOneAfterAnotherInOneEngineLeaveNothingBehind) {
    // The play flow runs many levels in one engine: each must leave it as it found it, or every
    // later frame pays for the leftovers. level-01 is won (bonus round included) by these aims.
    const std::vector<float> winsLevel01 = {81.0f, 114.0f, 84.0f, 111.0f, 93.0f, 82.5f, 111.0f};
    const std::vector<std::string> names = {"level-01", "level-02", "level-03", "level-04", "level-05", "level-06",
                                            "level-07", "level-08", "level-09", "level-10", "boss-01", "endless-01"};
    Fibers::FiberCtrl::Pool();  // the engine's own fiber driver, made once per engine
    const auto runningFibers = [] {
        const auto& running = Fibers::FiberCtrl::Pool().Running();
        // The list can hold null entries, so its size would count fibers that are no longer there.
        return std::count_if(running.begin(), running.end(), [](const auto& f) { return f != nullptr; });
    };
    // Both starting counts are taken after the fiber pool exists; otherwise the pool's own object
    // would look like something the first level left behind.
    const std::size_t objectsAtStart = engine_.allObjects().size();
    const auto fibersAtStart = runningFibers();
    // Per level: the objects while it is set up and its turns as printed, on first and on last play.
    std::map<std::string, std::pair<std::size_t, std::string>> first;
    std::map<std::string, std::pair<std::size_t, std::string>> last;
    // 50 rounds over 12 levels: four full passes, then level-01 and level-02 a fifth time, so each
    // level is played at least four times.
    for (int round = 0; round < 50; ++round) {
        const std::string& name = names[static_cast<std::size_t>(round) % names.size()];
        const bool won = name == "level-01";
        std::ostringstream turns;
        std::size_t objects = 0;
        {
            // The inner block destroys the level before the counts below are taken. The seed
            // depends only on the name, so a level plays the same way in each of its rounds.
            HeadlessLevel level(Level(name), database_, won ? 7 : 3, BUBBLES_DATA_DIR);
            objects = engine_.allObjects().size();
            const std::vector<float> aims = won ? winsLevel01 : std::vector<float>{90.0f, 70.0f, 110.0f};
            for (float angle : aims) {
                TurnReport r;
                // A level may end before its aims run out, and a shot after that would be refused.
                if (level.IsOver()) break;
                ASSERT_TRUE(level.Fire(angle, r)) << name;
                turns << r.tile << ' ' << r.points << ' ' << ToString(r.state) << ';';
            }
            const PlayResult result = level.Result();
            turns << result.result << ' ' << result.points;
            if (won) {
                EXPECT_EQ(result.result, "Completed");
            }
        }
        EXPECT_EQ(engine_.allObjects().size(), objectsAtStart) << "after " << name << " in round " << round;
        EXPECT_EQ(runningFibers(), fibersAtStart) << "after " << name << " in round " << round;
        // Keeps the entry of the first play, as try_emplace does nothing for a name already there,
        // while the next line overwrites with the latest.
        first.try_emplace(name, objects, turns.str());
        last[name] = {objects, turns.str()};
    }
    // Equal turns and equal object counts during play show that earlier levels did not affect
    // later ones, beyond the check that nothing was left over.
    for (const auto& [name, play] : first) EXPECT_EQ(last[name], play) << name;
}

}  // namespace
}  // namespace board
