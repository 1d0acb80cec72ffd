// The object serializer over the type registry: names, omission, type ids, enums,
// colours, dates, containers and its error texts.
#include "runtime/json/JsonSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/console/Debug.h"
#include "engine/math/Math.h"
#include "runtime/json/DateTimeEncoder.h"
#include "runtime/util/time/DateTime.h"

using namespace VantrelModules::JSON;
using core::reflection::Registry;
using core::reflection::ScopedRegistry;
using core::reflection::Value;

namespace {

// The encoder looks for an enumerator named "Unknown" and falls back to it when a value cannot be
// matched. Its value, 7, is neither its position nor the default 0, so a fallback can be told from
// a member that was never set.
enum class Mood { Calm = 0, Angry = 1, Unknown = 7 };
// It has no "Unknown", so a value that cannot be matched ends as Round (0) with a console message.
enum class Shape { Round = 0, Square = 1 };
// Registered with FlagsAttribute, so a number without an enumerator, such as 3 for A and B
// together, is accepted as it stands.
enum class Bits { None = 0, A = 1, B = 2 };

// The virtual destructor makes the type polymorphic, which the dynamic_pointer_cast and typeid
// checks on decoded objects depend on.
struct A {
    virtual ~A() = default;
    int count = 0;
    std::optional<std::string> label;
    // Same type as label, but registered with NeverOmitNull: an empty label drops its key, while
    // an empty note is written as null.
    std::optional<std::string> note;
};
struct B : A {
    double weight = 0;
};
// Its attribute lets it be written through an A pointer without a type id. The text then does not
// say it was a Loose, so it reads back as a plain A and extra is lost.
struct Loose : A {
    int extra = 0;
};
// It carries neither a type id nor the omit attribute, so writing one where an A is declared
// throws.
struct Strict : A {};

// Gathers one member of each kind the serializer handles, so a test can set or read a single key
// and leave the others at their defaults.
struct Holder : IJsonSerializationCallback {
    std::shared_ptr<A> single;
    std::vector<std::shared_ptr<A>> items;
    std::map<std::string, std::shared_ptr<A>> byName;
    std::vector<int> numbers;
    std::map<std::string, std::int64_t> totals;
    std::optional<int> maybe;
    Mood mood = Mood::Calm;
    Shape shape = Shape::Round;
    Bits bits = Bits::None;
    engine::Color tint;
    std::uint32_t big = 0;
    std::int64_t wide = 0;
    float ratio = 0;
    bool flag = false;
    HashtablePtr raw;
    // A null wrapper cannot be written; start with an empty table.
    std::shared_ptr<MiniJSONValue> mini = std::make_shared<MiniJSONValue>(MiniJSONValue{Hashtable::Make()});
    runtime::util::DateTime when;
    // Neither counter reaches the text: preCalls is registered without a JsonSerializable and
    // postCalls is not registered at all. Counting the callbacks therefore cannot change the
    // output being compared.
    int preCalls = 0, postCalls = 0;
    void PreSerialize() override { ++preCalls; }
    void PostDeserialize() override { ++postCalls; }
};

class JsonSerializerTest : public ::testing::Test {
protected:
    // Runs for each test on a new fixture object, and so with a new registry. Reset comes first so
    // that the serializer starts without what an earlier test left in it, then the types are
    // registered for this test.
    void SetUp() override {
        JsonSerializer::Reset();
        Registry& r = registry.Get();
        r.Enum<Mood>("Game.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry).Value("Unknown", Mood::Unknown);
        r.Enum<Shape>("Game.Shape").Value("Round", Shape::Round).Value("Square", Shape::Square);
        r.Enum<Bits>("Game.Bits").Value("None", Bits::None).Value("A", Bits::A).Value("B", Bits::B).Attribute(FlagsAttribute{});
        r.Class<A>("Game.A")
            .Constructor<>()
            .Property("Count", &A::count, JsonSerializable("count"))
            .Property("Label", &A::label, JsonSerializable("label"))
            .Property("Note", &A::note, JsonSerializable("note", NullOmissionOption::NeverOmitNull));
        // "b" is the id written under "_type_" and looked up again on decoding. Base<A> brings in
        // A's properties, which are written after the class's own.
        r.Class<B>("Game.B").Base<A>().Attribute(JsonTypeAttribute{"b"}).Constructor<>().Property("Weight", &B::weight,
                                                                                               JsonSerializable("w"));
        r.Class<Loose>("Game.Loose")
            .Base<A>()
            .Attribute(JsonOmitValidatingPolymorphismAttribute{})
            .Constructor<>()
            .Property("Extra", &Loose::extra, JsonSerializable("extra"));
        r.Class<Strict>("Game.Strict").Base<A>().Constructor<>();
        r.Class<Holder>("Game.Holder")
            .Implements<IJsonSerializationCallback>()
            .Constructor<>()
            .Property("Single", &Holder::single, JsonSerializable("single"))
            .Property("Items", &Holder::items, JsonSerializable("items"))
            .Property("ByName", &Holder::byName, JsonSerializable("byName"))
            .Property("Numbers", &Holder::numbers, JsonSerializable("numbers"))
            .Property("Totals", &Holder::totals, JsonSerializable("totals"))
            .Property("Maybe", &Holder::maybe, JsonSerializable("maybe"))
            .Property("Mood", &Holder::mood, JsonSerializable("mood"))
            .Property("Shape", &Holder::shape, JsonSerializable("shape"))
            .Property("Bits", &Holder::bits, JsonSerializable("bits"))
            .Property("Tint", &Holder::tint, JsonSerializable("tint"))
            .Property("Big", &Holder::big, JsonSerializable("big"))
            .Property("Wide", &Holder::wide, JsonSerializable("wide"))
            .Property("Ratio", &Holder::ratio, JsonSerializable("ratio"))
            .Property("Flag", &Holder::flag, JsonSerializable("flag"))
            .Property("Raw", &Holder::raw, JsonSerializable("raw"))
            .Property("Mini", &Holder::mini, JsonSerializable("mini"))
            .Property("When", &Holder::when, JsonSerializable("when"))
            .Property("PreCalls", &Holder::preCalls);
        JsonSerializer::RegisterCustomEncoder<runtime::util::DateTime>(
            std::make_shared<DateTimeEncoder<runtime::util::DateTime>>());
    }
    // TearDown runs before the fixture's members are destroyed, so the serializer is reset while
    // the registry its types came from still exists.
    void TearDown() override { JsonSerializer::Reset(); }

    // A Holder written and with everything but `members` dropped, compact.
    static std::string Members(const std::shared_ptr<Holder>& h, std::initializer_list<const char*> members) {
        HashtablePtr full = JsonSerializer::ObjectToHashtable(h).asHashtable();
        auto picked = Hashtable::Make();
        // Keys come out in the order the caller lists them. A key that was left out of the full
        // table is fetched as null and shows up as null here, so a null in the result does not
        // prove that the member was written; use ContainsKey for that.
        for (const char* m : members) picked->set(m, full->get(m));
        return MiniJSON::jsonEncode(picked);
    }
    // Gives a null pointer when the text yields no object, and lets JsonException through when a
    // value cannot be converted. Tests check for null before they look at members.
    static std::shared_ptr<Holder> Read(const std::string& json) { return JsonSerializer::Decode<std::shared_ptr<Holder>>(json); }

    // Types that a test adds through this registry last for that test, since the fixture is built
    // anew each time.
    ScopedRegistry registry;
};

TEST_F(JsonSerializerTest, PropertiesByNameWithOmissionRules) {
    auto a = std::make_shared<A>();
    a->count = 3;
    // Both strings are empty here: label disappears and note stays as null.
    EXPECT_EQ(JsonSerializer::Encode(a), R"({"count":3,"note":null})");
    a->label = "x";
    a->note = "n";
    EXPECT_EQ(JsonSerializer::Encode(a), R"({"count":3,"label":"x","note":"n"})");
    EXPECT_EQ(JsonSerializer::Encode(a, true, 2), "{\n  \"count\": 3,\n  \"label\": \"x\",\n  \"note\": \"n\"\n}");

    auto back = JsonSerializer::Decode<std::shared_ptr<A>>(R"({"count":5,"label":"y","unknown":1,"_type_":null})");
    // A "_type_" key that finds no class reads as nothing.
    EXPECT_EQ(back, nullptr);
    // The same text without the "_type_" key decodes, which shows that the unmatched "unknown" key
    // is skipped and was not the cause of the null above.
    back = JsonSerializer::Decode<std::shared_ptr<A>>(R"({"count":5,"label":"y","unknown":1})");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->count, 5);
    EXPECT_EQ(back->label, "y");
    EXPECT_EQ(back->note, std::nullopt);
    EXPECT_EQ(JsonSerializer::Decode<std::shared_ptr<A>>("not json"), nullptr);
    EXPECT_EQ(JsonSerializer::Encode(std::shared_ptr<A>()), "null");
}

TEST_F(JsonSerializerTest, TypeIdsPickTheSubclass) {
    auto b = std::make_shared<B>();
    b->count = 1;
    b->weight = 2.5;
    // The id matters because the pointer's declared type is A while the object is a B; the decoder
    // is later asked for an A and has just the text to go by.
    std::shared_ptr<A> asBase = b;
    const std::string text = JsonSerializer::Encode(asBase);
    // The order is fixed: the type id, then B's own key, then the keys of its base. The empty
    // label is left out at the base level too.
    EXPECT_EQ(text, R"({"_type_":"b","w":2.5,"count":1,"note":null})");

    // `nothing` means that the decode returns null, which differs from falling back to a plain A
    // (both flags false).
    struct Case {
        std::string json;
        bool isB;
        bool nothing;
    };
    // "$type" is accepted as well as "_type_" and wins when both are present: the third row has an
    // unknown "_type_" and still gives a B. An unknown id alone gives null, not an A, while a
    // missing id gives the declared class.
    const Case cases[] = {
        {text, true, false},
        {R"({"$type":"b","w":4})", true, false},
        {R"({"$type":"b","_type_":"zzz"})", true, false},
        {R"({"_type_":"zzz","count":1})", false, true},
        {R"({"count":1})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto decoded = JsonSerializer::Decode<std::shared_ptr<A>>(c.json);
        EXPECT_EQ(decoded == nullptr, c.nothing);
        EXPECT_EQ(std::dynamic_pointer_cast<B>(decoded) != nullptr, c.isB);
    }
    // An id of a class that does not derive from the declared one is not taken.
    EXPECT_EQ(JsonSerializer::Decode<std::shared_ptr<Holder>>(R"({"_type_":"b"})"), nullptr);
}

TEST_F(JsonSerializerTest, DerivedElementsNeedAnIdOrTheOmitAttribute) {
    auto h = std::make_shared<Holder>();
    // Covers the three allowed kinds of element in one list: a subclass with an id, a null, and a
    // subclass excused from having one.
    h->items = {std::make_shared<B>(), nullptr, std::make_shared<Loose>()};
    std::static_pointer_cast<Loose>(h->items[2])->extra = 9;
    // A null element is written, unlike a null member, because dropping it would shift the
    // elements after it.
    EXPECT_EQ(Members(h, {"items"}), R"({"items":[{"_type_":"b","w":0,"count":0,"note":null},null,{"extra":9,"count":0,"note":null}]})");

    auto back = Read(JsonSerializer::Encode(h));
    ASSERT_EQ(back->items.size(), 3u);
    EXPECT_NE(std::dynamic_pointer_cast<B>(back->items[0]), nullptr);
    EXPECT_EQ(back->items[1], nullptr);
    ASSERT_NE(back->items[2], nullptr);
    // typeid reports the dynamic type when given a reference to a polymorphic object, so the
    // element is bound to one first.
    const auto& third = *back->items[2];
    EXPECT_EQ(typeid(third), typeid(A)); // no id: reads back as the declared class

    const char* message =
        "Attempting to serialize a derived class without a JsonType attribute or JsonOmitValidation attribute! This will "
        "break during deserialization.";
    h->items = {std::make_shared<Strict>()};
    // Caught by hand rather than with EXPECT_THROW because the whole message is compared; FAIL
    // covers the case where nothing is thrown.
    try {
        JsonSerializer::Encode(h);
        FAIL();
    } catch (const JsonException& e) {
        EXPECT_STREQ(e.what(), message);
    }
    // The list has to be emptied first. It still holds a Strict, which would throw by itself and
    // hide whether map values are checked.
    h->items.clear();
    h->byName = {{"s", std::make_shared<Strict>()}};
    EXPECT_THROW(JsonSerializer::Encode(h), JsonException);
}

TEST_F(JsonSerializerTest, ScalarDecodingTable) {
    struct Case {
        const char* json;
        // Each row checks just the members its text sets; the rest keep their defaults.
        std::function<bool(const Holder&)> check;
    };
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The string
    // "7" converts, and "x" gives 0 without an error. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so it survives only if it never passes through one. Six colour digits imply
    // full alpha, a "0x" prefix is skipped, and hex 80 is 128 of 255. Colour text that is too
    // short or has a bad digit gives all zeros.
    const Case cases[] = {
        {R"({"numbers":[2.5,3.5,"7","x",-2.5]})", [](const Holder& h) { return h.numbers == std::vector<int>{2, 4, 7, 0, -2}; }},
        {R"({"big":4294967295,"wide":9007199254740993,"ratio":0.25,"flag":true})",
         [](const Holder& h) { return h.big == 4294967295u && h.wide == 9007199254740993 && h.ratio == 0.25f && h.flag; }},
        {R"({"maybe":null})", [](const Holder& h) { return !h.maybe; }},
        {R"({"maybe":6})", [](const Holder& h) { return h.maybe == 6; }},
        {R"({"tint":"#00FF00"})", [](const Holder& h) { return h.tint == engine::Color(0, 1, 0, 1); }},
        {R"({"tint":"0x0000FF80"})", [](const Holder& h) { return h.tint == engine::Color(0, 0, 1, 128 / 255.0f); }},
        {R"({"tint":"12"})", [](const Holder& h) { return h.tint == engine::Color(0, 0, 0, 0); }},
        {R"({"tint":"GG0000FF"})", [](const Holder& h) { return h.tint == engine::Color(0, 0, 0, 0); }},
        {R"({"totals":{"a":1,"b":9007199254740993}})",
         [](const Holder& h) { return h.totals == std::map<std::string, std::int64_t>{{"a", 1}, {"b", 9007199254740993}}; }},
        {R"({"when":"03/04/2021 13:05:09"})", [](const Holder& h) { return h.when.ToString() == "03/04/2021 13:05:09"; }},
        {R"({"raw":{"k":[1]}})", [](const Holder& h) { return h.raw && h.raw->getArrayList("k"); }},
        {R"({"mini":[{"count":2},null]})",
         [](const Holder& h) {
             // A null entry stays in the list as a null pointer, so positions and size match the
             // JSON array.
             auto list = h.mini->GetValuesAsIEnumerable<std::shared_ptr<A>>();
             return list && list->size() == 2 && (*list)[0]->count == 2 && !(*list)[1];
         }},
        {R"({"mini":{"count":4}})",
         [](const Holder& h) {
             // A single table is treated as a list of one, so callers can iterate without asking
             // which form the text had.
             auto list = h.mini->GetValuesAsIEnumerable<std::shared_ptr<A>>();
             return list && list->size() == 1 && (*list)[0]->count == 4;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto h = Read(c.json);
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(c.check(*h));
        // The callback runs once for the decoded object, even though most of its members are
        // absent from the text.
        EXPECT_EQ(h->postCalls, 1);
    }
    // Conversion errors end the decode.
    for (const char* bad : {R"({"flag":1})", R"({"big":-1})", R"({"wide":"5"})", R"({"numbers":[1e10]})", R"({"ratio":null})"}) {
        // In turn: a number is not a bool, -1 does not fit an unsigned type, a string is refused
        // for a 64-bit integer though "7" was accepted for an int, 1e10 is beyond the range of
        // int, and null has no float value.
        EXPECT_THROW(Read(bad), JsonException) << bad;
    }
}

// Members of scalar types are decoded in place; one whose type only shares its kind with
// the encoder's (long long beside int64_t) is set from a boxed value, to the same result.
struct Scalars {
    std::int32_t count = 0;
    // On platforms where int64_t is long, this is a distinct type of the same width, which leads
    // to the set path instead of in-place decoding.
    long long wide = 0;
    std::string text;
    double weight = 0;
    // No input text names this key, so a 5 after decoding shows that a missing key leaves the
    // constructor's value alone.
    int untouched = 5;
};
TEST_F(JsonSerializerTest, ScalarMembersDecodeInPlaceOrBySet) {
    registry.Get()
        .Class<Scalars>("Game.Scalars")
        .Constructor<>()
        .Property("Count", &Scalars::count, JsonSerializable("count"))
        .Property("Wide", &Scalars::wide, JsonSerializable("wide"))
        .Property("Text", &Scalars::text, JsonSerializable("text"))
        .Property("Weight", &Scalars::weight, JsonSerializable("weight"))
        .Property("Untouched", &Scalars::untouched, JsonSerializable("untouched"));
    auto read = [](const char* json) { return JsonSerializer::Decode<std::shared_ptr<Scalars>>(json); };
    // Each value tests a conversion or a limit: a string into an int, 2^53 + 1 into the long long,
    // and a number into a string.
    auto s = read(R"({"count":"12","wide":9007199254740993,"text":3,"weight":1.5})");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, 12);
    EXPECT_EQ(s->wide, 9007199254740993LL);
    EXPECT_EQ(s->text, "3");
    EXPECT_EQ(s->weight, 1.5);
    EXPECT_EQ(s->untouched, 5);
    EXPECT_EQ(MiniJSON::jsonEncode(JsonSerializer::ObjectToHashtable(s)),
              R"({"count":12,"wide":9007199254740993,"text":"3","weight":1.5,"untouched":5})");
    // The second text shows that the set path refuses a string for a 64-bit integer, just as the
    // int64_t member of Holder does.
    for (const char* bad : {R"({"count":true})", R"({"wide":"5"})"}) EXPECT_THROW(read(bad), JsonException) << bad;
}

TEST_F(JsonSerializerTest, EnumsAsIntegersOrExactNames) {
    struct Case {
        const char* json;
        Mood mood;
        Shape shape;
        const char* console; // expected console line, or ""
    };
    // Names match by exact case, so "angry" is not Angry. Mood then takes its "Unknown" value, 7,
    // while Shape has none and ends as Round. The two outcomes also log different messages, and a
    // name is reported as an object value where a number is an int value.
    const Case cases[] = {
        {R"({"mood":1})", Mood::Angry, Shape::Round, ""},
        {R"({"mood":"Angry","shape":"Square"})", Mood::Angry, Shape::Square, ""},
        {R"({"mood":"angry"})", Mood::Unknown, Shape::Round,
         "EnumEncoder: Unknown enum received for: Game.Mood (object value: angry). Defaulting value to 'Unknown', since "
         "enum has this defined."},
        {R"({"shape":3})", Mood::Calm, Shape::Round, "EnumEncoder: Could not parse enum: Game.Shape (int value: 3)"},
        {R"({"shape":"Oval"})", Mood::Calm, Shape::Round, "EnumEncoder: Could not parse enum: Game.Shape (object value: Oval)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The capture spans the decode alone, so that the console text belongs to this row.
        testing::internal::CaptureStderr();
        auto h = Read(c.json);
        std::string console = testing::internal::GetCapturedStderr();
        EXPECT_EQ(h->mood, c.mood);
        EXPECT_EQ(h->shape, c.shape);
        // An expected message is searched for, since the console line may carry other text around
        // it. Without one, the console must be entirely empty.
        if (*c.console) EXPECT_NE(console.find(c.console), std::string::npos) << console;
        else EXPECT_EQ(console, "");
    }
    EXPECT_EQ(static_cast<int>(Read(R"({"bits":3})")->bits), 3); // flags take any number

    auto h = std::make_shared<Holder>();
    h->mood = Mood::Unknown;
    h->tint = engine::Color::red();
    // Enums are written as numbers (Unknown is 7) and colours as eight hex digits, red to alpha.
    // The nulls for maybe and raw come from Members asking for keys that the table does not have.
    EXPECT_EQ(Members(h, {"mood", "tint", "maybe", "raw", "numbers", "when"}),
              R"({"mood":7,"tint":"FF0000FF","maybe":null,"raw":null,"numbers":[],"when":"01/01/0001 00:00:00"})");
}

TEST_F(JsonSerializerTest, OmittedAndKeptNullsOfAHolder) {
    auto h = std::make_shared<Holder>();
    HashtablePtr table = JsonSerializer::ObjectToHashtable(h).asHashtable();
    EXPECT_FALSE(table->ContainsKey("single")); // null object: left out
    EXPECT_FALSE(table->ContainsKey("maybe"));  // empty nullable: left out
    // Its value is 0, the default. Omission goes by null, not by default value, so the key is
    // still there.
    EXPECT_TRUE(table->ContainsKey("mood"));
    EXPECT_FALSE(table->ContainsKey("PreCalls")); // no JSON name
    EXPECT_EQ(h->preCalls, 1);
    // A MiniJSONValue must wrap a list or a table.
    h->mini = std::make_shared<MiniJSONValue>(MiniJSONValue{JsonValue(5)});
    EXPECT_THROW(JsonSerializer::Encode(h), JsonException);
    // Two ways to have no data, a null wrapper and a wrapper around null, must end in the same
    // message.
    for (auto mini : {std::shared_ptr<MiniJSONValue>(), std::make_shared<MiniJSONValue>()}) {
        h->mini = mini;
        try {
            JsonSerializer::Encode(h);
            FAIL();
        } catch (const JsonException& e) {
            EXPECT_STREQ(e.what(), "MiniJsonValue data cannot be null");
        }
    }
}

TEST_F(JsonSerializerTest, RoundTripOfEverything) {
    auto h = std::make_shared<Holder>();
    h->single = std::make_shared<B>();
    h->byName = {{"x", std::make_shared<A>()}, {"y", nullptr}};
    h->numbers = {1, 2};
    h->totals = {{"t", 5}};
    h->maybe = 3;
    h->mood = Mood::Angry;
    h->tint = engine::Color(1, 0.5f, 0, 1);
    h->big = 7;
    // The negative counterpart of 2^53 + 1, again outside what a double holds exactly.
    h->wide = -9007199254740993;
    h->ratio = 0.1f;
    h->flag = true;
    h->raw = Hashtable::Make({{"k", "v"}});
    h->mini = std::make_shared<MiniJSONValue>(MiniJSONValue{ArrayList::Make({1})});
    h->when = runtime::util::DateTime::Parse("12/31/2020 23:59:58");
    std::string first = JsonSerializer::Encode(h);
    // The texts are compared instead of the objects. A green of 0.5 is 127.5 of 255 and cannot
    // come back exactly, but the hex digits written for it must be the same the second time.
    std::string second = JsonSerializer::Encode(Read(first));
    EXPECT_EQ(first, second);
    auto back = Read(first);
    EXPECT_EQ(back->byName.at("y"), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<B>(back->single), nullptr); // a typed subclass of the declared base
    EXPECT_EQ(back->wide, -9007199254740993);
}

// Objects go to text without their tree: the text is the tree's, and each object's callback runs once.
TEST_F(JsonSerializerTest, ObjectsWrittenStraightGiveTheirTreesText) {
    auto h = std::make_shared<Holder>();
    auto loose = std::make_shared<Loose>();
    loose->extra = 4;
    h->single = loose;
    h->items = {std::make_shared<B>(), nullptr, std::make_shared<A>()};
    h->byName = {{"x", std::make_shared<A>()}, {"y", nullptr}};
    h->numbers = {1, 2};
    h->totals = {{"t", 5}};
    h->tint = engine::Color(1, 0.5f, 0, 1);
    // Above 2147483647, so it would come out negative if it were written as a signed 32-bit
    // number.
    h->big = 4000000000u;
    h->wide = -9007199254740993;
    h->ratio = 0.1f;
    h->raw = Hashtable::Make({{"k", ArrayList::Make({"v"})}});
    h->when = runtime::util::DateTime::Parse("12/31/2020 23:59:58");
    // The first pass leaves maybe empty and the second fills it, so both the left-out and the
    // written form of an optional are compared.
    for (const bool withMaybe : {false, true}) {
        if (withMaybe) h->maybe = 3;
        const std::string fromTree = MiniJSON::jsonEncode(JsonSerializer::ObjectToHashtable(h));
        // Building the tree has already run PreSerialize, so the count restarts here to measure
        // WriteObject alone.
        h->preCalls = 0;
        std::string written;
        {
            // The inner scope ends the writer's life before the text is compared.
            JsonWriter out(written);
            JsonSerializer::WriteObject(h, out);
        }
        EXPECT_EQ(written, fromTree);
        EXPECT_EQ(h->preCalls, 1);
        EXPECT_EQ(JsonSerializer::Encode(h), fromTree);
    }
    std::string nothing;
    {
        JsonWriter out(nothing);
        JsonSerializer::WriteObject(std::shared_ptr<Holder>(), out);
    }
    EXPECT_EQ(nothing, "null");
}

namespace {
// Map keys become strings in JSON. Two different fractions can give one string, which two
// different integers cannot.
struct Keyed {
    std::map<double, int> byFraction;
    std::map<int, int> byNumber;
};
} // namespace

// Fractional keys that share a decimal text make one entry of the table (the later value);
// the written text must be that table's, not one with the key twice.
TEST_F(JsonSerializerTest, MapKeysThatShareADecimalTextWriteTheTablesText) {
    registry.Get().Class<Keyed>("Game.Keyed").Constructor<>().Property("ByFraction", &Keyed::byFraction, JsonSerializable("f")).Property(
        "ByNumber", &Keyed::byNumber, JsonSerializable("n"));
    Keyed keyed;
    // A key loses its fraction toward zero: -0.5 and 0.5 both become "0", 1.25 and 1.75 both
    // become "1". std::map visits them in ascending order whatever the order here, so 0.5 and 1.75
    // come last and their values 4 and 2 remain.
    keyed.byFraction = {{1.25, 1}, {1.75, 2}, {-0.5, 3}, {0.5, 4}};
    keyed.byNumber = {{-1, 1}, {0, 2}, {10, 3}};
    const std::string fromTree = MiniJSON::jsonEncode(JsonSerializer::ObjectToHashtable(keyed));
    EXPECT_EQ(fromTree, R"({"f":{"0":4,"1":2},"n":{"-1":1,"0":2,"10":3}})");
    std::string written;
    {
        JsonWriter out(written);
        JsonSerializer::WriteObject(keyed, out);
    }
    EXPECT_EQ(written, fromTree);
    EXPECT_EQ(JsonSerializer::Encode(keyed), fromTree);
}

TEST_F(JsonSerializerTest, PartialSerializationAndLists) {
    auto a = std::make_shared<A>();
    a->count = 1;
    a->label = "keep";
    // The "_type_" entry has no effect here: the object already exists, so it is filled in place
    // and the same pointer comes back, still a plain A.
    auto same = JsonSerializer::ApplyHashtableToObject(a, Hashtable::Make({{"count", 8}, {"_type_", "b"}}));
    EXPECT_EQ(same, a);
    EXPECT_EQ(a->count, 8);
    // Keys missing from the table leave their members untouched, which is what makes a partial
    // update possible.
    EXPECT_EQ(a->label, "keep");
    // With a null table the result is null, not the object passed in, so assigning the result back
    // would lose the object.
    EXPECT_EQ(JsonSerializer::ApplyHashtableToObject(a, nullptr), nullptr);

    auto list = JsonSerializer::GenericListToArrayList(std::vector<int>{3, 4});
    EXPECT_EQ(MiniJSON::jsonEncode(list), "[3,4]");
    EXPECT_EQ(JsonSerializer::ArrayListToGenericList<int>(list), (std::vector<int>{3, 4}));
    EXPECT_TRUE(JsonSerializer::ArrayListToGenericList<int>(nullptr).empty());
    // The result is a JSON value that need not be a table; a string comes back as a string. This
    // is why other tests call asHashtable() on it.
    EXPECT_EQ(MiniJSON::jsonEncode(JsonSerializer::ObjectToHashtable(std::string("s"))), "\"s\"");

    EXPECT_EQ(JsonSerializer::Decode<std::shared_ptr<A>>(R"({"count":2)"), nullptr); // lenient: incomplete reads as nothing
    EXPECT_NE(JsonSerializer::Decode<std::shared_ptr<A>>(R"({"count":2,"label":"\u12"})"), nullptr);
    EXPECT_EQ(JsonSerializer::DecodeStrict<std::shared_ptr<A>>(R"({"count":2,"label":"\u12"})"), nullptr);
    EXPECT_EQ(JsonSerializer::DecodeStrict<std::shared_ptr<A>>(R"({"count":2})")->count, 2);
    EXPECT_THROW(JsonSerializer::Encode(std::int8_t{1}), JsonException);
}

TEST_F(JsonSerializerTest, ManyThreadsShareTheCaches) {
    std::vector<std::thread> threads;
    // One slot for each thread, so that no two threads write the same int and no lock is needed.
    std::vector<int> wrong(6, 0);
    for (int t = 0; t < 6; ++t) {
        // t is captured by value because the loop goes on changing it. The other captures may be
        // references, since the threads are joined before those variables go away.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                auto b = std::make_shared<B>();
                b->count = i;
                std::shared_ptr<A> base = b;
                // SetUp has just reset the serializer, so the first rounds of all six threads meet
                // while it is still finding out how to handle A and B.
                auto back = JsonSerializer::Decode<std::shared_ptr<A>>(JsonSerializer::Encode(base));
                if (!std::dynamic_pointer_cast<B>(back) || back->count != i) ++wrong[t];
            }
        });
    }
    // The joins must precede the check, both to finish the counts and to make reading them free of
    // a data race.
    for (auto& th : threads) th.join();
    for (int w : wrong) EXPECT_EQ(w, 0);
}

} // namespace

namespace {
TEST_F(JsonSerializerTest, UnsupportedContainerTypeIsReportedOnce) {
    testing::internal::CaptureStderr();
    JsonSerializable ok("fine", core::reflection::TypeOf<std::int64_t>());
    // The check happens in the constructor, with no registration or encoding needed, which is why
    // the capture surrounds these two lines.
    JsonSerializable bad("odd", core::reflection::TypeOf<float>());
    std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console.find("fine"), std::string::npos);
    EXPECT_NE(console.find("Unsupported container type specified for odd"), std::string::npos);
}

struct Part {
    int v = 0;
};
// Uses Part in the three places where an encoder is picked: as a member, as a list element and as
// a map value.
struct Whole {
    Part part;
    std::vector<Part> list;
    std::map<std::string, Part> byKey;
};
// Writes a Part as "p<v>".
class PartAsText : public Encoder<Part> {
public:
    JsonValue EncodeTyped(const Part& data) const override { return "p" + std::to_string(data.v); }
    // Drops the first character and parses the rest, so "p4" gives 4. Empty text makes substr
    // throw, and text with no number after the first character makes stoi throw.
    Part DecodeTyped(const JsonValue& data) const override { return Part{std::stoi(data.toText().substr(1))}; }
};

// Encoders remember what they picked for members, elements and entries; an encoder added
// afterwards must still be picked for all three, both ways.
TEST_F(JsonSerializerTest, EncoderAddedAfterUseIsPickedEverywhere) {
    registry.Get().Class<Part>("Game.Part").Constructor<>().Property("V", &Part::v, JsonSerializable("v"));
    registry.Get()
        .Class<Whole>("Game.Whole")
        .Constructor<>()
        .Property("Part", &Whole::part, JsonSerializable("part"))
        .Property("List", &Whole::list, JsonSerializable("list"))
        .Property("ByKey", &Whole::byKey, JsonSerializable("byKey"));
    auto whole = std::make_shared<Whole>();
    whole->part.v = 1;
    whole->list = {Part{2}};
    whole->byKey = {{"k", Part{3}}};
    // This encode and the decode after it must come before the custom encoder is added; they make
    // the serializer settle on the property-based form of Part in both directions.
    EXPECT_EQ(JsonSerializer::Encode(whole), R"({"part":{"v":1},"list":[{"v":2}],"byKey":{"k":{"v":3}}})");
    ASSERT_NE(JsonSerializer::Decode<std::shared_ptr<Whole>>(R"({"part":{"v":4}})"), nullptr);

    // On this repository only: Reset drops it, so later tests do not meet it.
    JsonSerializer::Repository()->RegisterCustomEncoder<Part>(std::make_shared<PartAsText>());
    // All three places change to the text form, so none of them still uses an earlier pick.
    EXPECT_EQ(JsonSerializer::Encode(whole), R"({"part":"p1","list":["p2"],"byKey":{"k":"p3"}})");
    // Map keys out of order, and object keys out of property order.
    auto back = JsonSerializer::Decode<std::shared_ptr<Whole>>(
        R"({"byKey":{"b":"p6","a":"p5","c":"p7"},"list":["p8","p9"],"part":"p4"})");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->part.v, 4);
    ASSERT_EQ(back->list.size(), 2u);
    EXPECT_EQ(back->list[1].v, 9);
    ASSERT_EQ(back->byKey.size(), 3u);
    EXPECT_EQ(back->byKey.at("a").v, 5);
    EXPECT_EQ(back->byKey.at("b").v, 6);
    EXPECT_EQ(back->byKey.at("c").v, 7);
}
} // namespace

