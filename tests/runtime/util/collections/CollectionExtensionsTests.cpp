// Tests of the list, sequence and hash-table helpers.
#include "engine/scene/Engine.h"
#include "runtime/util/collections/CollectionExtensions.h"
#include "runtime/util/random/NoiseRNG.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

using runtime::util::CollectionExtensions;
using runtime::util::ListExtensions;
using VantrelModules::Random::IRandom;
using VantrelModules::Random::NoiseRNG;
using Strings = std::vector<std::string>;

namespace {

// Counts draws and answers each Range with a fixed pick inside [min, max).
class CountingRandom final : public IRandom {
public:
    explicit CountingRandom(bool pickTop) : pickTop_(pickTop) {}
    // Counts as a draw like the other two methods, so a test can prove that a helper consumed no
    // randomness at all.
    float GetNextFloat() override { ++draws; return 0.0f; }
    int Range(int minValue, int maxValue) override {
        ++draws;
        // The upper bound is exclusive, so the highest answer is one below it: for a range from 0
        // to 4 this returns 3, or 0 when picking low.
        return pickTop_ ? maxValue - 1 : minValue;
    }
    float RangeFloat(float minValue, float) override { ++draws; return minValue; }
    int draws = 0;

private:
    bool pickTop_;
};

}  // namespace

TEST(CollectionExtensionsTest, ShufflesLeaveShortListsAloneAndSattoloMovesEverything) {
    NoiseRNG random(3);
    // With no element or just one there is nothing to exchange, and even the shuffle that moves
    // each element must return the list unchanged.
    for (int count : {0, 1}) {
        std::vector<int> list(static_cast<size_t>(count), 9);
        CollectionExtensions::Shuffle(list, random);
        CollectionExtensions::ShuffleNoSameIndices(list, random);
        EXPECT_EQ(list, std::vector<int>(static_cast<size_t>(count), 9));
    }
    // Two elements can only trade places if neither may stay, so the result is the same for each
    // seed. With three, just the two rotations leave no element at its index.
    for (int seed = 0; seed < 20; ++seed) {
        NoiseRNG seeded(seed);
        Strings pair{"a", "b"};
        CollectionExtensions::ShuffleNoSameIndices(pair, seeded);
        EXPECT_EQ(pair, (Strings{"b", "a"}));
        Strings three{"a", "b", "c"};
        CollectionExtensions::ShuffleNoSameIndices(three, seeded);
        EXPECT_TRUE(three == (Strings{"b", "c", "a"}) || three == (Strings{"c", "a", "b"})) << three[0] << three[1] << three[2];
    }
    // Forward Fisher–Yates with the lowest pick at each step leaves the order; the highest rotates it.
    std::vector<int> low{1, 2, 3, 4};
    CountingRandom lowest(false);
    CollectionExtensions::Shuffle(low, lowest);
    EXPECT_EQ(low, (std::vector<int>{1, 2, 3, 4}));
    // Four elements take three draws, since the last position has no choice left.
    EXPECT_EQ(lowest.draws, 3);
    std::vector<int> high{1, 2, 3, 4};
    CountingRandom highest(true);
    // Picking the last index each time swaps 1 and 4 to give 4, 2, 3, 1, then 2 and 1 to give 4,
    // 1, 3, 2, then 3 and 2 to give 4, 1, 2, 3.
    CollectionExtensions::Shuffle(high, highest);
    EXPECT_EQ(high, (std::vector<int>{4, 1, 2, 3}));
}

TEST(CollectionExtensionsTest, ShuffleKeepsTheElements) {
    NoiseRNG random(11);
    std::vector<int> list = CollectionExtensions::Range(0, 50);
    CollectionExtensions::Shuffle(list, random);
    // Sorting a copy and comparing it with the original range shows that no element was lost or
    // doubled.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, CollectionExtensions::Range(0, 50));
    // A shuffle may by chance return the original order, but the fixed seed makes this outcome the
    // same in each run.
    EXPECT_NE(list, sorted);
}

