// The threshold sweep and the 1D and 2D overlap checkers: strict edges, one step per call in 1D,
// whole moves per call in 2D, net changes of a jump, restarts after Clear, values read live.
#include "ui/toolkit/panels/OverlapCheckers.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using OmbrelUI::Overlap1DChecker;
using OmbrelUI::Overlap2DChecker;
using OmbrelUI::ThresholdChecker;

struct Item {
    std::string name;
    engine::Rect rect;  // 1D checks use x as the start and x + width as the end.
};

engine::Vector2 SpanOf(Item* const& item) { return {item->rect.x, item->rect.x + item->rect.width}; }
engine::Rect RectOf(Item* const& item) { return item->rect; }

// Receives the callbacks and keeps, like the panel, each item's state; logs only real changes.
struct Receiver {
    std::map<std::string, bool> inside;
    std::vector<std::string> changes;
    int calls = 0;
    auto Callback() {
        return [this](Item* item, bool isInside) {
            ++calls;
            bool& state = inside[item->name];
            if (state != isInside) changes.push_back(item->name + (isInside ? "+" : "-"));
            state = isInside;
        };
    }
};

std::vector<Item*> Pointers(std::vector<Item>& items) {
    std::vector<Item*> out;
    for (Item& i : items) out.push_back(&i);
    return out;
}

TEST(OverlapCheckers, EmptyListsReportNothing) {
    std::vector<Item*> none;
    Receiver r;
    Overlap1DChecker<Item*> one(none, SpanOf);
    EXPECT_FALSE(one.Check({-1000, 1000}, r.Callback()));
    Overlap2DChecker<Item*> two(none, RectOf);
    two.Check({-1000, -1000, 2000, 2000}, r.Callback());
    two.StartJump();
    two.Check({0, 0, 1, 1}, r.Callback());
    two.EndJump(r.Callback());
    EXPECT_EQ(r.calls, 0);
}

TEST(OverlapCheckers, ItemsThatOnlyTouchAnEdgeStayOutside) {
    // One item at (0, 0, 10, 10); windows that touch each of its sides, and one that overlaps.
    struct Case {
        engine::Rect window;
        bool inside;
    };
    const Case cases[] = {
        {{10, 0, 5, 10}, false},  // touches its right side
        {{-5, 0, 5, 10}, false},  // touches its left side
        {{0, 10, 10, 5}, false},  // touches its top
        {{0, -5, 10, 5}, false},  // touches its bottom
        {{9.5f, 9.5f, 5, 5}, true},
    };
    for (const Case& c : cases) {
        std::vector<Item> items{{"a", {0, 0, 10, 10}}};
        auto ptrs = Pointers(items);
        Receiver r;
        Overlap2DChecker<Item*> two(ptrs, RectOf);
        two.Check(c.window, r.Callback());
        EXPECT_EQ(r.inside["a"], c.inside) << c.window.x << "," << c.window.y;

        // The same along one axis with the window's x range as the span.
        Receiver r1;
        Overlap1DChecker<Item*> one(ptrs, SpanOf);
        while (one.Check({c.window.x, c.window.x + c.window.width}, r1.Callback())) {
        }
        const bool xOverlaps = c.window.x < 10 && c.window.x + c.window.width > 0;
        EXPECT_EQ(r1.inside["a"], xOverlaps) << c.window.x;
    }
}

TEST(OverlapCheckers, OneDimensionalCheckTakesOneStepPerSweepPerCall) {
    std::vector<Item> items{{"a", {0, 0, 10, 0}}, {"b", {20, 0, 10, 0}}, {"c", {40, 0, 10, 0}}};
    auto ptrs = Pointers(items);
    Overlap1DChecker<Item*> checker(ptrs, SpanOf);
    Receiver r;
    // The span covers all three: the start sweep brings one item in per call, the end sweep
    // (whose items are all past the span's start) too.
    EXPECT_TRUE(checker.Check({-5, 100}, r.Callback()));
    EXPECT_TRUE(checker.Check({-5, 100}, r.Callback()));
    EXPECT_TRUE(checker.Check({-5, 100}, r.Callback()));
    EXPECT_FALSE(checker.Check({-5, 100}, r.Callback()));
    // The first call sets a's start flag and c's end flag; b, then c and a are whole after calls 2 and 3.
    EXPECT_THAT(r.changes, ElementsAre("b+", "c+", "a+"));
    EXPECT_EQ(r.calls, 6);

    // Moving the span past a and b takes them out, one per call, the earliest first.
    r.changes.clear();
    while (checker.Check({35, 100}, r.Callback())) {
    }
    EXPECT_THAT(r.changes, ElementsAre("a-", "b-"));

    // After Clear the sweeps start again: the next checks report items from the start of each sweep,
    // and flags set before stay set (so a and b, whose start flags are still set, show no change
    // until the end sweep reaches them).
    checker.Clear();
    r.changes.clear();
    r.calls = 0;
    while (checker.Check({-5, 100}, r.Callback())) {
    }
    EXPECT_EQ(r.calls, 6);
    EXPECT_THAT(r.changes, ElementsAre("b+", "a+"));
}

