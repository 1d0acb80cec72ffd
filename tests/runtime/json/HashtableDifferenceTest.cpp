// Dotted-path differences between settings tables.
#include "runtime/json/HashtableDifference.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/json/IntComparer.h"
#include "runtime/json/MiniJSON.h"

using namespace VantrelModules::JSON;
using Vantrel::HashtableDifference;
using Result = HashtableDifference::CallbackResult;

namespace {

// Decodes pairs of JSON tables, walks their differences and compares the reported paths, deletion
// flags and values as text. Further tests cover the equality rules the walk depends on, stopping
// early, and collecting the differences into two tables. The last test is separate and uses the
// integer comparer as both hash and equality of a standard map.
HashtablePtr Table(const char* json) {
    auto table = MiniJSON::jsonDecode(json).tryHashtable();
    EXPECT_NE(table, nullptr) << json;
    return table;
}

// Each report as "path|deleted|value written compact".
std::vector<std::string> Reports(const Hashtable& current, const Hashtable& next, const std::string& root) {
    std::vector<std::string> out;
    // The walk returns true when it runs to the end, which it must do here because the callback
    // never asks to stop.
    EXPECT_TRUE(HashtableDifference::EnumerateDifferences(
        current, next, root, [&](const std::string& path, bool deleted, const JsonValue& value) {
            out.push_back(path + "|" + (deleted ? "true" : "false") + "|" + MiniJSON::jsonEncode(value));
            return Result::Continue;
        }));
    return out;
}

} // namespace

