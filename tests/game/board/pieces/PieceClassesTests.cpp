// Shipped piece templates: every kind built here loads with its fields and the piece database finds it.
#include "game/board/pieces/ChainPieces.h"
#include "game/board/pieces/PieceClasses.h"
#include "game/board/pieces/PieceDatabaseJson.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/presentation/pieces/PieceSprite.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace board {
namespace {

// Loads shipped piece templates with an engine pointed at the game's data directory and checks
// them two ways: single templates fetched by path, then the whole shipped database run through the
// same ResolvePieceTemplate callback. The fixture's constructor sets the data path and registers
// the piece and picture classes before each test body runs, since the resolver is handed nothing
// but a path.
class PieceClassesTest : public ::testing::Test {
protected:
    PieceClassesTest() {
        engine_.application().dataPath = BUBBLES_DATA_DIR;
        RegisterPieceClasses(engine_.registry());
        piecepresentation::RegisterPiecePictureComponents(engine_.registry());
    }
    engine::Engine engine_;
};

TEST_F(PieceClassesTest, TemplatesCarryTheirKindAndFields) {
    // The cast gives null both for a path that does not resolve and for a template of another
    // class, so one assertion covers both.
    const auto* red = dynamic_cast<const NormalPiece*>(ResolvePieceTemplate("Pieces/NormalPiece_Red"));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->matchColor, MatchFlag::Red);
    EXPECT_GT(red->prewarmAmount, 0);
    const auto* morph = dynamic_cast<const MorphPiece*>(ResolvePieceTemplate("Pieces/MorphPiece_Green"));
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->defaultMatchColor, MatchFlag::Green);
    const auto* bumper = dynamic_cast<const BumperPiece*>(ResolvePieceTemplate("Pieces/BumperPiece"));
    ASSERT_NE(bumper, nullptr);
    EXPECT_EQ(bumper->spriteNames.size(), 3u);
    EXPECT_NE(dynamic_cast<const InkPiece*>(ResolvePieceTemplate("Pieces/InkPiece")), nullptr);
    EXPECT_EQ(ResolvePieceTemplate("Pieces/NoSuchPiece"), nullptr);
}

TEST_F(PieceClassesTest, ShippedDatabaseResolvesEveryKindBuiltHere) {
    std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/PieceDatabase.json");
    std::stringstream text;
    text << file.rdbuf();
    const PieceDatabaseLoad load = PieceDatabaseFromJsonText(text.str(), ResolvePieceTemplate);
    ASSERT_NE(load.database, nullptr);
    // Built by the power, beehive, squid and boss work.
    const std::set<std::string> elsewhere = {"FirePiece", "PowerPieceHorizontal", "PowerPieceVertical", "PowerPieceTriple",
                                             "ComboPowerPiece", "BeehivePiece", "SquidPiece", "BossCheckpointPiece"};
    int resolved = 0;
    for (const PieceInfo* info : load.database->AllPieces()) {
        // Skips entries without a template path, such as colour tokens. TypeName leaves the colour
        // out, so one name in the set covers a kind in all its colours.
        if (info->prefab.empty() || elsewhere.count(info->id.TypeName())) continue;
        ASSERT_NE(info->gamePrefab, nullptr) << info->prefab;
        // Compares whole ids, so an entry for one colour that points at another colour's template
        // fails although the class is right.
        EXPECT_EQ(info->gamePrefab->TypeId(), info->id) << info->prefab;
        ++resolved;
    }
    // The exact count keeps the loop from passing by skipping everything; it has to change when a
    // shipped entry with a template is added or removed.
    EXPECT_EQ(resolved, 65);
}

}  // namespace
}  // namespace board