namespace {
struct Tabled : A {
    HashtablePtr kept;
};
// Contains a list of its own type, so the walk over member types has to cope with a cycle and
// still answer false.
struct Chain {
    std::vector<std::shared_ptr<Chain>> next;
    std::optional<std::int64_t> stamp;
};
} // namespace

// Whether a decoded object may hold parts of its tree: through a free JSON member, a list,
// map or optional of one, a typed subclass the tree may name, or a custom encoder.
TEST_F(JsonSerializerTest, WhatADecodedObjectMayKeepOfItsTree) {
    registry.Get().Class<Chain>("Game.Chain").Constructor<>().Property("Next", &Chain::next, JsonSerializable("next")).Property(
        "Stamp", &Chain::stamp, JsonSerializable("stamp"));
    registry.Get().Class<Part>("Game.Part").Constructor<>().Property("V", &Part::v, JsonSerializable("v"));
    // The A and B rows are false because none of the classes registered so far under A holds free
    // JSON. Holder is true through raw and mini, and the last rows show that an optional or a map
    // is judged by what it contains.
    const struct {
        const core::reflection::TypeInfo* type;
        bool shares;
    } cases[] = {
        {core::reflection::TypeOf<std::shared_ptr<A>>(), false},
        {core::reflection::TypeOf<std::vector<std::shared_ptr<B>>>(), false},
        {core::reflection::TypeOf<std::map<std::string, std::int64_t>>(), false},
        {core::reflection::TypeOf<std::shared_ptr<Chain>>(), false},
        {core::reflection::TypeOf<Part>(), false},
        {core::reflection::TypeOf<std::shared_ptr<Holder>>(), true},
        {core::reflection::TypeOf<HashtablePtr>(), true},
        {core::reflection::TypeOf<std::optional<JsonValue>>(), true},
        {core::reflection::TypeOf<std::map<std::string, ArrayListPtr>>(), true},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonSerializer::DecodedMayShareTree(c.type), c.shares) << c.type->fullName;

    JsonSerializer::Repository()->RegisterCustomEncoder<Part>(std::make_shared<PartAsText>());
    // Part has just an int, and was false above. With a custom encoder the answer no longer
    // follows from the members, so it turns true.
    EXPECT_TRUE(JsonSerializer::DecodedMayShareTree<Part>());

    // A typed subclass with a table makes its base able to keep one.
    JsonSerializer::Reset();
    // The id is what matters: a tree can name "tabled" where an A is declared, so the decoded A
    // may be a Tabled holding a table from that tree.
    registry.Get().Class<Tabled>("Game.Tabled").Base<A>().Attribute(JsonTypeAttribute{"tabled"}).Constructor<>().Property(
        "Kept", &Tabled::kept, JsonSerializable("kept"));
    EXPECT_TRUE(JsonSerializer::DecodedMayShareTree<std::shared_ptr<A>>());
}