TEST(HashtableDifference, ReportsChangesThenRemovalsAsDottedPaths) {
    struct Case {
        const char* current;
        const char* next;
        const char* root;
        std::vector<std::string> reports;
    };
    // The root is put in front of each path as it is, so it has to bring its own dot:
    // "privateSettings." and "c" give "privateSettings.c". Nested tables are compared key by key,
    // but a changed list is reported whole, as is a value that turns from a scalar into a table or
    // back. A removed key is reported with the value true, while a key set to null is a change and
    // not a removal.
    const Case cases[] = {
        {R"({"a":1,"b":{"c":[1,2]}})", R"({"a":1,"b":{"c":[1,2]}})", "", {}},
        {R"({"a":1,"b":2})", R"({"a":1,"c":3})", "privateSettings.",
         {"privateSettings.c|false|3", "privateSettings.b|true|true"}},
        {R"({"x":{"y":1,"z":2}})", R"({"x":{"y":5}})", "", {"x.y|false|5", "x.z|true|true"}},
        {R"({"l":[1,2]})", R"({"l":[1,2,3]})", "", {"l|false|[1,2,3]"}},
        {R"({"a":1})", R"({"a":null})", "", {"a|false|null"}},
        {R"({"a":null})", R"({"a":null})", "", {}},
        {R"({"a":null})", R"({"a":0})", "", {"a|false|0"}},
        {R"({"w":{"coins":1}})", R"({"w":{"coins":2}})", "privateSettings.", {"privateSettings.w.coins|false|2"}},
        // A nested table's removals come before the enclosing table's later keys.
        {R"({"n":{"gone":1},"m":1,"old":1})", R"({"n":{},"m":2})", "", {"n.gone|true|true", "m|false|2", "old|true|true"}},
        {R"({"s":5})", R"({"s":{"t":1}})", "", {"s|false|{\"t\":1}"}},
        {R"({"s":{"t":1}})", R"({"s":5})", "", {"s|false|5"}},
        {R"({"l":[{"a":1}]})", R"({"l":[{"a":1}]})", "", {}},
        {R"({"l":[{"a":1}]})", R"({"l":[{"a":2}]})", "", {"l|false|[{\"a\":2}]"}},
        {R"({"l":{"0":1}})", R"({"l":[1]})", "", {"l|false|[1]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " -> " + c.next);
        EXPECT_EQ(Reports(*Table(c.current), *Table(c.next), c.root), c.reports);
    }
}

TEST(HashtableDifference, ScalarsCompareByTextForm) {
    Hashtable current{{"long", std::int64_t{5}}, {"flag", true}, {"f", 0.1f}};
    // Each pair differs in type but has the same text: 5 and 5.0 are both "5", true is "True", and
    // the float and the double are both "0.1".
    Hashtable next{{"long", 5.0}, {"flag", "True"}, {"f", 0.1}};
    EXPECT_FALSE(HashtableDifference::AnyDifference(current, next));
    EXPECT_TRUE(HashtableDifference::AreValuesEqual(JsonValue(), JsonValue()));
    // Null equals null but not the empty string, so it must not be turned into empty text before
    // comparing.
    EXPECT_FALSE(HashtableDifference::AreValuesEqual(JsonValue(), JsonValue("")));
    // Two tables are equal only by content.
    EXPECT_FALSE(HashtableDifference::AreValuesEqual(Hashtable::Make({{"a", 1}}), Hashtable::Make({{"a", 2}})));
    EXPECT_TRUE(HashtableDifference::AreValuesEqual(Hashtable::Make({{"a", 1}}), Hashtable::Make({{"a", 1.0}})));
    // Both are empty, but a table and a list are different kinds and so never equal.
    EXPECT_FALSE(HashtableDifference::DeepValueCompare(Hashtable::Make(), ArrayList::Make()));
    EXPECT_TRUE(HashtableDifference::AreArrayListsEqual(nullptr, nullptr));
    // Two null lists are equal, yet a null list is not the same as an empty one.
    EXPECT_FALSE(HashtableDifference::AreArrayListsEqual(ArrayList::Make(), nullptr));
}

TEST(HashtableDifference, BreakStopsTheWalkThroughRecursion) {
    auto current = Table(R"({"x":{"y":1,"z":2},"b":1})");
    auto next = Table(R"({"x":{"y":5,"z":6},"b":2})");
    int calls = 0;
    EXPECT_FALSE(HashtableDifference::EnumerateDifferences(*current, *next, "",
                                                           [&](const std::string&, bool, const JsonValue&) {
                                                               ++calls;
                                                               return Result::Break;
                                                           }));
    // There are three differences: x.y, x.z and b. Break at x.y has to end the outer walk too; if
    // it ended only the nested one, b would bring a second call.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(HashtableDifference::AnyDifference(*current, *next));
    EXPECT_FALSE(HashtableDifference::AnyDifference(*current, *current));
}

TEST(HashtableDifference, CollectDiffPathsFillsBothTables) {
    Hashtable change, remove;
    HashtableDifference::CollectDiffPaths(*Table(R"({"a":1,"b":2,"t":{"u":1}})"), *Table(R"({"a":3,"t":{}})"), "p.",
                                          change, remove);
    EXPECT_EQ(MiniJSON::jsonEncode(JsonValue(std::make_shared<Hashtable>(change))), R"({"p.a":3})");
    // The encoded text also fixes the order: t is visited while the new table's keys are walked,
    // so p.t.u comes before p.b, which is found missing only afterwards.
    EXPECT_EQ(MiniJSON::jsonEncode(JsonValue(std::make_shared<Hashtable>(remove))), R"({"p.t.u":true,"p.b":true})");
}

TEST(IntComparer, ServesAsHashAndEquality) {
    using VantrelModules::CollectionUtilities::IntComparer;
    // The same instance is passed for both roles, hash first and then equality; the 4 is only the
    // starting number of buckets.
    std::unordered_map<int, int, IntComparer, IntComparer> scores(4, IntComparer::Instance, IntComparer::Instance);
    scores[-3] = 1;
    scores[7] = 2;
    EXPECT_EQ(scores.at(-3), 1);
    // The hash is the number itself, negative values included.
    EXPECT_EQ(IntComparer::Instance.GetHashCode(-3), -3);
    EXPECT_TRUE(IntComparer::Instance.Equals(4, 4));
}
