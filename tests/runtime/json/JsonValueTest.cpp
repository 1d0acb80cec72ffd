// The value tree: kinds, typed reads, sharing and the ordered table.
#include "runtime/json/JsonValue.h"

#include <gtest/gtest.h>

#include <string>

using namespace VantrelModules::JSON;

// An int is Int32, while an unsigned value goes to Int64, since its upper half would not fit a
// signed 32-bit number. A null table pointer gives Null, not a Hashtable with nothing behind it.
TEST(JsonValue, ConstructorsPickTheKind) {
    using K = JsonValue::Kind;
    EXPECT_EQ(JsonValue().kind(), K::Null);
    EXPECT_EQ(JsonValue(nullptr).kind(), K::Null);
    EXPECT_EQ(JsonValue(true).kind(), K::Bool);
    EXPECT_EQ(JsonValue(5).kind(), K::Int32);
    EXPECT_EQ(JsonValue(5u).kind(), K::Int64);
    EXPECT_EQ(JsonValue(std::int64_t{5}).kind(), K::Int64);
    EXPECT_EQ(JsonValue(1.5f).kind(), K::Float);
    EXPECT_EQ(JsonValue(1.5).kind(), K::Double);
    EXPECT_EQ(JsonValue("x").kind(), K::String);
    EXPECT_EQ(JsonValue(std::string()).kind(), K::String);
    EXPECT_EQ(JsonValue(HashtablePtr()).kind(), K::Null);
    EXPECT_EQ(JsonValue::NewArrayList().kind(), K::ArrayList);
    EXPECT_EQ(JsonValue::NewHashtable().kind(), K::Hashtable);
}

TEST(JsonValue, TypedReadsConvertNumbersAndRejectOtherKinds) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Truncating would fail the
    // second line, rounding halves up the first.
    EXPECT_EQ(JsonValue(2.5).asInt(), 2);
    EXPECT_EQ(JsonValue(3.5).asInt(), 4);
    EXPECT_EQ(JsonValue(std::int64_t{7}).asDouble(), 7.0);
    EXPECT_EQ(JsonValue(7).asInt64(), 7);
    EXPECT_FLOAT_EQ(JsonValue(0.25).asFloat(), 0.25f);
    // 2^40 does not fit 32 bits, so the read throws instead of wrapping to some other number.
    EXPECT_THROW(JsonValue(std::int64_t{1} << 40).asInt(), JsonTypeError);
    EXPECT_THROW(JsonValue("1").asInt(), JsonTypeError);
    EXPECT_THROW(JsonValue().asString(), JsonTypeError);
    EXPECT_THROW(JsonValue(1).asBool(), JsonTypeError);
    // The try forms report a wrong kind by an empty result, where the as forms throw.
    EXPECT_FALSE(JsonValue("x").tryDouble());
    EXPECT_EQ(JsonValue("x").tryString() != nullptr, true);
    EXPECT_EQ(JsonValue(5).tryArrayList(), nullptr);
}

TEST(JsonValue, TextFormsFollowThePlatform) {
    EXPECT_EQ(JsonValue(true).toText(), "True");
    EXPECT_EQ(JsonValue(false).toText(), "False");
    EXPECT_EQ(JsonValue(5.0).toText(), "5");
    EXPECT_EQ(JsonValue(std::int64_t{5}).toText(), "5");
    // A float is formatted with its own precision: widened to double it would show digits such as
    // 0.100000001490116.
    EXPECT_EQ(JsonValue(0.1f).toText(), "0.1");
    EXPECT_EQ(JsonValue(0.1).toText(), "0.1");
    EXPECT_EQ(JsonValue().toText(), "");
}

TEST(JsonValue, ContainersAreSharedUntilDeepCopied) {
    JsonValue a = Hashtable::Make({{"n", 1}, {"list", ArrayList::Make({1, 2})}});
    JsonValue alias = a;
    JsonValue copy = a.DeepCopy();
    alias.asHashtable()->set("n", 2);
    // The list is changed through its parent to prove that DeepCopy copies nested containers too.
    // With a shared inner list the copy would count 3 items.
    a.asHashtable()->getArrayList("list")->push_back(3);
    EXPECT_EQ(a.asHashtable()->getInt("n"), 2);
    EXPECT_EQ(copy.asHashtable()->getInt("n"), 1);
    EXPECT_EQ(copy.asHashtable()->getArrayList("list")->size(), 2u);
    EXPECT_EQ(a, alias);
    EXPECT_NE(a, copy);
    EXPECT_NE(JsonValue(1), JsonValue(1.0)); // kinds differ
}

TEST(Hashtable, KeepsInsertionOrderAndReplacesInPlace) {
    Hashtable t;
    // Keys run down from k39 to k0 while values run up, so key kN holds 39 - N, and insertion
    // order cannot be mistaken for sorted order.
    for (int i = 0; i < 40; ++i) t.set("k" + std::to_string(39 - i), i); // past the index threshold
    t.set("k39", 100);
    t["new"] = "x";
    ASSERT_EQ(t.size(), 41u);
    EXPECT_EQ(t.begin()->first, "k39");
    EXPECT_EQ(t.begin()->second, JsonValue(100));
    EXPECT_EQ((t.end() - 1)->first, "new");
    for (int i = 0; i < 40; ++i) EXPECT_EQ(t.getInt("k" + std::to_string(39 - i), -1), i == 0 ? 100 : i);

    EXPECT_TRUE(t.erase("k20"));
    EXPECT_FALSE(t.erase("k20"));
    EXPECT_FALSE(t.ContainsKey("k20"));
    // Entries behind the erased one move down a place, and lookups must follow: k19 still finds 39
    // - 19 = 20.
    EXPECT_EQ(t.getInt("k19"), 20);
    EXPECT_EQ(t.getInt("k21"), 18);
    EXPECT_EQ(t.size(), 40u);
    // k20 stood at position 19, so its successor k19 now stands there.
    EXPECT_EQ(std::next(t.begin(), 19)->first, "k19");
}

TEST(Hashtable, TypedGettersFallBack) {
    auto t = Hashtable::Make({{"s", "text"}, {"n", 2.0}, {"b", true}, {"nothing", nullptr}, {"t", Hashtable::Make()}});
    EXPECT_EQ(t->getString("s"), "text");
    // Numbers convert among themselves but not to text, so a stored 2.0 read as a string gives the
    // default.
    EXPECT_EQ(t->getString("n", "def"), "def");
    EXPECT_EQ(t->getInt("n"), 2);
    EXPECT_EQ(t->getInt64("missing", 9), 9);
    EXPECT_EQ(t->getDouble("n"), 2.0);
    EXPECT_TRUE(t->getBool("b"));
    // A key holding null counts as present; only ContainsKey tells it from a missing one.
    EXPECT_TRUE(t->ContainsKey("nothing"));
    EXPECT_TRUE(t->get("nothing").isNull());
    EXPECT_NE(t->getHashtable("t"), nullptr);
    EXPECT_EQ(t->getHashtable("s"), nullptr);
    EXPECT_EQ(t->getArrayList("t"), nullptr);
}
