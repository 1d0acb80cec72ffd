// Level asset classes and their JSON form: defaults, tile lists of the level kinds, refusals.
#include "game/levels/assets/LevelAssetJson.h"

#include "runtime/json/MiniJSON.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace levels {
namespace {

using VantrelModules::JSON::MiniJSON;

// A minimal valid level with `tiles` tile entries (the first one red, the rest empty) and the
// extra members spliced in before the closing brace.
std::string LevelText(int tiles, const std::string& extra = "") {
    std::string list;
    for (int i = 0; i < tiles; ++i) list += i == 0 ? R"({"piece":{"id":"NormalPiece:Red"}})" : ",{}";
    return R"({"_type_":"LevelAsset","tiles":[)" + list +
           R"(],"moves":20,"starThresholds":[100,200,300],"spawnInfos":[{"id":"NormalPiece:Red"}])" + extra + "}";
}

TEST(LevelAssetClasses, DefaultsOfNewObjects) {
    const HardLevelParameters hard;
    EXPECT_EQ(hard.starThresholds, (std::vector<int>{500, 1000, 2000}));
    EXPECT_EQ(hard.hardBeehiveCharge, 10);
    EXPECT_EQ(SpawnInfo{}.chance, 1.0);
    const LevelAsset level;
    EXPECT_EQ(level.beehiveCharge, 10);
    EXPECT_TRUE(level.beehiveUseAllowed);
    EXPECT_FALSE(level.IsTutorial());
    EXPECT_EQ(level.LevelType(), "LevelAsset");
    EXPECT_EQ(BossLevel().LevelType(), "BossLevel");
    EXPECT_EQ(EndlessLevel().LevelType(), "EndlessLevel");
}

// A level class made from a kind's class plays as that kind.
class ScriptedBossLevel : public BossLevel {};

TEST(LevelAssetClasses, KindFollowsTheClassAndItsSubclasses) {
    const struct {
        const char* name;
        std::shared_ptr<const LevelAssetBase> asset;
        LevelKind kind;
    } cases[] = {
        {"plain", std::make_shared<LevelAsset>(), LevelKind::Plain},
        {"boss", std::make_shared<BossLevel>(), LevelKind::Boss},
        {"boss subclass", std::make_shared<ScriptedBossLevel>(), LevelKind::Boss},
        {"endless", std::make_shared<EndlessLevel>(), LevelKind::Endless},
        {"placeholder", std::make_shared<DummyLevelAsset>(), LevelKind::Plain},
        {"reward", std::make_shared<RewardLevelAsset>(), LevelKind::Plain},
        {"no asset", nullptr, LevelKind::Plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KindOf(c.asset.get()), c.kind);
    }
    const LevelAssetLoad read = LevelAssetFromJsonText(
        R"({"_type_":"EndlessLevel","moves":5,"starThresholds":[1,2,3],"spawnInfos":[{"id":"NormalPiece:Red"}]})", "f.json");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(KindOf(read.asset.get()), LevelKind::Endless);
}

TEST(LevelAssetClasses, TutorialNeedsANonEmptyStepList) {
    LevelAsset level;
    level.tutorialSteps = VantrelModules::JSON::ArrayList::Make();
    EXPECT_FALSE(level.IsTutorial());
    level.tutorialSteps->push_back(VantrelModules::JSON::JsonValue::NewHashtable());
    EXPECT_TRUE(level.IsTutorial());
}

TEST(LevelAssetClasses, CopyFromOwnsItsAttachments) {
    TileInfo source{{"NormalPiece:Red", 0, 0}, {{"LockPiece", 0, 60}}};
    TileInfo copy;
    copy.CopyFrom(source);
    copy.attachments.push_back({"InkPiece", 0, 0});
    copy.attachments[0].direction = 120;
    EXPECT_EQ(source.attachments, (std::vector<TileElementInfo>{{"LockPiece", 0, 60}}));
    EXPECT_EQ(copy.piece, source.piece);
}

TEST(LevelAssetClasses, TilesOfBossAndEndlessLevelsKeepTheirOrder) {
    auto tile = [](const char* id) { return TileInfo{{id, 0, 0}, {}}; };
    EndlessLevel endless;
    EXPECT_TRUE(endless.GetTiles().empty());
    endless.endlessLevelBlocksHard = {{{tile("H")}}};
    endless.endlessLevelBlocksEasy = {{{tile("E1"), tile("E2")}}, {{tile("E3")}}};
    endless.endlessLevelBlocksMedium = {{{tile("M")}}};
    std::vector<std::string> ids;
    for (const TileInfo& t : AllTilesOf(endless)) ids.push_back(t.piece.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"E1", "E2", "E3", "M", "H"}));

    BossLevel boss;
    boss.tiles = {tile("never placed")};
    boss.bossLevelStages = {{{tile("S1")}, BossPathType::CIRCLE}, {{tile("S2a"), tile("S2b")}, BossPathType::BACK_AND_FORTH}};
    ids.clear();
    for (const TileInfo& t : AllTilesOf(boss)) ids.push_back(t.piece.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"S1", "S2a", "S2b"}));
}

