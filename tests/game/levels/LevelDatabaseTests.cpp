// Level databases: metadata decoding, the gate index conversions, difficulty, revision and the
// database file form.
#include "game/levels/LevelDifficultyModifiersRegistry.h"
#include "game/levels/LevelEntryJson.h"
#include "game/levels/LevelProxy.h"
#include "tests/game/levels/LevelDataFakes.h"

#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <optional>
#include <typeindex>

namespace levels {
namespace {

using testing::GateStub;
using testing::LevelEntryStub;
using testing::MakeDatabase;
using testing::Stub;

// The exact class of an entry's metadata; none for an entry without.
std::optional<std::type_index> MetaDataClass(ILevelCollection& collection, int index) {
    // Gives the dynamic type, because typeid is applied to a reference to a polymorphic object;
    // applied to the pointer it would give the same answer for every entry. The null check comes
    // first, as there is no object to ask otherwise.
    const auto metaData = GetLevelMetaData(collection, index);
    if (!metaData) return std::nullopt;
    const LevelMetaData& data = *metaData;
    return std::type_index(typeid(data));
}

// Entries that decode to nothing come in several forms, and all give null instead of throwing: an
// empty class name, an unknown one, metadata text that is a list, and an index outside the six
// entries.
TEST(LevelMetaDataDecoding, ClassesByStoredName) {
    auto database = MakeDatabase({Stub(""), Stub("NoSuchMetaData"), GateStub(7), Stub("LevelAsset+MetaData"),
                                  Stub("GateMetaData", "x", -1, "[1,2]"), Stub("BossLevelMetaData")});
    EXPECT_EQ(GetLevelMetaData(*database, 0), nullptr);
    EXPECT_EQ(GetLevelMetaData(*database, 1), nullptr);
    const auto gate = std::dynamic_pointer_cast<GateMetaData>(GetLevelMetaData(*database, 2));
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->gateIndex, 7);
    EXPECT_EQ(gate->levelCount, 5);
    EXPECT_EQ(MetaDataClass(*database, 3), std::type_index(typeid(LevelAssetMetaData)));
    EXPECT_EQ(GetLevelMetaData(*database, 4), nullptr) << "metadata text that is no object";
    EXPECT_EQ(MetaDataClass(*database, 5), std::type_index(typeid(BossLevelMetaData)));
    EXPECT_EQ(GetLevelMetaData(*database, 6), nullptr);
    EXPECT_EQ(GetLevelMetaData(*database, -1), nullptr);