TEST(CollectionExtensionsTest, FirstLastAndTableReads) {
    std::vector<int> empty;
    EXPECT_THROW(CollectionExtensions::First(empty), std::out_of_range);
    // The exception is caught by hand because the message is checked too, and EXPECT_THROW looks
    // at the type alone.
    try {
        CollectionExtensions::Last(empty);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Trying to call Last on an empty collection.");
    }
    std::vector<int> list{4, 5, 6};
    EXPECT_EQ(CollectionExtensions::First(list), 4);
    EXPECT_EQ(CollectionExtensions::Last(list), 6);

    std::unordered_map<std::string, int> amounts;
    // An absent key reads as the default of the value type: 0 for an int here, the empty string
    // for the ordered map below.
    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(amounts, "lives"), 0);
    // The key does not exist yet, so the increase starts from 0 and gives 5. The negative amount
    // that follows lowers it to 3.
    CollectionExtensions::IncreaseSafely(amounts, "lives", 5);
    EXPECT_EQ(amounts["lives"], 5);
    CollectionExtensions::IncreaseSafely(amounts, "lives", -2);
    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(amounts, "lives"), 3);
    std::map<int, std::string> names{{1, "one"}};
    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(names, 2), "");
}

TEST(CollectionExtensionsTest, SwapByPositionsAndByElements) {
    std::vector<int> numbers{1, 2, 3};
    CollectionExtensions::Swap(numbers, 0, 2);
    EXPECT_EQ(numbers, (std::vector<int>{3, 2, 1}));
    // Index 3 is one past the last element, and both ends of the range are checked.
    EXPECT_THROW(CollectionExtensions::Swap(numbers, 0, 3), std::out_of_range);
    EXPECT_THROW(CollectionExtensions::Swap(numbers, -1, 0), std::out_of_range);

    struct Case { Strings list; std::string e0, e1; Strings expected; };
    // Swapping an element with itself, or with one that is not in the list, changes nothing. The
    // third case holds "a" twice and still keeps its order.
    const Case cases[] = {
        {{"a", "b", "c"}, "a", "c", {"c", "b", "a"}},
        {{"a", "b", "c"}, "b", "b", {"a", "b", "c"}},
        {{"a", "x", "a"}, "a", "a", {"a", "x", "a"}},
        {{"a", "b"}, "a", "z", {"a", "b"}},
    };
    for (const Case& c : cases) {
        Strings list = c.list;
        CollectionExtensions::Swap(list, c.e0, c.e1);
        EXPECT_EQ(list, c.expected);
    }
}

