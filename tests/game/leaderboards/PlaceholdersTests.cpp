// The placeholder names and portraits: the text hash that seeds them, the pick by seed, the
// shipped name list and portrait database.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "core/reflection/Registry.h"
#include "engine/rendering/TextureResources.h"
#include "engine/scene/Engine.h"
#include "game/leaderboards/placeholders/RandomPortraitsAndNames.h"
#include "game/leaderboards/placeholders/StableTextHash.h"
#include "runtime/json/JsonSerializer.h"

namespace {

using namespace VantrelModules::PuzzleCloud;

// The hash values are written out because a changed hash would give every player another name.
// With 199 names, 371857150 leaves the remainder 178 and 1099313834 leaves 24, which are the
// expected indexes.
TEST(StableTextHash, IsFixedAndPicksTheSameNameOnEveryDevice) {
    struct Case {
        const char* text;
        std::int32_t hash;
        std::size_t nameIndex;
    };
    for (const Case& c : {Case{"", 371857150, 178}, Case{"abc", 1099313834, 24}}) {
        EXPECT_EQ(StableTextHash(c.text), c.hash) << c.text;
        EXPECT_EQ(IndexForSeed(StableTextHash(c.text), 199), c.nameIndex) << c.text;
        EXPECT_EQ(RandomNames::GetRandomName(c.hash), std::string(RandomNames::nameList()[c.nameIndex])) << c.text;
    }
    // The text stops at the first unit 0; a character beyond 16 bits counts as its two units.
    EXPECT_EQ(StableTextHash(std::string("ab\0cd", 5)), StableTextHash("ab"));
    // The four bytes are one character above 16 bits; the hash must change when it is added, so it
    // is not dropped.
    EXPECT_NE(StableTextHash("a\xF0\x9F\x98\x80"), StableTextHash("a"));
}

TEST(IndexForSeed, TakesTheRemaindersAbsoluteValueForEverySeed) {
    // The remainder of -5 by 3 is -2 in C++, and its absolute value 2 is the index.
    EXPECT_EQ(IndexForSeed(-5, 3), 2u);
    EXPECT_EQ(IndexForSeed(5, 3), 2u);
    EXPECT_EQ(IndexForSeed(7, 3), 1u);
    // INT_MIN has no positive counterpart in an int, so the remainder has to be taken before the
    // absolute value.
    EXPECT_LT(IndexForSeed(INT_MIN, 199), 199u);
    EXPECT_LT(IndexForSeed(INT_MIN, 3), 3u);
}

TEST(RandomNames, ShipsOneHundredNinetyNineNamesOfWhichOneHundredEighteenDiffer) {
    const auto& names = RandomNames::nameList();
    EXPECT_EQ(names.size(), 199u);
    // 81 entries repeat another one, so different seeds, and even different indexes, can give the
    // same name.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 118u);
}

TEST(RandomPortraits, AnEmptyListGivesNoneAndTheShippedDatabaseGivesTheSamePortraitForASeed) {
    EXPECT_EQ(RandomPortraitsAndNames::PortraitFrom({}, 5), nullptr);

    core::reflection::ScopedRegistry registry;
    JsonSerializer::Reset();
    // The database type is described to the registry before the first portrait is asked for, as
    // its asset is read through that description.
    PortraitsTextureDatabase::Describe(registry.Get());
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    RandomPortraitsAndNames portraits;
    const auto first = portraits.GetRandomPortrait(StableTextHash("device-1"));
    // Without this check the comparison below would also pass with two null portraits.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(portraits.GetRandomPortrait(StableTextHash("device-1")), first);
    EXPECT_EQ(PortraitsTextureDatabase::Instance()->Textures().size(), 4u);
    // The loaded database, textures and serializer state are static, so they are cleared for the
    // tests that follow.
    runtime::util::SingletonAssets::ResetAll();
    engine::TextureResources::Reset();
    JsonSerializer::Reset();
}

}  // namespace