TEST(LevelAssetClasses, ColorTokens) {
    EXPECT_EQ(LevelAsset::RandomGroupIndex("?0"), 0);
    EXPECT_EQ(LevelAsset::RandomGroupIndex("?4"), 4);
    EXPECT_EQ(LevelAsset::RandomGroupIndex("?5"), -1);
    EXPECT_EQ(LevelAsset::RandomGroupIndex("?"), -1);
    EXPECT_TRUE(LevelAsset::IsColorToken("?"));
    EXPECT_FALSE(LevelAsset::IsColorToken("Red"));
}

TEST(LevelAssetJson, WholeRowTileCounts) {
    for (std::size_t n : {0u, 12u, 23u, 35u, 46u, 2001u}) EXPECT_TRUE(IsWholeRowsTileCount(n)) << n;
    for (std::size_t n : {1u, 11u, 13u, 24u, 34u, 2012u, 2024u}) EXPECT_FALSE(IsWholeRowsTileCount(n)) << n;
}

TEST(LevelAssetJson, ReadsFieldsAndDefaults) {
    const LevelAssetLoad load = LevelAssetFromJsonText(
        LevelText(23, R"(,"firstPieces":["NormalPiece:Blue"],"beehiveCharge":7,"enabledPowerupColors":["Red"],
            "hardLevelParameters":{"moves":15,"enabledPowerupColors":["Blue"]},"tutorialSteps":[{"text":"hi"}])"),
        "level-x.json");
    ASSERT_TRUE(load) << load.error;
    const auto& level = dynamic_cast<const LevelAsset&>(*load.asset);
    ASSERT_EQ(level.tiles.size(), 23u);
    EXPECT_EQ(level.tiles[0].piece, (TileElementInfo{"NormalPiece:Red", 0, 0}));
    EXPECT_TRUE(level.tiles[1].piece.IsEmpty());
    EXPECT_EQ(level.moves, 20);
    EXPECT_EQ(level.starThresholds, (std::vector<int>{100, 200, 300}));
    ASSERT_EQ(level.spawnInfos.size(), 1u);
    EXPECT_EQ(level.spawnInfos[0].chance, 1.0);
    EXPECT_EQ(level.firstPieces, (std::vector<std::string>{"NormalPiece:Blue"}));
    EXPECT_EQ(level.beehiveCharge, 7);
    EXPECT_TRUE(level.beehiveUseAllowed);
    EXPECT_EQ(level.enabledPowerupColors, (std::vector<std::string>{"Red"}));
    EXPECT_EQ(level.hardLevelParameters.moves, 15);
    EXPECT_EQ(level.hardLevelParameters.starThresholds, (std::vector<int>{500, 1000, 2000}));
    EXPECT_EQ(level.hardLevelParameters.enabledPowerupColors, (std::vector<std::string>{"Blue"}));
    EXPECT_TRUE(level.IsTutorial());
}

TEST(LevelAssetJson, WritesWhatItReads) {
    BossLevel boss;
    boss.moves = 30;
    boss.starThresholds = {1, 2, 3};
    boss.spawnInfos = {{"NormalPiece:Green", 0.5, 4}};
    boss.enabledPowerupColors = std::vector<std::string>{"Green"};
    boss.bossLevelStages = {{std::vector<TileInfo>(12, TileInfo{{"NormalPiece:Red", 2, 60}, {{"LockPiece", 0, 0}}}),
                             BossPathType::BACK_AND_FORTH}};
    const std::string text = MiniJSON::jsonEncode(LevelAssetToJson(boss));
    const LevelAssetLoad load = LevelAssetFromJsonText(text, "boss.json");
    ASSERT_TRUE(load) << load.error;
    const auto* read = dynamic_cast<const BossLevel*>(load.asset.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->bossLevelStages.at(0).bossPathType, BossPathType::BACK_AND_FORTH);
    EXPECT_EQ(read->GetTiles(), boss.GetTiles());
    EXPECT_EQ(read->spawnInfos.at(0).maxObjects, 4);
    EXPECT_EQ(MiniJSON::jsonEncode(LevelAssetToJson(*read)), text);
}

