// The seeded noise generator, the simulation's random source over it, and the spawners' weighted
// choice.
#include "game/match3/logic/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

#include "game/match3/logic/Spawner.h"

namespace match3_random_test {

using namespace Match3::Logic;

std::vector<std::uint32_t> Draws(NoiseRNG& rng, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(rng.NextValue());
    return out;
}

TEST(NoiseRNGTest, SeedsAndStates) {
    NoiseRNG a(42), b(42), c(43);
    EXPECT_EQ(Draws(a, 5), Draws(b, 5));
    EXPECT_NE(Draws(a, 5), Draws(c, 5));
    // The first value is that of position 1.
    NoiseRNG fresh(42);
    EXPECT_EQ(fresh.NextValue(), NoiseRNGMath::Value(1u, 42));
    EXPECT_EQ(NoiseRNGMath::Value(9u, -1), NoiseRNGMath::Value(9u, 0xFFFFFFFFu));

    for (int k : {0, 1, 7}) {
        SCOPED_TRACE(k);
        NoiseRNG source(11);
        Draws(source, k);
        ByteArray state;
        source.Store(state);
        NoiseRNG other(999);
        other.Restore(state);
        EXPECT_EQ(Draws(other, 4), Draws(source, 4));
    }

    NoiseRNG seven(7);
    Draws(seven, 3);
    ByteArray state;
    seven.Store(state);
    EXPECT_EQ(state, (ByteArray{7, 0, 0, 0, 3, 0, 0, 0}));

    EXPECT_THROW(seven.Restore(ByteArray{1, 2, 3, 4, 5, 6, 7}), RandomStateError);
    EXPECT_EQ(seven.Seed(), 7u);
    EXPECT_EQ(seven.Position(), 3u);
}

TEST(NoiseRNGTest, Ranges) {
    struct Case {
        const char* what;
        std::int32_t min, max;
    };
    const Case cases[] = {{"0..10", 0, 10}, {"one value", 0, 1}, {"negative", -5, -2}, {"widest", INT32_MIN, INT32_MAX},
                          {"wider than half", -2, INT32_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NoiseRNG rng(3);
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
        }
    }
    // The ends of the value space map to the ends of the range.
    EXPECT_EQ(NoiseRNGMath::GetIntInRangeFromUint(0, 0, 10), 0);
    EXPECT_EQ(NoiseRNGMath::GetIntInRangeFromUint(0xFFFFFFFFu, 0, 10), 9);
    EXPECT_EQ(NoiseRNGMath::GetIntInRangeFromUint(0xFFFFFFFFu, INT32_MIN, INT32_MAX), INT32_MAX - 1);
    EXPECT_EQ(NoiseRNGMath::GetIntInRangeFromUint(0, INT32_MIN, INT32_MAX), INT32_MIN);

    NoiseRNG rng(5);
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(8, 2), 8);
    EXPECT_EQ(rng.Position(), 2u);
}

// Counts the draws of a source and answers from a script.
class ScriptedRandom : public IRandom {
public:
    std::vector<std::pair<int, int>> ranges;
    float Value() override { return 0; }
    std::int32_t Range(std::int32_t min, std::int32_t max) override {
        ranges.emplace_back(min, max);
        return max - 1;
    }
    void Initialize() override {}
    void Reset(std::int32_t) override {}
    void StoreState(ByteArray&) override {}
    void RestoreState(const ByteArray&) override {}
};