namespace {
struct Shared {
    virtual ~Shared() = default;
    int first = 0;
    std::optional<std::string> second;
};
struct Extended : Shared {
    int third = 0;
};
// Sets optional containers beside an optional scalar and shared tables, because an empty one is
// written as null in the first case and left out in the others unless registered otherwise.
struct Nullables {
    std::optional<std::vector<int>> list;
    std::optional<std::map<std::string, int>> map;
    std::optional<int> number;
    HashtablePtr table;
    HashtablePtr keptTable;
    ArrayListPtr array;
    std::vector<std::shared_ptr<Shared>> items;
};

// A list or map that may be missing is written as null and reads back missing, apart from an
// empty one; a missing shared table is left out; a class marked so writes its base's keys first.
TEST_F(JsonSerializerTest, MissingListsTablesAndBaseKeysFirst) {
    // Extended does not repeat the keys-first attribute, yet follows it through its base. Both
    // classes skip the id check, so an Extended may stand in a list of Shared.
    registry.Get()
        .Class<Shared>("Game.Shared")
        .Attribute(JsonBaseKeysFirstAttribute{})
        .Attribute(JsonOmitValidatingPolymorphismAttribute{})
        .Constructor<>()
        .Property("First", &Shared::first, JsonSerializable("first"))
        .Property("Second", &Shared::second, JsonSerializable("second"));
    registry.Get()
        .Class<Extended>("Game.Extended")
        .Base<Shared>()
        .Attribute(JsonOmitValidatingPolymorphismAttribute{})
        .Constructor<>()
        .Property("Third", &Extended::third, JsonSerializable("third"));
    registry.Get()
        .Class<Nullables>("Game.Nullables")
        .Constructor<>()
        .Property("List", &Nullables::list, JsonSerializable("list"))
        .Property("Map", &Nullables::map, JsonSerializable("map"))
        .Property("Number", &Nullables::number, JsonSerializable("number"))
        .Property("Table", &Nullables::table, JsonSerializable("table"))
        .Property("KeptTable", &Nullables::keptTable, JsonSerializable("keptTable", NullOmissionOption::NeverOmitNull))
        .Property("Array", &Nullables::array, JsonSerializable("array"))
        .Property("Items", &Nullables::items, JsonSerializable("items"));

    auto n = std::make_shared<Nullables>();
    // list and map appear as null without asking for it, keptTable because of NeverOmitNull.
    // number, table and array are gone, and items, which cannot be missing, is an empty list.
    EXPECT_EQ(JsonSerializer::Encode(n), R"({"list":null,"map":null,"keptTable":null,"items":[]})");
    // emplace() with no arguments makes the optional hold an empty list, which must be written as
    // [] and not as null.
    n->list.emplace();
    n->map.emplace();
    n->table = Hashtable::Make();
    n->array = ArrayList::Make({1});
    auto extended = std::make_shared<Extended>();
    extended->first = 1;
    extended->second = "s";
    extended->third = 3;
    n->items = {extended, std::make_shared<Shared>()};
    EXPECT_EQ(JsonSerializer::Encode(n), R"({"list":[],"map":{},"table":{},"keptTable":null,"array":[1],)"
                                         R"("items":[{"first":1,"second":"s","third":3},{"first":0}]})");

    struct Case {
        const char* json;
        const char* list; // "missing", or the count
        const char* map;
    };
    const Case cases[] = {
        {R"({})", "missing", "missing"},
        {R"({"list":null,"map":null})", "missing", "missing"},
        {R"({"list":[],"map":{}})", "0", "0"},
        {R"({"list":[4,5],"map":{"a":1}})", "2", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto read = JsonSerializer::Decode<std::shared_ptr<Nullables>>(c.json);
        ASSERT_NE(read, nullptr);
        // An engaged optional gives its element count, so a missing list and an empty one ("0")
        // stay distinct.
        EXPECT_EQ(read->list ? std::to_string(read->list->size()) : "missing", c.list);
        EXPECT_EQ(read->map ? std::to_string(read->map->size()) : "missing", c.map);
    }
    // The keys of a derived class come after its base's however they are ordered in the text.
    auto back = JsonSerializer::Decode<std::shared_ptr<Extended>>(R"({"third":7,"first":2})");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->third, 7);
    EXPECT_EQ(back->first, 2);
    EXPECT_EQ(JsonSerializer::Encode(back), R"({"first":2,"third":7})");
}

namespace {
struct Sparse {
    std::optional<std::string> first;
    // The one member that is written in every row. It stands between optional ones, so commas are
    // tested both before and after a left-out member.
    int kept = 0;
    std::optional<double> middle;
    std::shared_ptr<A> object;
    std::optional<std::string> last;
};
} // namespace

// Members that may be left out are written in place and taken back when null: the text must stay
// the tree's wherever the left-out member stands (first, between, last), and a value that only
// writes as null (a non-finite number) is kept.
TEST_F(JsonSerializerTest, LeftOutMembersLeaveTheTreesText) {
    registry.Get()
        .Class<Sparse>("Game.Sparse")
        .Constructor<>()
        .Property("First", &Sparse::first, JsonSerializable("first"))
        .Property("Kept", &Sparse::kept, JsonSerializable("kept"))
        .Property("Middle", &Sparse::middle, JsonSerializable("middle"))
        .Property("Object", &Sparse::object, JsonSerializable("object"))
        .Property("Last", &Sparse::last, JsonSerializable("last"));
    struct Case {
        const char* name;
        std::function<void(Sparse&)> fill;
        const char* json;
    };
    // NaN has no JSON form and is written as null, but the optional does hold a value, so its key
    // must stay. An empty optional would be written the same way and then taken back, so the text
    // alone cannot decide.
    const Case cases[] = {
        {"all left out", [](Sparse&) {}, R"({"kept":0})"},
        {"the first", [](Sparse& s) { s.first = "f"; }, R"({"first":"f","kept":0})"},
        {"a number between", [](Sparse& s) { s.middle = 1.5; }, R"({"kept":0,"middle":1.5})"},
        {"a non-finite number", [](Sparse& s) { s.middle = std::numeric_limits<double>::quiet_NaN(); },
         R"({"kept":0,"middle":null})"},
        {"an object with its own left-out and kept nulls", [](Sparse& s) { s.object = std::make_shared<A>(); },
         R"({"kept":0,"object":{"count":0,"note":null}})"},
        {"the last after a left-out one", [](Sparse& s) { s.last = "l"; }, R"({"kept":0,"last":"l"})"},
        {"everything",
         [](Sparse& s) {
             s.first = "f";
             s.middle = 2;
             s.object = std::make_shared<A>();
             s.object->label = "x";
             s.last = "l";
         },
         R"({"first":"f","kept":0,"middle":2,"object":{"count":0,"label":"x","note":null},"last":"l"})"},
    };
    for (const Case& c : cases) {
        auto sparse = std::make_shared<Sparse>();
        c.fill(*sparse);
        std::string written;
        {
            JsonWriter out(written);
            out.BeginArray();
            // Written twice within one array so that the second object starts after existing text:
            // taking back a left-out member must stop at its own object and leave the comma and
            // the first object whole.
            JsonSerializer::WriteObject(sparse, out);
            JsonSerializer::WriteObject(sparse, out);
            out.EndArray();
        }
        const std::string fromTree = MiniJSON::jsonEncode(JsonSerializer::ObjectToHashtable(sparse));
        EXPECT_EQ(fromTree, c.json) << c.name;
        EXPECT_EQ(written, "[" + fromTree + "," + fromTree + "]") << c.name;
    }
}
} // namespace