TEST(LevelAssetJson, ClassComesFromTheTypeName) {
    struct Case {
        std::string text;
        std::string type;
    };
    const Case cases[] = {
        {R"({"_type_":"DummyLevelAsset"})", "DummyLevelAsset"},
        {R"({"$type":"RewardLevelAsset","_type_":"LevelAsset"})", "RewardLevelAsset"},
        {R"({"_type_":"EndlessLevel","moves":5,"starThresholds":[1,2,3],"spawnInfos":[{"id":"NormalPiece:Red"}]})",
         "EndlessLevel"},
        {LevelText(12).replace(0, 22, "{"), "LevelAsset"},  // no class named: a plain level
    };
    for (const Case& c : cases) {
        const LevelAssetLoad load = LevelAssetFromJsonText(c.text, "f.json");
        ASSERT_TRUE(load) << c.text << " -> " << load.error;
        EXPECT_EQ(load.asset->LevelType(), c.type);
    }
}

TEST(LevelAssetJson, BadFilesAreRefusedWithFileAndProblem) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"{not json", "lvl.json: not valid JSON"},
        {"[1,2]", "lvl.json: the document: expected a table, found a list"},
        {R"({"_type_":"Castle"})", "lvl.json: _type_: unknown level class \"Castle\""},
        {LevelText(13), "lvl.json: tiles: 13 tiles do not fill whole rows"},
        {LevelText(0), "lvl.json: tiles: 0 tiles do not fill whole rows"},
        {R"({"moves":3,"starThresholds":[1,2,3],"spawnInfos":[{"id":"a"}]})", "lvl.json: missing field \"tiles\""},
        {LevelText(12).replace(LevelText(12).find(R"("moves":20,)"), 11, ""), "lvl.json: missing field \"moves\""},
        {LevelText(12, R"(,"moves":"many")"), "lvl.json: moves: expected a whole number, found a text"},
        {LevelText(12, R"(,"moves":2.5)"), "lvl.json: moves: expected a whole number, found 2.5"},
        {LevelText(12, R"(,"moves":0)"), "lvl.json: moves: a level needs at least one move"},
        {LevelText(12, R"(,"starThresholds":[5,4,6])"), "lvl.json: starThresholds[1]: thresholds must not decrease"},
        {LevelText(12, R"(,"starThresholds":[5])"), "lvl.json: starThresholds: needs at least 3 thresholds"},
        {LevelText(12, R"(,"spawnInfos":[])"), "lvl.json: spawnInfos: a level needs at least one piece"},
        {LevelText(12, R"(,"spawnInfos":[{"chance":1}])"), "lvl.json: spawnInfos[0]: missing field \"id\""},
        {LevelText(12, R"(,"beehiveUseAllowed":1)"), "lvl.json: beehiveUseAllowed: expected true or false"},
        {LevelText(12).replace(LevelText(12).find("NormalPiece:Red\"}"), 17, "NormalPiece:Red\",\"direction\":400}"),
         "lvl.json: tiles[0].piece.direction: 400 is not between 0 and 359"},
        {LevelText(12).replace(LevelText(12).find(",{}"), 3, R"(,{"attachments":[7]})"),
         "lvl.json: tiles[1].attachments[0]: expected a table, found a number"},
        {R"({"_type_":"BossLevel","moves":3,"starThresholds":[1,2,3],"spawnInfos":[{"id":"a"}],"bossLevelStages":[]})",
         "lvl.json: bossLevelStages: a boss level needs at least one stage"},
    };
    for (const Case& c : cases) {
        const LevelAssetLoad load = LevelAssetFromJsonText(c.text, "lvl.json");
        EXPECT_FALSE(load) << c.text;
        EXPECT_EQ(load.error.rfind(c.error, 0), 0u) << c.text << "\n  gave: " << load.error;
    }
}

TEST(LevelAssetJson, ByteOrderMarkIsSkippedAndJsonFaultsSayWhere) {
    const LevelAssetLoad marked = LevelAssetFromJsonText("\xEF\xBB\xBF" + LevelText(12), "bom.json");
    ASSERT_TRUE(marked) << marked.error;
    EXPECT_EQ(marked.asset->LevelType(), "LevelAsset");

    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        // Positions count from after the mark, as an editor shows them.
        {"\xEF\xBB\xBF{\n  \"moves\": 20,\n  \"tiles\": [",
         "t.json: not valid JSON (near character 29 (line 3, column 13): unexpected end of text: a list is not closed)"},
        {LevelText(12) + "\n}", "t.json: not valid JSON (near character " + std::to_string(LevelText(12).size() + 1) +
                                     " (line 2, column 1): unexpected text after the value)"},
        {std::string(600, '[') + std::string(600, ']'),
         "t.json: not valid JSON (near character 512 (line 1, column 513): nested deeper than 512 levels)"},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelAssetFromJsonText(c.text, "t.json").error, c.error) << c.text;
}

TEST(LevelAssetJson, MissingFileIsRefused) {
    const LevelAssetLoad load = LoadLevelAssetFile(std::string(BUBBLES_FIXTURES_DIR) + "/game/levels/assets/none.json");
    EXPECT_FALSE(load);
    EXPECT_NE(load.error.find("none.json: cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace levels