    // Decoded once and kept; a stub that decoded to none is decoded again.
    EXPECT_EQ(GetLevelMetaData(*database, 2), gate);
    // Entry 1 gave none above, so nothing was kept for it and the new class name takes effect on
    // the next call.
    database->levelStubs[1].metaClassType = "DummyLevelMetaData";
    EXPECT_EQ(MetaDataClass(*database, 1), std::type_index(typeid(DummyLevelMetaData)));
}

TEST(LevelMetaDataDecoding, EveryStoredNameIsRegisteredOnce) {
    for (const char* name : {"LevelMetaData", "GateMetaData", "PuzzleLevelMetaData", "LevelAsset+MetaData", "BossLevelMetaData",
                             "EndlessLevelMetaData", "RewardLevelMetaData", "DummyLevelMetaData"})
        EXPECT_TRUE(LevelMetaDataRegistry::Current().Contains(name)) << name;
    // A registry of its own, so the refused second registration does not touch the shared one that
    // other tests decode with.
    LevelMetaDataRegistry registry;
    registry.Register<GateMetaData>();
    EXPECT_THROW(registry.Register<GateMetaData>(), std::logic_error);
}

// The cases share a four-entry map with its one gate at position 1, so positions up to 0 agree in
// both numberings and later ones differ by one.
class GateIndexTest : public ::testing::Test {
protected:
    // Must stay above the database, whose initialiser calls it; members are initialised in the
    // order they are declared.
    testing::LevelDataRun run;
    // [level, gate, level, level]
    std::shared_ptr<MapLevelDatabase> database =
        run.Add(MakeDatabase({LevelEntryStub("a", 1), GateStub(0), LevelEntryStub("b", 2), LevelEntryStub("c", 3)}));
    // Does not check the index, so the tests can also ask about negative positions and positions
    // past the end.
    LevelProxy At(int index) const { return LevelProxy(MapIdentifier("Main"), std::vector<int>{index}); }
};

// A dot index is a position among all entries; a non-gate index counts past the gates. Level "b"
// is dot 2 but non-gate 1, as one gate stands before it.
TEST_F(GateIndexTest, ConversionsBothWays) {
    struct Case {
        int nonGate;
        int dot;
    };
    for (const Case c : {Case{0, 0}, Case{1, 2}, Case{2, 3}}) {
        EXPECT_EQ(database->NonGateIndexToDotIndex(At(c.nonGate)), c.dot) << c.nonGate;
        EXPECT_EQ(database->DotIndexToNonGateIndex(At(c.dot)), c.nonGate) << c.dot;
    }
    // A gate counts itself: dot 1 less one gate is 0, the same answer as for the level before it.
    EXPECT_EQ(database->DotIndexToNonGateIndex(At(1)), 0) << "the gate entry itself";
    // Negative indexes come back unchanged in both directions, so a caller's "none" value survives
    // the conversion.
    EXPECT_EQ(database->NonGateIndexToDotIndex(At(-1)), -1);
    EXPECT_EQ(database->DotIndexToNonGateIndex(At(-3)), -3);
    // Takes a dot index and gives the gate number stored in the metadata; a level or a position
    // past the end gives -1.
    EXPECT_EQ(database->GetGateIndex(1), 0);
    EXPECT_EQ(database->GetGateIndex(0), -1);
    EXPECT_EQ(database->GetGateIndex(9), -1);
    // Goes the other way, from gate number to stub. The result points into the levelStubs vector,
    // so adding entries can invalidate it.
    EXPECT_EQ(database->GetGateStubFromIndex(0), &database->levelStubs[1]);
    EXPECT_EQ(database->GetGateStubFromIndex(1), nullptr);
}

// The first question walks the whole map and answers the rest from the cache: asked from the
// far end first, and past the end, the answers are those of the walk.
TEST_F(GateIndexTest, AnswersDoNotDependOnTheOrderOfAsking) {
    struct Case {
        int index;
        int dot;  // of the index taken as a non-gate index
        int nonGate;  // of the index taken as a dot
    };
    // With four entries and one gate, past-the-end answers shift by that one gate: non-gate 5
    // becomes dot 6, and dot 5 becomes non-gate 4. The largest index comes first, so the smaller
    // ones are answered after the walk it started.
    for (const Case c : {Case{5, 6, 4}, Case{3, 4, 2}, Case{2, 3, 1}, Case{1, 2, 0}, Case{0, 0, 0}}) {
        EXPECT_EQ(database->NonGateIndexToDotIndex(At(c.index)), c.dot) << c.index;
        EXPECT_EQ(database->DotIndexToNonGateIndex(At(c.index)), c.nonGate) << c.index;
    }
}

// An index asked once keeps its answer when entries come later; the walk the next new index
// starts only adds answers, past the end by the count of the class's entries then.
TEST_F(GateIndexTest, AnEarlierAnswerStaysWhenTheCollectionGrows) {
    // Non-gate 3 does not exist yet, as the levels are non-gates 0 to 2. Its answer is 3 plus one
    // gate, and that 4 is what gets cached.
    EXPECT_EQ(database->NonGateIndexToDotIndex(At(3)), 4);
    EXPECT_EQ(database->DotIndexToNonGateIndex(At(4)), 3);
    database->levelStubs.push_back(GateStub(1));
    database->levelStubs.push_back(LevelEntryStub("d", 4));
    // Now six entries with two gates: non-gate 4 is past the end, so it becomes 4 + 2 = 6.
    EXPECT_EQ(database->NonGateIndexToDotIndex(At(4)), 6);
    // Level "d" is non-gate 3 by now and sits at dot 5, so a new walk would give 5. The cached 4
    // holds.
    EXPECT_EQ(database->NonGateIndexToDotIndex(At(3)), 4) << "asked before the entries came";
    EXPECT_EQ(database->NonGateIndexToDotIndex(At(2)), 3);
    EXPECT_EQ(database->DotIndexToNonGateIndex(At(6)), 4);
    EXPECT_EQ(database->DotIndexToNonGateIndex(At(5)), 3);
    // Dot 4 is now the second gate, for which a new walk would give 4 - 2 = 2. The cached 3 holds.
    EXPECT_EQ(database->DotIndexToNonGateIndex(At(4)), 3) << "asked before the entries came";
}

// The class argument says what is skipped in place of gates. The same index is asked with
// different classes on one database, so a cache keyed by index alone would return the wrong count.
TEST_F(GateIndexTest, ClassesCompareExactlyAndTheCachesKeepThemApart) {
    // Every level entry is a LevelAsset+MetaData, a subclass of PuzzleLevelMetaData: counting
    // the base class finds nothing, counting the exact class finds the three levels.
    EXPECT_EQ(database->DotIndexToNonGateIndex(At(3), typeid(PuzzleLevelMetaData)), 3);
    // All three levels stand at or before dot 3, so 3 - 3 = 0.
    EXPECT_EQ(database->DotIndexToNonGateIndex(At(3), typeid(LevelAssetMetaData)), 0);
    EXPECT_EQ(database->DotIndexToNonGateIndex(At(3)), 2);
    // With levels skipped, the gate is the one entry left, at index 0. Index 1 is therefore past
    // the end and becomes 1 + 3 = 4.
    EXPECT_EQ(database->NonGateIndexToDotIndex(At(1), typeid(LevelAssetMetaData)), 4);
    EXPECT_EQ(database->NonGateIndexToDotIndex(At(1)), 2);

    // An entry without metadata never counts as a gate.
    database->levelStubs[1] = Stub("");
    // A second database is needed because the first has already cached answers that count the
    // gate. Here nothing is a gate, so dot 3 stays 3.
    auto fresh = run.Add(MakeDatabase(database->levelStubs, "Other"));
    EXPECT_EQ(fresh->DotIndexToNonGateIndex(LevelProxy(MapIdentifier("Other"), std::vector<int>{3})), 3);
}

TEST_F(GateIndexTest, RewardOrdinalsAndMapProgress) {
    auto rewards = run.Add(MakeDatabase({Stub("RewardLevelMetaData"), LevelEntryStub("a", 1), Stub("RewardLevelMetaData"),
                                         Stub("RewardLevelMetaData")}, "Rewards"));
    const auto at = [](int index) { return LevelProxy(MapIdentifier("Rewards"), std::vector<int>{index}); };
    struct Case {
        int index;
        int ordinal;
    };
    // Rewards at 0, 2 and 3 are numbered 0, 1 and 2. Entry 1 is no reward and gives 3, the number
    // of rewards in the map, so callers cannot test for -1 here.
    for (const Case c : {Case{0, 0}, Case{2, 1}, Case{3, 2}, Case{1, 3}}) EXPECT_EQ(rewards->GetRewardAssetIndex(at(c.index)), c.ordinal) << c.index;
    EXPECT_EQ(database->GetLevelProgress(At(2)), 2.0);
    // Here a position past the end does give -1.
    EXPECT_EQ(database->GetLevelProgress(At(9)), -1.0);
}

// Calls one fixed index hard and counts the questions, so a test can see both the answer and how
// often it was consulted.
struct HardFor : ILevelDifficultyModifier {
    explicit HardFor(int index) : index(index) {}
    bool IsLevelHard(const LevelProxy& level) const override {
        ++asked;
        return level.Index() == index;
    }
    int index;
    // Mutable because the interface's question is const.
    mutable int asked = 0;
};

// Checks the order of precedence. For index 1 the list and a modifier both say hard, yet the gate
// rule wins; the other indexes show a modifier, the list and the default deciding.
TEST_F(GateIndexTest, DifficultyGatesThenModifiersThenTheList) {
    // One entry shorter than the map, so index 3 has no stored difficulty and depends on the
    // modifiers.
    database->levelDifficultyList = {LevelDifficulty::Normal, LevelDifficulty::Hard, LevelDifficulty::Hard};
    auto modifiers = std::make_shared<LevelDifficultyModifiersRegistry>();
    auto hardOnGate = std::make_shared<HardFor>(1);
    auto hardOnThree = std::make_shared<HardFor>(3);
    modifiers->Register(hardOnGate);
    modifiers->Register(hardOnThree);
    modifiers->Register(hardOnGate);
    database->Initialize(modifiers);

    EXPECT_EQ(database->GetLevelDifficulty(1), LevelDifficulty::Normal) << "a gate, whatever the rest say";
    EXPECT_EQ(database->GetLevelDifficulty(2), LevelDifficulty::Hard) << "from the list";
    EXPECT_EQ(database->GetLevelDifficulty(3), LevelDifficulty::Hard) << "from a modifier, past the list's end";
    EXPECT_EQ(database->GetLevelDifficulty(0), LevelDifficulty::Normal);
    // The gate question does not reach the modifiers, so the three calls come from indexes 2, 3
    // and 0. Keeping the duplicate would have raised the count.
    EXPECT_EQ(hardOnGate->asked, 3) << "registered twice, asked once per question";
    // Takes the modifiers away again; index 3 is past the list, so it falls back to Normal.
    database->Initialize(nullptr);
    EXPECT_EQ(database->GetLevelDifficulty(3), LevelDifficulty::Normal);
}

// Without bundle info the file name and revision come from the application's version code, while
// the URL and the analytics name stay empty. Once info is set, its file name alone decides.
TEST(LevelDatabaseRevision, FromTheBundleFileName) {
    engine::Engine engine;
    engine.application().versionCode = 4711;
    auto database = MakeDatabase({});
    EXPECT_EQ(database->AssetBundleFilename(), "LevelDatabase-android-4711.assetbundle");
    EXPECT_EQ(database->DatabaseRevision(), 4711);
    EXPECT_EQ(database->AssetBundleURL(), "");
    EXPECT_EQ(database->AssetBundleFilenameForAnalytics(), "");

    struct Case {
        const char* filename;
        int revision;
    };
    // In the names that give a number it is the fifth dash-separated piece, with one more after
    // it: 512 and 7. A missing piece, one that is no whole number, or one too large for an int
    // gives -1, not the version code.
    for (const Case c : {Case{"LevelDatabase-android-Main-r-512-x.assetbundle", 512}, Case{"a-b-c-d-e-1.2.0-f.assetbundle", -1},
                         Case{"a-b-c-d-7-f.assetbundle", 7}, Case{"LevelDatabase-android-Main-512.assetbundle", -1},
                         Case{"a-b-c-d-99999999999-f.assetbundle", -1}, Case{"", -1}}) {
        // The info is replaced on the same database each round, so the revision has to be worked
        // out from the present name and not remembered.
        database->assetBundleInfo = AssetBundleInfo{"https://cdn/x", c.filename, std::nullopt, std::nullopt};
        EXPECT_EQ(database->DatabaseRevision(), c.revision) << c.filename;
        EXPECT_EQ(database->AssetBundleFilenameForAnalytics(), c.filename);
    }
}

// Decoding gives either a database or an error text. The second argument names the source and is
// put in front of the error.
TEST(LevelDatabaseFile, ReadsTheFieldsAndRefusesBadOnes) {
    LevelDatabaseClassRegistry classes;
    RegisterStandInLevelDatabases(classes);
    const auto load = DecodeLevelDatabase(R"({"_type_":"TournamentLevelDatabase","gatesQuant":2,"levelDifficultyList":[2,0],
        "levelStubs":[{"metaClassType":"GateMetaData","metaDataAsJson":"{\"gateIndex\":3}","assetResourcePath":"p",
        "humanNumber":4,"index":0,"starThresholds":[1,2,3]}]})",
                                          "t", classes);
    ASSERT_NE(load.database, nullptr) << load.error;
    // The text names no map; the identifier comes from the class chosen by "_type_".
    EXPECT_EQ(load.database->GetMapAndLevelsIdentifier(), MapIdentifier("Tournament"));
    EXPECT_TRUE(IsLevelDatabaseOfClass(*load.database, "TournamentLevelDatabase"));
    EXPECT_FALSE(IsLevelDatabaseOfClass(*load.database, "MainLevelDatabase"));
    EXPECT_EQ(load.database->gatesQuant, 2);
    // Stored 2 reads as Hard and 0 as Unspecified; a 3 is refused below.
    EXPECT_EQ(load.database->levelDifficultyList, (std::vector<LevelDifficulty>{LevelDifficulty::Hard, LevelDifficulty::Unspecified}));
    ASSERT_EQ(load.database->levelStubs.size(), 1u);
    EXPECT_EQ(load.database->levelStubs[0].starThresholds, (std::array<int, 3>{1, 2, 3}));
    // The metadata is JSON held inside a JSON string, so the gate number 3 passes through two
    // decodings.
    EXPECT_EQ(load.database->GetGateIndex(0), 3);

    struct Case {
        const char* text;
        const char* error;
    };
    // Errors read as source, field path with list position, then reason. An unknown metadata class
    // is refused here, whereas a stub built in memory with such a name just has no metadata.
    for (const Case c : {Case{"[]", "f: not a JSON object"},
                         Case{R"({"_type_":"Nope"})", "f: _type_: unknown level database class \"Nope\""},
                         Case{R"({"_type_":"MainLevelDatabase","levelStubs":[{"starThresholds":[1,2]}]})",
                              "f: levelStubs[0].starThresholds: not a list of three whole numbers"},
                         Case{R"({"_type_":"MainLevelDatabase","levelStubs":[{"metaClassType":"Gate"}]})",
                              "f: levelStubs[0].metaClassType: unknown class Gate"},
                         Case{R"({"_type_":"MainLevelDatabase","levelDifficultyList":[3]})",
                              "f: levelDifficultyList: each entry is 0, 1 or 2"}}) {
        const auto refused = DecodeLevelDatabase(c.text, "f", classes);
        EXPECT_EQ(refused.database, nullptr) << c.text;
        EXPECT_EQ(refused.error, c.error);
    }
    // Bundles must store the database under exactly this name, with the map id's own capitals and
    // the rest in lower case.
    EXPECT_EQ(LevelDatabase::GetAssetName(MapIdentifier("Main")), "Mainleveldatabase");
}

}  // namespace
}  // namespace levels
