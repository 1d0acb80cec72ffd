// Tests of the noise, seeded and engine random sources and of the weighted lotteries.
#include "engine/scene/Engine.h"
#include "runtime/util/random/EngineRandom.h"
#include "runtime/util/random/Lottery.h"
#include "engine/rendering/Material.h"
#include "runtime/util/random/NoiseRNG.h"
#include "runtime/util/random/RandomHelper.h"
#include "runtime/util/random/SeededRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <tuple>
#include <string>
#include <vector>

using namespace VantrelModules::Random;
using VantrelModules::RuntimeTools::Random::SeededLottery;

namespace {

// Replays fixed values, so lottery picks can be steered exactly.
class ScriptedRandom final : public IRandom {
public:
    explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {}
    // Each call uses up one scripted value, and at() throws std::out_of_range if the code under
    // test draws more often than the script allows.
    float GetNextFloat() override { return values_.at(next_++); }
    // The integer and float ranges return their lower bound and leave the script untouched, so
    // GetNextFloat alone steers a pick.
    int Range(int minValue, int) override { return minValue; }
    float RangeFloat(float minValue, float) override { return minValue; }

private:
    std::vector<float> values_;
    size_t next_ = 0;
};

}  // namespace

TEST(NoiseRNGTest, HashIsBitExact) {
    // Reference values computed separately on arbitrary-precision integers masked to 32 bits.
    static_assert(NoiseRNGMath::Value(0u, 0u) == 0xBA565753u);
    EXPECT_EQ(NoiseRNGMath::Value(1u, 0u), 0x0258FDE3u);
    EXPECT_EQ(NoiseRNGMath::Value(2u, -1), 0x628123BFu);
    EXPECT_EQ(NoiseRNGMath::Value(123456u, 987654321), 0xD5EB98A6u);
    // A signed position is hashed by its 32-bit pattern, so -1 and 0xFFFFFFFF must give the same
    // value.
    EXPECT_EQ(NoiseRNGMath::Value(1u, -1), NoiseRNGMath::Value(1u, 0xFFFFFFFFu));
    EXPECT_EQ(NoiseRNGMath::Value(7u, 12345), NoiseRNGMath::Value(7u, 12345u));
}

// The generator keeps just a seed and a position. A draw first advances the position and then
// hashes it, so the first draw uses position 1 and position 0 is skipped.
TEST(NoiseRNGTest, SequenceIsTheHashOfTheAdvancingPosition) {
    NoiseRNG first;
    NoiseRNG second(0);
    EXPECT_EQ(first.GetNextValue(), NoiseRNGMath::Value(1u, 0u));
    // Default construction equals seed 0. This discarded draw brings second level with first,
    // which has already made one, so the ten comparisons below line up.
    second.GetNextValue();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(first.GetNextValue(), second.GetNextValue());

    NoiseRNG seeded(-42);
    // A negative seed wraps modulo 2^32: 4294967296 - 42 = 4294967254.
    EXPECT_EQ(seeded.seed, 4294967254u);
    // An empty range returns its lower bound yet still uses up a position, which keeps later draws
    // independent of the bounds passed in. The next hash is therefore taken at position 2.
    EXPECT_EQ(seeded.Range(5, 5), 5);
    EXPECT_EQ(seeded.position, 1u);
    EXPECT_EQ(seeded.GetNextValue(), NoiseRNGMath::Value(2u, -42));
    // Reversed float bounds give the minimum instead of throwing, and this draw advances the
    // position to 3 as well.
    EXPECT_EQ(seeded.RangeFloat(2.0f, 1.0f), 2.0f);
    EXPECT_EQ(seeded.position, 3u);
    // The divisor is 2^32 - 1, not 2^32, so the largest hash maps to exactly 1.0 and the upper end
    // can be reached.
    EXPECT_FLOAT_EQ(seeded.GetNextFloat(), static_cast<float>(NoiseRNGMath::Value(4u, -42) / 4294967295.0));
}

