// Tests of BetterList: growth, stack use, removal, insertion, trimming and live enumeration.
#include "runtime/util/collections/BetterList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VantrelModules::CollectionUtilities::BetterList;

namespace {

// Copies through the list's own iterators, so the result holds the elements up to size and leaves
// out unused slots of the buffer.
template <typename T>
std::vector<T> Items(const BetterList<T>& list) {
    return std::vector<T>(list.begin(), list.end());
}

BetterList<std::string> ListOf(std::initializer_list<std::string> items) {
    BetterList<std::string> list;
    for (const auto& item : items) list.Add(item);
    return list;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(BetterListTest, NewListHasNoStorage) {
    BetterList<int> list;
    EXPECT_EQ(list.size, 0);
    EXPECT_EQ(list.buffer, nullptr);
    EXPECT_FALSE(list.Contains(0));
    EXPECT_TRUE(Items(list).empty());
    EXPECT_EQ(list.ToArray(), nullptr);
    // Accepts std::out_of_range too, which derives from std::logic_error; what matters is that a
    // list without storage refuses both calls.
    EXPECT_THROW(list.Peek(), std::logic_error);
    EXPECT_THROW(list.Pop(), std::logic_error);
}

TEST(BetterListTest, GrowsTo32ThenDoublesAndRestartsAfterTrim) {
    BetterList<int> list;
    list.Add(0);
    EXPECT_EQ(list.Capacity(), 32);
    // Brings the count to 33, one more than the first block of 32 holds, so the capacity doubles
    // to 64.
    for (int i = 1; i < 33; ++i) list.Add(i);
    EXPECT_EQ(list.Capacity(), 64);
    for (int i = 33; i < 40; ++i) list.Add(i);
    // ToArray trims the storage from 64 slots to the 40 in use and returns that same buffer. The
    // next Add finds it full and doubles 40 to 80.
    auto array = list.ToArray();
    EXPECT_EQ(list.Capacity(), 40);
    EXPECT_EQ(array, list.buffer);
    list.Add(40);
    EXPECT_EQ(list.Capacity(), 80);
    EXPECT_EQ(list[39], 39);
    EXPECT_EQ(list[40], 40);

    BetterList<int> small;
    for (int i = 0; i < 5; ++i) small.Add(i);
    small.ToArray();
    // The trim left 5 slots, and doubling would give 10, but growth does not go below 32.
    small.Add(5);
    EXPECT_EQ(small.Capacity(), 32);
}

TEST(BetterListTest, ClearKeepsStorageAndReleaseDropsIt) {
    BetterList<int> list;
    list.Add(1);
    // Sharing ownership of the old storage keeps its address occupied, so the inequality after
    // Release cannot fail through reuse of the same memory.
    const auto storage = list.buffer;
    list.Clear();
    EXPECT_EQ(list.size, 0);
    list.Add(2);
    EXPECT_EQ(list.buffer, storage);
    list.Release();
    EXPECT_EQ(list.buffer, nullptr);
    list.Add(3);
    EXPECT_NE(list.buffer, storage);
    EXPECT_EQ(list.Capacity(), 32);
}

TEST(BetterListTest, WorksAsAStack) {
    auto list = ListOf({"a", "b", "c"});
    EXPECT_EQ(list.Pop(), "c");
    EXPECT_EQ(list.Peek(), "b");
    EXPECT_EQ(list.size, 2);
    // Last returns a reference, so the assignment replaces "b" inside the list.
    list.Last() = "z";
    EXPECT_EQ(Items(list), (Strings{"a", "z"}));
    list.Clear();
    // After Clear the storage is still there but holds no elements, and Peek reports that as an
    // index out of range.
    EXPECT_THROW(list.Peek(), std::out_of_range);
}

TEST(BetterListTest, RemoveTakesOnlyTheFirstMatch) {
    auto list = ListOf({"a", "b", "a", "c"});
    list.Remove("a");
    EXPECT_EQ(Items(list), (Strings{"b", "a", "c"}));
    // A value that is not in the list leaves it unchanged and raises nothing.
    list.Remove("x");
    EXPECT_EQ(Items(list), (Strings{"b", "a", "c"}));
    BetterList<std::string> empty;
    // Removing from a list that has never stored anything must neither throw nor allocate a
    // buffer.
    empty.Remove("a");
    EXPECT_EQ(empty.buffer, nullptr);
}

TEST(BetterListTest, RemoveAtShiftsAndIgnoresIndicesPastTheEnd) {
    auto list = ListOf({"a", "b", "c"});
    // Index 3 equals the size. It is ignored quietly, unlike a negative index, which throws.
    list.RemoveAt(3);
    EXPECT_EQ(Items(list), (Strings{"a", "b", "c"}));
    list.RemoveAt(0);
    EXPECT_EQ(Items(list), (Strings{"b", "c"}));
    EXPECT_EQ(list[2], "");  // the freed slot holds no stale element
}

TEST(BetterListTest, NegativeRemoveAtFailsWithoutShrinking) {
    auto list = ListOf({"a", "b"});
    // The check has to come before the size is lowered; otherwise the failed call would lose the
    // last element.
    EXPECT_THROW(list.RemoveAt(-1), std::out_of_range);
    EXPECT_EQ(list.size, 2);
    EXPECT_EQ(Items(list), (Strings{"a", "b"}));
}

TEST(BetterListTest, InsertRangePlacesItemsAndChecksTheIndexFirst) {
    struct Case { Strings insert; int index; Strings expected; };
    // Index 2 equals the size and appends, index 0 puts the items in front, and an empty range
    // changes nothing.
    const Case cases[] = {
        {{"x", "y"}, 1, {"a", "x", "y", "b"}},
        {{"x"}, 0, {"x", "a", "b"}},
        {{"x"}, 2, {"a", "b", "x"}},
        {{}, 1, {"a", "b"}},
    };
    for (const Case& c : cases) {
        auto list = ListOf({"a", "b"});
        list.InsertRange(c.insert, c.index);
        EXPECT_EQ(Items(list), c.expected);
    }
    auto list = ListOf({"a", "b"});
    // With two elements, 2 is the last valid index. Both refused calls must leave the list as it
    // was, so the index is checked before anything is moved.
    EXPECT_THROW(list.InsertRange(Strings{"x"}, 3), std::out_of_range);
    EXPECT_THROW(list.InsertRange(Strings{"x"}, -1), std::out_of_range);
    EXPECT_EQ(Items(list), (Strings{"a", "b"}));
}

TEST(BetterListTest, ToArrayHandsOutTheOwnStorage) {
    auto list = ListOf({"a", "b"});
    auto array = list.ToArray();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->size(), 2u);
    // The returned array is the list's buffer and not a copy, so a write through the list shows in
    // it.
    list[0] = "q";
    EXPECT_EQ((*array)[0], "q");
    list.Clear();
    // Trimming an empty list drops its storage, and null is returned instead of an empty array.
    EXPECT_EQ(list.ToArray(), nullptr);
    EXPECT_EQ(list.buffer, nullptr);
}

TEST(BetterListTest, IndexerChecksTheCapacityNotTheSize) {
    BetterList<int> list;
    EXPECT_THROW(list[0], std::logic_error);
    list.Add(7);
    // One element is stored but the capacity is 32, so slot 31 can be read although it lies beyond
    // the size. Index 32 is the first one refused.
    EXPECT_NO_THROW(list[31]);
    EXPECT_THROW(list[32], std::out_of_range);
    EXPECT_THROW(list[-1], std::out_of_range);
}

TEST(BetterListTest, EnumerationIsLiveAndAddRangeOfItselfAppendsASnapshot) {
    BetterList<int> list;
    list.Add(1);
    list.Add(2);
    std::vector<int> seen;
    // A range-based for takes the end iterator once, before the loop. The 3 added on the way is
    // still visited, so the iterators must follow the list's current size.
    for (int value : list) {
        seen.push_back(value);
        if (value == 1) list.Add(3);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    list.Clear();
    EXPECT_TRUE(Items(list).empty());  // storage but no elements

    list.AddRange(std::vector<int>{4, 5});
    // The source is the list itself, and the append must stop after the two elements it held at
    // the start, giving 4, 5, 4, 5.
    list.AddRange(list);
    EXPECT_EQ(Items(list), (std::vector<int>{4, 5, 4, 5}));
    EXPECT_TRUE(list.Contains(5));
    // The comparer gets the list's element first and the sought item second: 5 * 2 equals 10,
    // whereas swapped arguments would find no match.
    EXPECT_TRUE(list.Contains(10, [](int element, int item) { return element * 2 == item; }));
    EXPECT_FALSE(list.Contains(3));
}