TEST(RandomTest, ShuffleDrawsOncePerExchange) {
    ScriptedRandom random;
    std::vector<int> one{1};
    random.ShuffleList(one);
    EXPECT_TRUE(random.ranges.empty());
    std::vector<int> none;
    random.ShuffleList(none);
    EXPECT_TRUE(random.ranges.empty());
    std::vector<int> two{1, 2};
    random.ShuffleList(two);
    EXPECT_EQ(random.ranges, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(two, (std::vector{2, 1}));
}

TEST(RandomTest, ResetsAndStates) {
    Random negative(std::make_shared<NoiseRNGFactory>()), zero(std::make_shared<NoiseRNGFactory>());
    negative.Reset(-3);
    zero.Reset(0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(negative.Range(0, 1000), zero.Range(0, 1000));

    Random kept(std::make_shared<NoiseRNGFactory>());
    kept.Reset(9);
    kept.Value();
    kept.Initialize();  // keeps the generator in use
    ByteArray state;
    kept.StoreState(state);
    EXPECT_EQ(state, (ByteArray{9, 0, 0, 0, 1, 0, 0, 0}));
    Random restored(std::make_shared<NoiseRNGFactory>());
    restored.RestoreState(state);
    EXPECT_EQ(restored.Value(), kept.Value());
}

std::shared_ptr<Spawner::SpawnType> Entry(const char* id, float weight, bool hasColor = false, ColorType color = ColorType::Red) {
    auto entry = std::make_shared<Spawner::SpawnType>();
    entry->Type.Id = id;
    entry->Weight = weight;
    entry->HasColor = hasColor;
    entry->Color = color;
    return entry;
}

TEST(SpawnerTest, WeightedChoice) {
    Spawner spawner;
    spawner.SetSpawnTypes({Entry("a", 1), Entry("b", 0), Entry("c", 3)});
    struct Case {
        float marker;
        const char* chosen;
    };
    for (const Case& c : {Case{0, "a"}, Case{0.25f, "a"}, Case{0.26f, "c"}, Case{1, "c"}, Case{-1, "a"}, Case{2, "c"}}) {
        SCOPED_TRACE(c.marker);
        EXPECT_EQ(spawner.GetSpawnType(c.marker, nullptr)->Type.Id, c.chosen);
    }
    // A marker of 0 picks the first accepted entry, whatever its weight.
    EXPECT_EQ(spawner.GetSpawnType(0, [](const auto& e) { return e.Type.Id != "a"; })->Type.Id, "b");

    Spawner zero;
    zero.SetSpawnTypes({Entry("a", 0), Entry("b", 0)});
    EXPECT_EQ(zero.GetSpawnType(0.5f, nullptr), nullptr);
    EXPECT_EQ(Spawner().GetSpawnType(0.5f, nullptr), nullptr);
}

TEST(SpawnerTest, AShortfallKeepsToTheAcceptedEntries) {
    // The walk ends without a pick when no running total reaches the target: a marker that is not
    // a number, or a filter that answers differently the second time. The list's last entry is
    // one the filter refuses (no colour), so falling back to it would answer a colour not offered.
    Spawner spawner;
    spawner.SetSpawnTypes({Entry("Pindle", 0.1f, true, ColorType::Blue), Entry("Pindle", 0.2f, true, ColorType::Green),
                           Entry("Pindle", 0.7f, true, ColorType::Yellow), Entry("Pindle", 5, false)});
    EXPECT_EQ(spawner.GetRandomColor(1.0f), ColorType::Yellow);
    EXPECT_EQ(spawner.GetRandomColor(std::numeric_limits<float>::quiet_NaN()), ColorType::Yellow);
    int asked = 0;
    // Accepts every entry while summing, then only the coloured ones.
    auto fickle = [&](const Spawner::SpawnType& e) { return ++asked <= 4 || e.HasColor; };
    const auto chosen = spawner.GetSpawnType(1.0f, fickle);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Color, ColorType::Yellow);
    EXPECT_TRUE(chosen->HasColor);

    // Only coloured "Pindle" entries give a colour.
    Spawner other;
    other.SetSpawnTypes({Entry("Gem", 1, true, ColorType::Red), Entry("Pindle", 1, false)});
    EXPECT_EQ(other.GetRandomColor(0.5f), std::nullopt);
}

TEST(SpawnerTest, CloneSharesTheList) {
    Spawner source;
    source.SetSpawnTypes({Entry("a", 1)});
    source.IsActive = true;
    source.SpawnedInARow = 3;
    Spawner clone;
    clone.Clone(source);
    EXPECT_EQ(clone.SpawnTypes(), source.SpawnTypes());
    source.SpawnTypes()->push_back(Entry("b", 1));
    EXPECT_EQ(clone.SpawnTypes()->size(), 2u);
    EXPECT_FALSE(clone.IsActive);
    EXPECT_EQ(clone.SpawnedInARow, 0);
}

} // namespace match3_random_test