TEST(NoiseRNGTest, RangeMappingsStayInsideTheirBounds) {
    struct Case { uint32_t value; int min, max; int expected; };
    // The integer mapping scales the value's share of the 32-bit range to the width and excludes
    // the maximum. For 0 to 2, 2147483648 is half the range and gives 1, while 2147483647 falls
    // just short and gives 0. The largest value with 3 to 7 gives 6, never 7.
    const Case cases[] = {
        {0u, 3, 7, 3}, {4294967295u, 3, 7, 6}, {2147483648u, 0, 2, 1}, {2147483647u, 0, 2, 0},
        {4294967295u, 0, 1, 0}, {1u, -10, 10, -10}, {4294967295u, -10, 10, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(NoiseRNGMath::GetIntInRangeFromUint(c.value, c.min, c.max), c.expected) << c.value;
    // The float mapping, unlike the integer one, includes both ends: 0 gives the minimum and the
    // largest value gives the maximum itself.
    EXPECT_EQ(NoiseRNGMath::GetFloatInRangeFromUint(0u, 1.0f, 3.0f), 1.0f);
    EXPECT_EQ(NoiseRNGMath::GetFloatInRangeFromUint(4294967295u, 1.0f, 3.0f), 3.0f);
    EXPECT_EQ(NoiseRNGMath::GetDoubleFromUint(4294967295u), 1.0);

    NoiseRNG rng(99);
    std::set<int> seen;
    // The seed is fixed, so the 2000 draws are the same on each run and the check that all ten
    // values turn up cannot fail by chance.
    for (int i = 0; i < 2000; ++i) {
        const int value = rng.Range(0, 10);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 9);
        seen.insert(value);
        ASSERT_EQ(rng.Range(0, 1), 0);
    }
    EXPECT_EQ(seen.size(), 10u);
}

TEST(SeededRandomTest, SameSeedSameSequenceAndItsRangeRules) {
    // Both generators must be called in the same order with the same bounds. A draw made on one
    // side alone would shift the rest of its sequence and break the comparisons.
    SeededRandom a(7), b(7);
    for (int i = 0; i < 20; ++i) {
        const float f = a.GetNextFloat();
        EXPECT_EQ(f, b.GetNextFloat());
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
        const int r = a.Range(-3, 4);
        EXPECT_EQ(r, b.Range(-3, 4));
        EXPECT_GE(r, -3);
        EXPECT_LT(r, 4);
    }
    // Equal bounds return that bound, but reversed integer bounds throw. NoiseRNG differs here:
    // its RangeFloat answers reversed bounds with the minimum.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_THROW(a.Range(6, 5), std::invalid_argument);
    EXPECT_EQ(a.RangeFloat(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(SeededRandomFactory().MakeRandom(7)->Range(0, 1000), SeededRandom(7).Range(0, 1000));
}

TEST(EngineRandomTest, DrawsFromTheEngineGeneratorAndRefusesSeeds) {
    engine::Engine running;
    engine::Random::InitState(5);
    // The reference is a separate state with the seed just given to the shared engine generator.
    // The two agree only while nothing else draws from the engine between the paired calls below.
    engine::RandomState reference(5);
    EngineRandom source;
    EXPECT_EQ(source.GetNextFloat(), reference.value());
    EXPECT_EQ(source.Range(0, 100), reference.Range(0, 100));
    EngineRandomFactory factory;
    // The engine generator is shared, so a source cannot carry a seed of its own: the factory
    // takes 0 and throws for 1.
    EXPECT_NE(factory.MakeRandom(0), nullptr);
    EXPECT_THROW(factory.MakeRandom(1), std::invalid_argument);
    EngineRandom random;
    for (int i = 0; i < 100; ++i) {
        // The integer range excludes its top, so 2 to 4 gives 2 or 3, while the float range below
        // may return its top.
        const int value = random.Range(2, 4);
        EXPECT_TRUE(value == 2 || value == 3);
        const float f = random.RangeFloat(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(LotteryTest, PicksByRunningWeight) {
    struct Case { float r; std::string expected; };
    // The draw is scaled by the total weight of 4, and the first ticket whose running weight
    // reaches it wins. 0.25 gives 1.0, which "a" still covers; 0.26 gives 1.04 and passes on to
    // "c". "b" adds no weight, so its running total equals that of "a" and it is not picked.
    const Case cases[] = {{0.0f, "a"}, {0.25f, "a"}, {0.26f, "c"}, {1.0f, "c"}};
    for (const Case& c : cases) {
        // A new lottery and script are built for each case, because a script holds one value and a
        // pick consumes it.
        SeededLottery<std::string> lottery(std::make_shared<ScriptedRandom>(std::vector<float>{c.r}));
        lottery.Add(1.0f, "a");
        lottery.Add(0.0f, "b");
        lottery.Add(3.0f, "c");
        // Passing false leaves the winning ticket in place, so the count stays at 3.
        EXPECT_EQ(lottery.PickRandomItem(false), c.expected) << c.r;
        EXPECT_EQ(lottery.Count(), 3);
    }
}

TEST(LotteryTest, EmptyAllZeroRemovingAndModifiedLotteries) {
    SeededLottery<std::string> empty(std::make_shared<ScriptedRandom>(std::vector<float>{0.5f}));
    // With no tickets the pick returns a default-constructed item, here the empty string, even
    // when removal is requested.
    EXPECT_EQ(empty.PickRandomItem(true), "");

    SeededLottery<std::string> zeros(std::make_shared<ScriptedRandom>(std::vector<float>{0.9f}));
    zeros.Add(0.0f, "first");
    zeros.Add(0.0f, "second");
    // With a total weight of zero the scaled draw is 0 whatever the source returns, so the first
    // ticket wins.
    EXPECT_EQ(zeros.PickRandomItem(false), "first");

    SeededLottery<std::string> single(std::make_shared<ScriptedRandom>(std::vector<float>{0.5f}));
    single.Add(2.0f, "only");
    EXPECT_EQ(single.PickRandomItem(true), "only");
    EXPECT_EQ(single.Count(), 0);

    SeededLottery<std::string> modified(std::make_shared<ScriptedRandom>(std::vector<float>{0.1f}));
    modified.Add(1.0f, "a");
    modified.Add(1.0f, "b");
    int calls = 0;
    // The modifier replaces a ticket's weight whenever it is read. It captures calls by reference,
    // so the counter must outlive the lottery's use of it.
    modified.ChanceModifier = [&calls](const std::string& item, float weight) {
        ++calls;
        return item == "a" ? 0.0f : weight;
    };
    EXPECT_FLOAT_EQ(modified.GetFullWeight(), 1.0f);
    // Without the modifier the draw would scale to 0.1 * 2 = 0.2 and pick "a". With "a" at weight
    // 0 the total is 1, and 0.1 is first reached by "b".
    EXPECT_EQ(modified.PickRandomItem(false), "b");
    // GetFullWeight asks the modifier once per ticket, and the pick asks twice per ticket: once
    // for the total and once while walking to the winner.
    EXPECT_EQ(calls, 2 + 2 + 2);
}

TEST(LotteryTest, TicketOperationsAndCopies) {
    engine::Engine running;
    // Items given as a list get weight 1 apiece, and duplicates keep separate tickets.
    Lottery<int> lottery(std::vector<int>{4, 5, 4});
    EXPECT_EQ(lottery.Count(), 3);
    EXPECT_FLOAT_EQ(lottery.GetFullWeight(), 3.0f);
    lottery.ChanceModifier = [](const int&, float) { return 10.0f; };
    // Remove drops the first matching ticket only, so {4, 5, 4} becomes {5, 4}. Removing an absent
    // item, as with 7 below, changes nothing.
    lottery.Remove(4);
    ASSERT_EQ(lottery.Count(), 2);
    EXPECT_EQ(lottery.tickets[0].obj, 5);
    EXPECT_EQ(lottery.tickets[1].obj, 4);
    EXPECT_TRUE(lottery.Contains(4));
    lottery.Remove(7);
    EXPECT_EQ(lottery.Count(), 2);

    // A copy takes the tickets but not the modifier, so its full weight is 2 and not 20. Its
    // tickets are its own: clearing it leaves the original at 2.
    Lottery<int> copy(lottery);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_FALSE(copy.ChanceModifier);
    EXPECT_FLOAT_EQ(copy.GetFullWeight(), 2.0f);
    const int picked = copy.PickRandomItem(false);
    EXPECT_TRUE(picked == 4 || picked == 5);
    copy.Clear();
    EXPECT_FALSE(copy.Contains(4));
    EXPECT_EQ(lottery.Count(), 2);
}

TEST(RandomHelperTest, TheMainSeedMakesTheHelpersRepeatable) {
    // The main seed is state shared by the helpers, so it is set again at the start of each call.
    // The compiler may evaluate the tuple's arguments in any order, which is why whole tuples are
    // compared and no single helper's value is expected.
    const auto draw = [] {
        RandomHelper::SetMainSeed(2024);
        return std::make_tuple(RandomHelper::RandomInteger(0, 1000), RandomHelper::RandomString(3, 9), RandomHelper::RandomFloat(),
                               RandomHelper::RandomIntegerList(5, -3, 3), RandomHelper::RandomName(-1));
    };
    EXPECT_EQ(draw(), draw());

    RandomHelper::SetMainSeed(5);
    for (int i = 0; i < 200; ++i) {
        const float f = RandomHelper::RandomFloat();
        EXPECT_TRUE(f >= 0.0f && f < 1.0f);
        const std::string s = RandomHelper::RandomString(2, 5);
        EXPECT_TRUE(s.size() >= 2 && s.size() < 5) << s;
        EXPECT_EQ(s.find_first_not_of(RandomHelper::DefaultCharacterPool), std::string::npos) << s;
    }
    for (int value : RandomHelper::RandomIntegerList(100, -3, 3)) EXPECT_TRUE(value >= -3 && value < 3);
    EXPECT_EQ(RandomHelper::RandomInteger(4, 4), 4);
    // 1 - 1e-12 would round up to 1.0f when narrowed, so the conversion must fall back to the
    // largest float below 1 to keep the range half-open.
    EXPECT_EQ(SeededRandom::ToFloatBelowOne(1.0 - 1e-12), std::nextafter(1.0f, 0.0f));
}

TEST(RandomHelperTest, StringsTakeWholeCharactersOfThePool) {
    RandomHelper::SetMainSeed(9);
    // The upper length is exclusive, so 40 to 41 fixes the length at 40. The pool mixes a two-byte
    // and a four-byte character, so picking by byte would produce broken pieces.
    const std::string text = RandomHelper::RandomString(40, 41, "é😀");
    std::string rest = text;
    // Erasing whole characters until none is left exposes a split one, whose bytes would remain in
    // rest.
    for (const std::string piece : {"é", "😀"})
        for (size_t at; (at = rest.find(piece)) != std::string::npos;) rest.erase(at, piece.size());
    EXPECT_TRUE(rest.empty()) << text;
    EXPECT_NE(text.find("é"), std::string::npos);

    // An empty pool is accepted when no character is needed and throws once the length is at least
    // 1.
    EXPECT_EQ(RandomHelper::RandomString(0, 0, ""), "");
    EXPECT_THROW(RandomHelper::RandomString(1, 2, ""), std::invalid_argument);
    EXPECT_THROW(RandomHelper::RandomString(5, 2), std::invalid_argument);
    EXPECT_THROW(RandomHelper::RandomInteger(3, 2), std::invalid_argument);
    EXPECT_THROW(RandomHelper::RandomIntegerList(-1, 0, 2), std::invalid_argument);
}

TEST(RandomHelperTest, NamesAndPortraitsByTheSeedsRemainder) {
    const auto& names = RandomHelper::NamePool();
    struct Case {
        int seed;
        size_t index;
    };
    // The index is the magnitude of seed % 199, so -5 and 204 both give 5. The remainder has to
    // come before the sign is dropped, since the smallest int has no positive counterpart; its
    // remainder is -23, hence 23.
    for (const Case c : {Case{5, 5}, Case{-5, 5}, Case{204, 5}, Case{198, 198}, Case{199, 0}, Case{std::numeric_limits<int>::min(), 23}}) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(RandomHelper::RandomName(c.seed), names[c.index]);
    }
    // -1 is not used as an index but asks for a random name. Setting the same seed twice replays
    // the first draw, so the number drawn here predicts the name.
    RandomHelper::SetMainSeed(31);
    const int drawn = RandomHelper::RandomInteger(0, 1000);
    RandomHelper::SetMainSeed(31);
    EXPECT_EQ(RandomHelper::RandomName(-1), names[drawn % 199]);

    engine::Engine engine;
    // This relies on the shared portrait list being empty at this point; the result is then null
    // and a console message.
    EXPECT_EQ(RandomHelper::RandomPortrait(3), nullptr);
    EXPECT_TRUE(engine.console().Contains("A list of portraits hasn't been provided to the RandomHelper"));
    auto a = std::make_shared<engine::Texture2D>(1, 1), b = std::make_shared<engine::Texture2D>(2, 2);
    RandomHelper::SetPortraitList({a, b});
    // Portraits follow the same remainder rule as names: with two entries, 3 gives index 1 and -4
    // gives index 0.
    EXPECT_EQ(RandomHelper::RandomPortrait(3), b);
    EXPECT_EQ(RandomHelper::RandomPortrait(-4), a);
    // The list outlives the test, so it is emptied again for whatever runs next.
    RandomHelper::SetPortraitList({});
}
