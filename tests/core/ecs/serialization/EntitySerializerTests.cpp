// Objects to and from tables by their declared JSON names: how each kind of property is written
// and read, what is left untouched, and the callbacks.
#include "core/ecs/serialization/EntitySerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ecs/json/EntityMiniJSON.h"
#include "runtime/util/time/DateTime.h"
#include "tests/core/ecs/EcsTestComponents.h"

namespace ecs_serializer_test {

using core::reflection::TypeInfo;
using core::reflection::TypeOf;
using core::reflection::Value;
using ECS::EntitySerializer;

// The gaps in the numbering leave values such as 7 undefined. Unknown is 5 rather than 0, so
// falling back to it cannot be confused with Calm.
enum class Mood { Calm = 0, Angry = 1, Unknown = 5 };
// Has no Unknown member, so a name that cannot be resolved leaves the property as it was.
enum class Shape { Round = 0, Square = 1 };

struct Nested {
    int Value = 0;
};

// Has one property for each kind the serializer handles. Several defaults are deliberately not
// zero, such as Count 5, Ratio 0.25, Label "start" and Numbers {9}, so a property that was left
// alone can be told from one that was cleared.
struct Sample : IJsonSerializationCallback {
    int Count = 5;
    std::uint32_t Big = 0;
    std::int64_t Wide = 0;
    double Ratio = 0.25;
    float Scale = 0;
    bool Flag = false;
    std::string Label = "start";
    std::optional<std::string> Note = "note";
    // Starts at Angry, which is 1, so reading 0 is a visible change to Calm.
    Mood mood = Mood::Angry;
    Shape shape = Shape::Square;
    const TypeInfo* Kind = nullptr;
    runtime::util::DateTime When;
    ECS::JsonTablePtr Raw;
    std::vector<int> Numbers{9};
    std::vector<std::shared_ptr<Nested>> Items;
    std::map<std::string, int> Totals;
    std::shared_ptr<Nested> Single;
    // Registered below without JsonSerializable, so neither reading nor writing touches it.
    int Hidden = 0;
    int preCalls = 0, postCalls = 0;
    void PreSerialize() override { ++preCalls; }
    void PostDeserialize() override { ++postCalls; }
};

class EntitySerializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the serializer's static state before this test's types are registered in a
        // registry of its own.
        EntitySerializer::Reset();
        auto& r = types.Get();
        // The names given here are the ones a JSON string is matched against, "Unknown" among
        // them.
        r.Enum<Mood>("ECS.Tests.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry).Value("Unknown", Mood::Unknown);
        r.Enum<Shape>("ECS.Tests.Shape").Value("Round", Shape::Round).Value("Square", Shape::Square);
        // The parameterless constructor lets the serializer create a Nested when it reads "items"
        // or "single". In JSON the property goes by "value", not by its registered name "Value".
        r.Class<Nested>("ECS.Tests.Nested").Constructor<>().Property("Value", &Nested::Value, JsonSerializable("value"));
        // Properties are written in the order they are registered, and the expected text in the
        // writing test depends on it. A new property therefore has to be added to that text at the
        // matching place. The callback interface is declared as well.
        r.Class<Sample>("ECS.Tests.Sample")
            .Implements<IJsonSerializationCallback>()
            .Constructor<>()
            .Property("Count", &Sample::Count, JsonSerializable("count"))
            .Property("Big", &Sample::Big, JsonSerializable("big"))
            .Property("Wide", &Sample::Wide, JsonSerializable("wide"))
            .Property("Ratio", &Sample::Ratio, JsonSerializable("ratio"))
            .Property("Scale", &Sample::Scale, JsonSerializable("scale"))
            .Property("Flag", &Sample::Flag, JsonSerializable("flag"))
            .Property("Label", &Sample::Label, JsonSerializable("label"))
            .Property("Note", &Sample::Note, JsonSerializable("note"))
            .Property("Mood", &Sample::mood, JsonSerializable("mood"))
            .Property("Shape", &Sample::shape, JsonSerializable("shape"))
            .Property("Kind", &Sample::Kind, JsonSerializable("kind"))
            .Property("When", &Sample::When, JsonSerializable("when"))
            .Property("Raw", &Sample::Raw, JsonSerializable("raw"))
            .Property("Numbers", &Sample::Numbers, JsonSerializable("numbers"))
            .Property("Items", &Sample::Items, JsonSerializable("items"))
            .Property("Totals", &Sample::Totals, JsonSerializable("totals"))
            .Property("Single", &Sample::Single, JsonSerializable("single"))
            .Property("Hidden", &Sample::Hidden);
    }