TEST(OverlapCheckers, TwoDimensionalFarMoveReportsEveryChangeInOneCall) {
    // A column of ten items, 10 high with gaps of 10.
    std::vector<Item> items;
    for (int i = 0; i < 10; ++i) items.push_back({std::to_string(i), {0, i * 20.0f, 10, 10}});
    auto ptrs = Pointers(items);
    Overlap2DChecker<Item*> checker(ptrs, RectOf);
    Receiver r;
    checker.Check({-5, -5, 20, 30}, r.Callback());  // covers 0 and 1
    EXPECT_THAT(r.changes, ElementsAre("1+", "0+"));
    r.changes.clear();
    // Covers 7 and 8. Items between pass in and out on the way (receivers compare states), but
    // the one call ends with every state right, and a second call has nothing left to report.
    checker.Check({-5, 135, 20, 30}, r.Callback());
    std::map<std::string, bool> expected;
    for (int i = 0; i < 10; ++i) expected[std::to_string(i)] = (i == 7 || i == 8);
    EXPECT_EQ(r.inside, expected);
    EXPECT_THAT(r.changes, ::testing::IsSupersetOf({"0-", "1-", "7+", "8+"}));
    r.calls = 0;
    checker.Check({-5, 135, 20, 30}, r.Callback());
    EXPECT_EQ(r.calls, 0);
}

TEST(OverlapCheckers, JumpReportsEachNetChangeOnceInSourceOrder) {
    // Items in source order 3, 0, 2, 1 along x; the window starts over "0" and "3" and jumps over "2" and "3".
    std::vector<Item> items{{"3", {30, 0, 10, 10}}, {"0", {0, 0, 10, 10}}, {"2", {20, 0, 10, 10}}, {"1", {10, 0, 10, 10}}};
    auto ptrs = Pointers(items);
    Overlap2DChecker<Item*> checker(ptrs, RectOf);
    Receiver r;
    checker.Check({0.5f, 0, 5, 10}, r.Callback());  // over "0" only
    EXPECT_THAT(r.changes, ElementsAre("0+"));

    std::vector<std::string> reported;
    checker.StartJump();
    checker.Check({25, 1, 10, 5}, [&](Item*, bool) { reported.push_back("during"); });
    EXPECT_THAT(reported, IsEmpty());
    checker.EndJump([&](Item* item, bool inside) { reported.push_back(item->name + (inside ? "+" : "-")); });
    EXPECT_THAT(reported, ElementsAre("3+", "0-", "2+"));

    // After the jump callbacks arrive again.
    Receiver after;
    checker.Check({0.5f, 0, 5, 10}, after.Callback());
    EXPECT_TRUE(after.inside["0"]);
    EXPECT_FALSE(after.inside["2"] || after.inside["3"]);
}

TEST(OverlapCheckers, ValuesAreReadAtEveryComparison) {
    // Values are read live: an item moved after construction is judged where it is now.
    int reads = 0;
    std::vector<float> values{0, 10, 20};
    ThresholdChecker<int> sweep({0, 1, 2}, false, [&](const int& i) {
        ++reads;
        return values[static_cast<size_t>(i)];
    });
    std::vector<std::pair<int, bool>> changes;
    auto record = [&](int& i, bool in) { changes.emplace_back(i, in); };
    reads = 0;
    EXPECT_TRUE(sweep.Check(5, record));
    EXPECT_FALSE(sweep.Check(5, record));
    EXPECT_EQ(reads, 3);  // item 0 once; then item 0 (still inside?) and item 1 (comes in?) once each
    values[0] = 50;       // moved out without a new checker
    EXPECT_TRUE(sweep.Check(5, record));
    EXPECT_THAT(changes, ElementsAre(std::pair{0, true}, std::pair{0, false}));

    // The descending sweep: inside when the value lies above the threshold; equal keeps the state.
    ThresholdChecker<int> down({0, 1, 2}, true, [&](const int& i) { return values[static_cast<size_t>(i)]; });
    changes.clear();
    while (down.Check(20, record)) {
    }
    EXPECT_THAT(changes, ElementsAre(std::pair{0, true}));  // 50 > 20; 20 itself stays outside
}

}  // namespace
