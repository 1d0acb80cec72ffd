// Piece database: rebuild from templates, colour tokens and lookups.
#include "tests/game/board/BoardFakes.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using testing::FakeFirePiece;
using testing::FakeLockPiece;
using testing::FakeNormalPiece;

// Checks how a piece database is rebuilt from templates and how its entries are found by id, by
// kind and colour, or by class. A rebuild groups the templates by kind and then adds one entry for
// each special match id to the kinds that have colours, so a token such as "?" is found by the
// same lookups as a real colour. Token entries have no gamePrefab, and RequirePrefab returns false
// for them.
TEST(PieceDatabase, RebuildAddsTokensToColouredKindsOnly) {
    FakeNormalPiece normals[5];
    const MatchFlag colours[] = {MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green, MatchFlag::Yellow, MatchFlag::Purple};
    std::vector<const Piece*> assets;
    for (int i = 0; i < 5; ++i) {
        normals[i].matchColor = colours[i];
        assets.push_back(&normals[i]);
    }
    FakeFirePiece fire;
    // Splits the normal pieces, giving Red, Blue, Fire, Green, Yellow, Purple. Grouping only
    // neighbouring templates would produce NormalPiece twice.
    assets.insert(assets.begin() + 2, &fire);

    PieceDatabase db;
    // Set before the rebuild, which reads these ids to add the token entries.
    db.specialMatchIds = {"?", "?0"};
    // A kind no template backs; the rebuild has to replace the old list, not add to it.
    db.pieceTypeInfos.push_back(PieceTypeInfo{"Stale", false, {}});
    db.RebuildFromAssets(assets);

    ASSERT_EQ(db.AllPieceTypes().size(), 2u);
    const PieceTypeInfo* normal = db.GetPieceType("NormalPiece");
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(normal->hasMultipleColors);
    std::vector<std::string> ids;
    for (const PieceInfo& info : normal->infoPerColor) ids.push_back(info.id.ToString());
    // Colours keep the order of the templates, and the tokens follow in the order of
    // specialMatchIds.
    EXPECT_EQ(ids, (std::vector<std::string>{"NormalPiece:Red", "NormalPiece:Blue", "NormalPiece:Green",
                                             "NormalPiece:Yellow", "NormalPiece:Purple", "NormalPiece:?",
                                             "NormalPiece:?0"}));
    const PieceTypeInfo* firePiece = db.GetPieceType("FirePiece");
    ASSERT_NE(firePiece, nullptr);
    EXPECT_FALSE(firePiece->hasMultipleColors);
    ASSERT_EQ(firePiece->infoPerColor.size(), 1u);
    // The entry points at the template itself, so templates must outlive the database.
    EXPECT_EQ(firePiece->infoPerColor[0].gamePrefab, &fire);
    EXPECT_EQ(db.GetPieceType("Stale"), nullptr);

    // All pieces: kinds in order of first appearance, then each kind's entries.
    const auto all = db.AllPieces();
    // Five colours and two tokens of NormalPiece plus one FirePiece make 8. FirePiece comes last
    // although it was third among the templates.
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[0]->id.ToString(), "NormalPiece:Red");
    EXPECT_EQ(all[7]->id.ToString(), "FirePiece");
}

TEST(PieceDatabase, Lookups) {
    const testing::PieceTemplates templates;
    // Declared after templates, so it is destroyed first and its pointers into templates never
    // dangle.
    const auto db = templates.MakeDatabase();

    const PieceInfo* red = db->GetPiece<FakeNormalPiece>(MatchFlag::Red);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->gamePrefab, &templates.red);
    EXPECT_TRUE(db->RequirePrefab(*red));
    EXPECT_EQ(db->GetPiece(PieceId::FromString("NormalPiece:Blue"))->gamePrefab, &templates.blue);

    const PieceInfo* token = db->GetPiece("NormalPiece", MatchFlag("?0"));
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->gamePrefab, nullptr);
    EXPECT_FALSE(db->RequirePrefab(*token));
    EXPECT_TRUE(db->MatchFlagIsTokenOnly(MatchFlag("?")));
    EXPECT_FALSE(db->MatchFlagIsTokenOnly(MatchFlag()));

    struct Miss { PieceId id; const char* why; };
    // Near misses that a lenient lookup would accept. A missing colour prints like the empty one,
    // for example "FirePiece", but does not match it.
    const Miss misses[] = {
        {PieceId("NormalPiece", MatchFlag("red")), "colour is case-sensitive"},
        {PieceId("NormalPiece", MatchFlag()), "missing colour is not the empty colour"},
        {PieceId("FirePiece", MatchFlag::Red), "kind without that colour"},
        {PieceId("FirePiece", MatchFlag()), "missing colour on a colourless kind"},
        {PieceId("NoSuchPiece", MatchFlag::Red), "unknown kind"},
        {PieceId::Empty, "empty id"},
    };
    for (const Miss& m : misses) EXPECT_EQ(db->GetPiece(m.id), nullptr) << m.why;
    // The same kind with the empty colour is found, so the misses above come from the colour
    // alone.
    EXPECT_NE(db->GetPiece(PieceId::FromString("FirePiece")), nullptr);

    const PieceTypeInfo* normal = db->GetPieceType("NormalPiece");
    EXPECT_TRUE(normal->IsColorValid(MatchFlag::Blue));
    EXPECT_TRUE(normal->IsColorValid(MatchFlag("?")));
    // Green is a real colour, but this kind has no entry for it here: validity follows the kind's
    // own entries.
    EXPECT_FALSE(normal->IsColorValid(MatchFlag::Green));
    EXPECT_FALSE(normal->IsRotatable());
    EXPECT_TRUE(db->GetPieceType("LockPiece")->IsRotatable());
    EXPECT_TRUE(db->GetPieceType("LockPiece")->IsAttachment());
    // A default-made info has no template to ask and must still answer.
    EXPECT_FALSE(PieceTypeInfo{}.IsAttachment());
}

}  // namespace
}  // namespace board