TEST(CollectionExtensionsTest, FilterMapCountAndRange) {
    const std::vector<int> list{1, 2, 3, 4};
    EXPECT_EQ(CollectionExtensions::Filter(list, [](int v) { return v % 2 == 0; }), (std::vector<int>{2, 4}));
    EXPECT_EQ(CollectionExtensions::Map(list, [](int v) { return std::to_string(v * 10); }), (Strings{"10", "20", "30", "40"}));
    EXPECT_EQ(CollectionExtensions::Count(list), 4);
    // The second argument is a count and not an end: 5 and 3 give 5, 6, 7. A count of 0 gives an
    // empty list, a negative one throws.
    EXPECT_EQ(CollectionExtensions::Range(5, 3), (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(CollectionExtensions::Range(5, 0).empty());
    EXPECT_THROW(CollectionExtensions::Range(5, -1), std::length_error);
}

TEST(CollectionExtensionsTest, AddNewAndPruneOldKeepsMatchedOldObjects) {
    struct Item {
        std::string key;
        int version;
        // Full equality covers the version as well, so the expected lists tell an object that was
        // kept from a new one with the same key.
        bool operator==(const Item&) const = default;
    };
    // The matching rule ignores the version, which is what lets an old object stand for a newer
    // one.
    const auto sameKey = [](const Item& a, const Item& b) { return a.key == b.key; };
    std::vector<Item> current{{"A", 1}, {"B", 1}};
    // A has no match and is pruned, B is matched and stays at version 1, and C is appended from
    // the new list.
    CollectionExtensions::AddNewAndPruneOld(current, std::vector<Item>{{"B", 2}, {"C", 2}}, sameKey);
    EXPECT_EQ(current, (std::vector<Item>{{"B", 1}, {"C", 2}}));

    // Of two new elements with the same key only the first is appended.
    std::vector<Item> fresh;
    CollectionExtensions::AddNewAndPruneOld(fresh, std::vector<Item>{{"D", 1}, {"D", 2}}, sameKey);
    EXPECT_EQ(fresh, (std::vector<Item>{{"D", 1}}));

    std::vector<Item> emptied{{"A", 1}};
    // With nothing in the new list no old element has a match, so all are pruned.
    CollectionExtensions::AddNewAndPruneOld(emptied, std::vector<Item>{}, sameKey);
    EXPECT_TRUE(emptied.empty());
}

TEST(CollectionExtensionsTest, GetItemsNotInIsALazyRepeatableDifference) {
    std::vector<int> superset{1, 2, 3};
    std::vector<int> subset{2};
    int comparisons = 0;
    // The counting comparer makes the laziness visible: building the difference must not compare
    // anything, and work starts only when it is walked.
    auto difference = CollectionExtensions::GetItemsNotIn(superset, subset, [&comparisons](int a, int b) {
        ++comparisons;
        return a == b;
    });
    EXPECT_EQ(comparisons, 0);
    EXPECT_EQ(std::vector<int>(difference.begin(), difference.end()), (std::vector<int>{1, 3}));
    // The vectors are passed as named objects and the result refers to them, so they must outlive
    // it and changes to them show in later walks.
    subset.push_back(3);  // later walks see the sequences as they are then
    EXPECT_EQ(std::vector<int>(difference.begin(), difference.end()), (std::vector<int>{1}));

    // Both vectors are temporaries that end with this statement, yet the result is walked on the
    // next line, so it has to keep them itself.
    auto all = CollectionExtensions::GetItemsNotIn(std::vector<int>{4, 5}, std::vector<int>{}, std::equal_to<>{});
    EXPECT_EQ(std::vector<int>(all.begin(), all.end()), (std::vector<int>{4, 5}));
}

TEST(ListExtensionsTest, GetRandomAndMoves) {
    engine::Engine running;
    CountingRandom random(true);
    // An empty list yields a default value without asking the generator, which the draw count of 0
    // confirms.
    EXPECT_EQ(ListExtensions::GetRandom(Strings{}, random), "");
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<int>{}, random), 0);
    EXPECT_EQ(random.draws, 0);
    // The generator picks the top of the range, index 2 of three elements, and a single draw is
    // enough.
    EXPECT_EQ(ListExtensions::GetRandom(Strings{"a", "b", "c"}, random), "c");
    EXPECT_EQ(random.draws, 1);
    // Without a generator argument the pick cannot be foreseen here, so either element is
    // accepted.
    const std::string picked = ListExtensions::GetRandom(Strings{"x", "y"});
    EXPECT_TRUE(picked == "x" || picked == "y");

    struct Case { const char* move; bool up; Strings expected; };
    // An element already at the edge it moves towards stays put, and so does the list when the
    // element is not in it.
    const Case cases[] = {
        {"b", true, {"b", "a", "c"}}, {"a", true, {"a", "b", "c"}}, {"z", true, {"a", "b", "c"}},
        {"b", false, {"a", "c", "b"}}, {"c", false, {"a", "b", "c"}}, {"z", false, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        Strings list{"a", "b", "c"};
        if (c.up) ListExtensions::MoveUp(list, c.move);
        else ListExtensions::MoveDown(list, c.move);
        EXPECT_EQ(list, c.expected) << c.move << c.up;
    }
}
