// Piece ids and colours: text forms, parsing, equality and hashing.
#include "game/board/pieces/PieceId.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace board {
namespace {

// Pins down the text form, parsing, equality, hashing and in-place assignment of piece ids. An id
// pairs a kind with a colour, and a colour can be missing, empty (NotMatchable) or named. Equality
// keeps these three apart, but ToString prints a missing and an empty colour alike, so the text
// does not fully stand for the id. This struct supplies just the ClassName that PieceId::Create
// needs, without a real piece class.
struct NormalPiece { static constexpr std::string_view ClassName = "NormalPiece"; };

TEST(MatchFlag, MissingEmptyAndCaseAreDistinct) {
    EXPECT_EQ(MatchFlag("Red"), MatchFlag::Red);
    EXPECT_FALSE(MatchFlag("red") == MatchFlag::Red);
    EXPECT_FALSE(MatchFlag() == MatchFlag::NotMatchable);
    EXPECT_EQ(MatchFlag(), MatchFlag(nullptr));
    // A missing colour hashes to zero, which lets an id without colour hash exactly like its
    // kind's name, as checked further down.
    EXPECT_EQ(MatchFlag().Hash(), 0u);
    EXPECT_EQ(MatchFlag::Blue.Hash(), std::hash<std::string>{}("Blue"));
    EXPECT_EQ(std::string(MatchFlag::Green), "Green");
    // Same text as an empty colour gives; IsMissing or equality has to tell them apart.
    EXPECT_EQ(MatchFlag().ToString(), "");
}

TEST(PieceId, TextForm) {
    struct Case { PieceId id; const char* text; };
    // Both colourless forms drop the colon, and without a kind the text is empty even when a
    // colour is set.
    const Case cases[] = {
        {PieceId("NormalPiece", MatchFlag::Red), "NormalPiece:Red"},
        {PieceId("FirePiece", MatchFlag::NotMatchable), "FirePiece"},
        {PieceId("FirePiece", MatchFlag()), "FirePiece"},
        {PieceId::Empty, ""},
        {PieceId("", MatchFlag::Red), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.id.ToString(), c.text);
        // The kind read in place is the kind's copy, a missing kind included.
        EXPECT_EQ(c.id.TypeNameView(), c.id.TypeName()) << c.text;
    }
}

TEST(PieceId, FromString) {
    struct Case { const char* text; PieceId expected; };
    // Parsing splits at colons and uses the first two parts, so "NormalPiece:Red:Extra" loses
    // "Extra". A trailing colon with nothing behind it means the empty colour, not a missing one.
    const Case cases[] = {
        {"NormalPiece:Red", PieceId("NormalPiece", MatchFlag::Red)},
        {"FirePiece", PieceId("FirePiece", MatchFlag::NotMatchable)},
        {"", PieceId::Empty},
        {"NormalPiece:Red:Extra", PieceId("NormalPiece", MatchFlag::Red)},
        {"NormalPiece:", PieceId("NormalPiece", MatchFlag::NotMatchable)},
    };
    for (const Case& c : cases) EXPECT_EQ(PieceId::FromString(c.text), c.expected) << c.text;
    EXPECT_TRUE(PieceId::FromString("").IsEmpty());
    // A kind without colour parses with the empty colour, not a missing one.
    EXPECT_FALSE(PieceId::FromString("FirePiece") == PieceId("FirePiece", MatchFlag()));
}

TEST(PieceId, EqualIdsHashAlikeWhateverTheirOrigin) {
    const PieceId created = PieceId::Create<NormalPiece>(MatchFlag::Red);
    const PieceId parsed = PieceId::FromString("NormalPiece:Red");
    // The colour comes from a temporary string, so it can equal MatchFlag::Red only if the text is
    // compared and not its address.
    const PieceId built("NormalPiece", MatchFlag(std::string("Red")));
    EXPECT_EQ(created, parsed);
    EXPECT_EQ(created, built);
    EXPECT_EQ(created.Hash(), parsed.Hash());
    EXPECT_EQ(created.Hash(), built.Hash());
    EXPECT_FALSE(created == PieceId::Create<NormalPiece>(MatchFlag::Blue));
    EXPECT_EQ(PieceId("FirePiece", MatchFlag()).Hash(), std::hash<std::string>{}("FirePiece"));

    std::unordered_set<PieceId> ids{created, parsed, PieceId::Empty, PieceId::Empty};
    // created and parsed collapse into one element, and the two empty ids into another.
    EXPECT_EQ(ids.size(), 2u);
}

// Assigning in place must leave nothing of the old id behind, whatever it held.
TEST(PieceId, AssignGivesTheBuiltId) {
    struct Case { PieceId start; std::string_view kind; MatchFlag flag; };
    // The starts differ in length and colour state: a long kind gives way to a short one, a named
    // colour to a missing one, and a filled kind to an empty one.
    const Case cases[] = {
        {PieceId::Empty, "NormalPiece", MatchFlag::Red},
        {PieceId("NormalPiece", MatchFlag::Blue), "FirePiece", MatchFlag::NotMatchable},
        {PieceId("AVeryLongPieceKindNameOnTheHeap", MatchFlag::Red), "NormalPiece", MatchFlag()},
        {PieceId("FirePiece", MatchFlag()), "", MatchFlag::Green},
    };
    for (const Case& c : cases) {
        // Assign changes the id in place, so each case works on a copy and the start stays intact
        // for the failure message.
        PieceId id = c.start;
        id.Assign(c.kind, c.flag);
        const PieceId built{std::string(c.kind), c.flag};
        EXPECT_EQ(id, built) << c.start.ToString() << " -> " << built.ToString();
        EXPECT_EQ(id.MatchFlag().IsMissing(), c.flag.IsMissing()) << built.ToString();
        EXPECT_EQ(id.Hash(), built.Hash()) << built.ToString();
    }
}

}  // namespace
}  // namespace board
