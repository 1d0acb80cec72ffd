// Loading the piece database from JSON: the shipped file and broken documents.
#include "tests/game/board/BoardFakes.h"

#include "game/board/pieces/PieceDatabaseJson.h"
#include "runtime/json/JsonValue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace board {
namespace {

using namespace VantrelModules::JSON;

// Feeds documents to the piece database loader and checks what comes out: a hand-built tree that
// mixes good and bad entries, values that are no database, and the shipped file. Entry builds one
// item of an infoPerColor list for the hand-built tree. A load returns a database pointer and a
// list of problems: a null pointer means the document was unusable, while a filled list can still
// come with a usable database. The resolver turns a template path into a piece and may be null, in
// which case ids and paths are still loaded.
JsonValue Entry(const char* id, JsonValue prefab) {
    return JsonValue(Hashtable::Make({{"id", JsonValue(id)}, {"gamePrefab", std::move(prefab)}}));
}

TEST(PieceDatabaseJson, ReadsKindsEntriesAndTokens) {
    testing::PieceTemplates templates;
    const JsonValue document(Hashtable::Make({
        {"specialMatchIds", JsonValue(ArrayList::Make({JsonValue("?"), JsonValue("?0")}))},
        {"pieceTypeInfos", JsonValue(ArrayList::Make({
            JsonValue(Hashtable::Make({
                {"typeName", JsonValue("NormalPiece")},
                {"hasMultipleColors", JsonValue(true)},
                {"infoPerColor", JsonValue(ArrayList::Make({
                    Entry("NormalPiece:Red", JsonValue("Pieces/NormalPiece_Red")),
                    Entry("NormalPiece:Blue", JsonValue("Pieces/NormalPiece_Blue")),
                    Entry("FirePiece", JsonValue("Pieces/FirePiece")),   // another kind: skipped
                    Entry("NormalPiece:?", JsonValue()),
                }))},
            })),
            JsonValue(Hashtable::Make({{"hasMultipleColors", JsonValue(false)}})),  // no name: skipped
            JsonValue(Hashtable::Make({
                {"typeName", JsonValue("FirePiece")},
                {"infoPerColor", JsonValue(ArrayList::Make({Entry("FirePiece", JsonValue("Pieces/FirePiece"))}))},
            })),
        }))},
    }));
    // Knows two of the three paths in the document, so the Blue entry takes the unresolved route.
    // It hands out addresses inside templates, which therefore has to outlive the loaded database.
    const auto resolve = [&](const std::string& path) -> const Piece* {
        if (path == "Pieces/NormalPiece_Red") return &templates.red;
        if (path == "Pieces/FirePiece") return &templates.fire;
        return nullptr;
    };
    const PieceDatabaseLoad load = PieceDatabaseFromJson(document, resolve);
    ASSERT_NE(load.database, nullptr);
    // Problems are reported beside the database and do not fail the load, which is why the pointer
    // above is still set.
    EXPECT_EQ(load.problems.size(), 2u);
    const PieceDatabase& db = *load.database;
    // The document names no folder, so this is the default value.
    EXPECT_EQ(db.piecesFolder, "Assets/");
    EXPECT_EQ(db.specialMatchIds, (std::vector<std::string>{"?", "?0"}));
    // Three items were listed, but the one without a typeName adds no kind.
    ASSERT_EQ(db.AllPieceTypes().size(), 2u);
    EXPECT_TRUE(db.AllPieceTypes()[0].hasMultipleColors);
    EXPECT_EQ(db.GetPiece(PieceId::FromString("NormalPiece:Red"))->gamePrefab, &templates.red);
    // A template that is not loaded keeps its path and cannot be spawned.
    const PieceInfo* blue = db.GetPiece(PieceId::FromString("NormalPiece:Blue"));
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->prefab, "Pieces/NormalPiece_Blue");
    EXPECT_EQ(blue->gamePrefab, nullptr);
    // The token's gamePrefab was a JSON null. Its entry is still found by kind and colour, only
    // with an empty path, and RequirePrefab refuses it.
    const PieceInfo* token = db.GetPiece("NormalPiece", MatchFlag("?"));
    ASSERT_NE(token, nullptr);
    EXPECT_TRUE(token->prefab.empty());
    EXPECT_FALSE(db.RequirePrefab(*token));
    // The FirePiece entry listed under NormalPiece was dropped, yet the id is found through the
    // kind's own list.
    EXPECT_EQ(db.GetPiece(PieceId::FromString("FirePiece"))->gamePrefab, &templates.fire);
}