    // A fresh sample filled from {"key": value}, the value given as JSON text.
    std::shared_ptr<Sample> FilledWith(const std::string& key, const std::string& valueJson) {
        auto sample = std::make_shared<Sample>();
        // The key is pasted in without escaping, so it must not contain a quote or a backslash.
        // EXPECT_NE is used because an ASSERT macro cannot return from a function that has a
        // result.
        auto table = ECS::hashtableFromJson("{\"" + key + "\":" + valueJson + "}");
        EXPECT_NE(table, nullptr) << valueJson;
        // Errors thrown here are not caught, which lets the conversion error test see them through
        // this helper.
        EntitySerializer::HashtableToObject(Value::From(sample), table);
        return sample;
    }

    core::reflection::ScopedRegistry types;
};

TEST_F(EntitySerializerTest, ReadsEachKindByItsDeclaredTypeAndLeavesWhatDoesNotParse) {
    struct Case {
        const char* what;
        std::string key;
        std::string value;
        // Looks at the one property the row is about. An ASSERT inside it leaves just the lambda,
        // and the loop goes on.
        std::function<void(const Sample&)> check;
    };
    // Integers and doubles read commas differently: " (1,200) " becomes -1200, the parentheses
    // meaning negative and the comma grouping thousands, while "1,5" becomes 1.5. The value
    // 3000000000 is above 2147483647, so Count keeps its 5, yet it fits the unsigned Big. A long
    // cuts -3.9 toward zero and gives -3. For single values, text that does not parse leaves the
    // default in place.
    const std::vector<Case> cases = {
        {"an int takes a whole number written with a point", "count", R"("12.0")", [](const Sample& s) { EXPECT_EQ(s.Count, 12); }},
        {"an int leaves a fraction", "count", R"("12.5")", [](const Sample& s) { EXPECT_EQ(s.Count, 5); }},
        {"an int leaves text", "count", R"("abc")", [](const Sample& s) { EXPECT_EQ(s.Count, 5); }},
        {"an int takes any number style", "count", R"(" (1,200) ")", [](const Sample& s) { EXPECT_EQ(s.Count, -1200); }},
        {"an int leaves what does not fit", "count", "3000000000", [](const Sample& s) { EXPECT_EQ(s.Count, 5); }},
        {"an unsigned int takes a number", "big", "3000000000", [](const Sample& s) { EXPECT_EQ(s.Big, 3000000000u); }},
        {"a double takes a comma as its point", "ratio", R"("1,5")", [](const Sample& s) { EXPECT_EQ(s.Ratio, 1.5); }},
        {"a double leaves text", "ratio", R"("half")", [](const Sample& s) { EXPECT_EQ(s.Ratio, 0.25); }},
        {"a long truncates a double", "wide", "-3.9", [](const Sample& s) { EXPECT_EQ(s.Wide, -3); }},
        {"a long keeps every digit of a big integer", "wide", "9007199254740993",
         [](const Sample& s) { EXPECT_EQ(s.Wide, 9007199254740993); }},
        {"a float reads as a double does", "scale", R"("0,5")", [](const Sample& s) { EXPECT_EQ(s.Scale, 0.5f); }},
        {"a bool takes any letter case", "flag", R"("TRUE")", [](const Sample& s) { EXPECT_TRUE(s.Flag); }},
        {"a bool leaves other words", "flag", R"("yes")", [](const Sample& s) { EXPECT_FALSE(s.Flag); }},
        {"text takes a number's text", "label", "7", [](const Sample& s) { EXPECT_EQ(s.Label, "7"); }},
        {"nullable text takes null", "note", "null", [](const Sample& s) { EXPECT_EQ(s.Note, std::nullopt); }},
        {"an enumeration takes a defined number", "mood", "0", [](const Sample& s) { EXPECT_EQ(s.mood, Mood::Calm); }},
        {"an enumeration leaves an undefined number", "mood", "7", [](const Sample& s) { EXPECT_EQ(s.mood, Mood::Angry); }},
        {"an enumeration takes a member name", "mood", R"("Calm")", [](const Sample& s) { EXPECT_EQ(s.mood, Mood::Calm); }},
        {"an unknown name sets Unknown when defined", "mood", R"("Sad")", [](const Sample& s) { EXPECT_EQ(s.mood, Mood::Unknown); }},
        {"an unknown name leaves an enumeration without Unknown", "shape", R"("Oval")",
         [](const Sample& s) { EXPECT_EQ(s.shape, Shape::Square); }},
        {"a class reference resolves its qualified name", "kind", R"("ECS.Tests.Nested")",
         [](const Sample& s) { EXPECT_EQ(s.Kind, TypeOf<Nested>()); }},
        {"an unknown class name leaves the reference", "kind", R"("No.Such")", [](const Sample& s) { EXPECT_EQ(s.Kind, nullptr); }},
        {"a date reads in the invariant culture", "when", R"("01/02/2025 10:20:30")",
         [](const Sample& s) { EXPECT_EQ(s.When.ToString(), "01/02/2025 10:20:30"); }},
        {"a date leaves text that is no date", "when", R"("soon")", [](const Sample& s) { EXPECT_EQ(s.When, runtime::util::DateTime()); }},
        {"a raw table takes a table", "raw", R"({"x":1})", [](const Sample& s) { ASSERT_NE(s.Raw, nullptr); EXPECT_TRUE(s.Raw->Contains("x")); }},
        {"a list whose key holds no list becomes empty", "numbers", R"("nope")", [](const Sample& s) { EXPECT_TRUE(s.Numbers.empty()); }},
        {"a list of ints parses its elements", "numbers", R"([1,"2"])",
         [](const Sample& s) { EXPECT_EQ(s.Numbers, (std::vector<int>{1, 2})); }},
        {"a list of objects fills each, null as null", "items", R"([{"value":3},null])",
         [](const Sample& s) {
             // Stops the lambda on a wrong size, before elements 0 and 1 are accessed.
             ASSERT_EQ(s.Items.size(), 2u);
             EXPECT_EQ(s.Items[0]->Value, 3);
             EXPECT_EQ(s.Items[1], nullptr);
         }},
        {"a nested object is filled from its table", "single", R"({"value":4})",
         [](const Sample& s) { ASSERT_NE(s.Single, nullptr); EXPECT_EQ(s.Single->Value, 4); }},
        {"a nested object is null for anything else", "single", "3", [](const Sample& s) { EXPECT_EQ(s.Single, nullptr); }},
        {"a property without the attribute does not travel", "Hidden", "3", [](const Sample& s) { EXPECT_EQ(s.Hidden, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sample = FilledWith(c.key, c.value);
        c.check(*sample);
        // The callback runs once per object filled, even in the rows where the value was rejected
        // and the property kept its default.
        EXPECT_EQ(sample->postCalls, 1);
    }
    // A key that is absent leaves its property, lists included.
    auto untouched = FilledWith("other", "1");
    // Contrast with the row above where "numbers" is present but holds no list: that empties the
    // vector, while a missing key leaves the 9 in it.
    EXPECT_EQ(untouched->Numbers, std::vector<int>{9});
    EXPECT_EQ(untouched->Label, "start");
}

TEST_F(EntitySerializerTest, ContentThatCannotBeConvertedIsAnError) {
    struct Case {
        const char* what;
        std::string key;
        std::string value;
    };
    // Inside a collection bad content is an error, not something to skip: "abc" for the plain int
    // left it at 5, while "two" within a list of ints throws.
    const std::vector<Case> cases = {
        {"a list element that is not a table where objects are expected", "items", R"(["x"])"},
        {"an unparsable number in a list", "numbers", R"([1,"two"])"},
        {"an unparsable number in a dictionary", "totals", R"({"a":"many"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The texts are valid JSON, so the exception comes from filling the object and not from
        // parsing.
        EXPECT_THROW(FilledWith(c.key, c.value), ECS::EntitySerializationError);
    }
    try {
        // Hands over a table where an object is expected. It is refused with a message of its own,
        // which is why the test catches the error and compares the text.
        EntitySerializer::ObjectToHashtable(Value::From(ECS::JsonTable::Make()));
        ADD_FAILURE() << "a raw table was written as an object";
    } catch (const ECS::EntitySerializationError& error) {
        EXPECT_STREQ(error.what(), "You are trying to serialize a hashtable into a hashtable, this won't work");
    }
}

TEST_F(EntitySerializerTest, WritesEveryKindAndReadsItBack) {
    auto sample = std::make_shared<Sample>();
    // The values differ from the defaults so that one lost on the way would show. Two properties
    // are not set here: shape is written as its default 1 and Raw as null.
    sample->Count = -2;
    // Above the signed 32-bit maximum of 2147483647, so it would come out wrong if it passed
    // through an int.
    sample->Big = 4000000000u;
    // This is 2^53 + 1, which a double cannot hold, so the digits survive only if the value stays
    // an integer throughout.
    sample->Wide = 9007199254740993;
    sample->Ratio = 1.5;
    sample->Scale = 0.5f;
    sample->Flag = true;
    sample->Label = "a\"b";
    sample->Note = std::nullopt;
    sample->mood = Mood::Unknown;
    sample->Kind = TypeOf<Nested>();
    sample->When = runtime::util::DateTime::Parse("12/31/2024 23:59:58");
    sample->Numbers = {1, 2};
    // The null element must keep its place and be written as null, not dropped.
    sample->Items = {std::make_shared<Nested>(Nested{7}), nullptr};
    sample->Totals = {{"gold", 3}, {"wood", 40}};
    sample->Single = std::make_shared<Nested>(Nested{8});

    const auto text = EntitySerializer::Encode(Value::From(sample));
    // Enumerations are written as numbers, the class reference as its qualified name and the date
    // in month/day/year form. Hidden does not appear.
    EXPECT_EQ(text, R"({"count":-2,"big":4000000000,"wide":9007199254740993,"ratio":1.5,"scale":0.5,"flag":true,)"
                    R"("label":"a\"b","note":null,"mood":5,"shape":1,"kind":"ECS.Tests.Nested",)"
                    R"("when":"12/31/2024 23:59:58","raw":null,"numbers":[1,2],"items":[{"value":7},null],)"
                    R"("totals":{"gold":3,"wood":40},"single":{"value":8}})");
    // One call to Encode runs PreSerialize once, before the properties are written.
    EXPECT_EQ(sample->preCalls, 1);

    auto back = EntitySerializer::Decode<Sample>(*text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->postCalls, 1);
    // Comparing the text of the copy checks all written properties at once, since their order is
    // fixed by registration.
    EXPECT_EQ(EntitySerializer::Encode(Value::From(back)), text);
    // A dictionary of text to numbers keeps its numbers through a write and a read.
    EXPECT_EQ(back->Totals, sample->Totals);

    // Text whose top level is not a table gives a null object instead of an error.
    EXPECT_EQ(EntitySerializer::Decode<Sample>("[1]"), nullptr);
    auto same = std::make_shared<Sample>();
    // A null table makes the call do nothing: no property changes and PostDeserialize is not run.
    EntitySerializer::HashtableToObject(Value::From(same), nullptr);
    EXPECT_EQ(same->postCalls, 0);
}

TEST_F(EntitySerializerTest, TypedListsConvertElementsOrTables) {
    // Holds its elements by value, while the list read back below holds shared pointers. Both
    // convert through the same tables.
    const std::vector<Nested> nested = {{1}, {2}};
    const auto tables = EntitySerializer::GenericListToArrayList(nested);
    EXPECT_EQ(ECS::toJson(tables), R"([{"value":1},{"value":2}])");
    const auto back = EntitySerializer::ArrayListToGenericList<std::shared_ptr<Nested>>(tables);
    // Ends the test on a wrong size, before element 1 is dereferenced.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1]->Value, 2);

    // Plain values go into the list as they are, without a table around each.
    const auto numbers = EntitySerializer::GenericListToArrayList(std::vector<int>{3, 4});
    EXPECT_EQ(ECS::toJson(numbers), "[3,4]");
    EXPECT_EQ(EntitySerializer::ArrayListToGenericList<int>(numbers), (std::vector<int>{3, 4}));
}

} // namespace ecs_serializer_test