TEST(PieceDatabaseJson, DocumentsThatAreNoDatabase) {
    // The top level must be an object: a null value and an array both give no database.
    EXPECT_EQ(PieceDatabaseFromJson(JsonValue(), nullptr).database, nullptr);
    EXPECT_EQ(PieceDatabaseFromJson(JsonValue(ArrayList::Make()), nullptr).database, nullptr);
    // An empty object is accepted as a database without kinds, and the one problem tells the
    // caller that something was absent.
    const PieceDatabaseLoad empty = PieceDatabaseFromJson(JsonValue(Hashtable::Make()), nullptr);
    ASSERT_NE(empty.database, nullptr);
    EXPECT_TRUE(empty.database->AllPieceTypes().empty());
    EXPECT_EQ(empty.problems.size(), 1u);
}

TEST(PieceDatabaseJson, ShippedDatabaseHoldsEveryKind) {
    std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/PieceDatabase.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    // Without a resolver no template can be loaded, yet the problem list must stay empty: a
    // missing resolver is not counted as a broken path.
    const PieceDatabaseLoad load = PieceDatabaseFromJsonText(text.str(), nullptr);
    ASSERT_NE(load.database, nullptr);
    EXPECT_TRUE(load.problems.empty());
    const PieceDatabase& db = *load.database;
    // The order matters as well as the content, because the vectors are compared element by
    // element.
    EXPECT_EQ(db.specialMatchIds, (std::vector<std::string>{"?", "?0", "?1", "?2", "?3", "?4"}));
    const char* coloured[] = {"NormalPiece", "GoalPiece", "BoosterPiece", "ShieldBoosterPiece",
                              "SuperaimBoosterPiece", "SuperqueueBoosterPiece", "MinusPiece", "PlusPiece",
                              "BonusPiece", "FillPowerPiece", "MorphPiece"};
    for (const char* kind : coloured) {
        const PieceTypeInfo* type = db.GetPieceType(kind);
        ASSERT_NE(type, nullptr) << kind;
        EXPECT_TRUE(type->hasMultipleColors) << kind;
        EXPECT_NE(db.GetPiece(kind, MatchFlag::Red), nullptr) << kind;
        // "?3" is one of the special ids checked above, so a hit shows that the file carries token
        // entries for the kind and not just real colours.
        EXPECT_NE(db.GetPiece(kind, MatchFlag("?3")), nullptr) << kind;
    }
    const char* plain[] = {"RainbowPiece", "CloudPiece", "DeathPiece", "FrozenPiece", "MetalPiece",
                           "BumperPiece", "SpikePiece", "ChainPiece", "LockPiece", "InkPiece",
                           "PropellerPiece", "FirePiece", "PowerPieceHorizontal", "PowerPieceVertical",
                           "PowerPieceTriple", "ComboPowerPiece", "BeehivePiece", "SquidPiece",
                           "BossCheckpointPiece"};
    for (const char* kind : plain) {
        // Text without a colon parses to the empty colour, which is the colour these kinds are
        // stored under; a missing colour would find nothing.
        const PieceInfo* info = db.GetPiece(PieceId::FromString(kind));
        ASSERT_NE(info, nullptr) << kind;
        // For these kinds the template path is the kind's name below "Pieces/", with no colour
        // suffix.
        EXPECT_EQ(info->prefab, std::string("Pieces/") + kind);
    }
    // Text cut off in the middle of an array comes back as a null database, not as an exception or
    // a partly filled one.
    EXPECT_EQ(PieceDatabaseFromJsonText("{\"pieceTypeInfos\": [", nullptr).database, nullptr);
    EXPECT_NE(PieceDatabaseFromJsonText("\xEF\xBB\xBF" + text.str(), nullptr).database, nullptr) << "a byte-order mark is skipped";
}

}  // namespace
}  // namespace board
