// The lenient reader, the exact writer, strict decoding and the per-thread error state.
#include "runtime/json/MiniJSON.h"
#include "runtime/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <limits>
#include <thread>
#include <vector>

using namespace VantrelModules::JSON;

namespace {
// Relies on jsonEncode's default arguments for the compact form; the pretty cases pass true and an
// indent.
std::string Compact(const JsonValue& v) { return MiniJSON::jsonEncode(v); }
} // namespace

// Each text is decoded leniently, written back and then offered to the strict reader. The
// successful flag is no validity check: a fault inside a value, as in an unclosed string, gives
// null and still counts as success. In this table it is false just for empty or blank text and for
// TRUE, where no value starts at all.
TEST(MiniJSONReader, LenientGrammarTable) {
    struct Case {
        const char* text;
        const char* read; // the decoded value written back compact
        bool successful;
        bool strict;      // jsonDecodeStrict accepts it
    };
    // A fault can cost more than its own value: in {"a":{"b" 1},"c":2} the missing colon turns a
    // into null and c is lost as well, whereas a malformed number in a list costs just that item.
    const Case cases[] = {
        {"[1,,2,]", "[1,2]", true, true},
        {"{,\"a\":1,}", "{\"a\":1}", true, true},
        {"{\"a\":1,\"a\":2}", "{\"a\":2}", true, true},
        {"truex", "true", true, false},
        {"TRUE", "null", false, false},
        {"", "null", false, false},
        {"   ", "null", false, false},
        {"null", "null", true, true},
        {"{\"a\" 1}", "null", true, false},
        {"{\"a\":{\"b\" 1},\"c\":2}", "{\"a\":null}", true, false},
        // The strict reader refuses an unknown escape (a hand-typed path) and a missing comma.
        {"\"a\\qb\"", "\"ab\"", true, false},
        {"\"abc", "null", true, false},
        {"[\"abc", "null", true, false},
        {" [ true , false , null ] ", "[true,false,null]", true, true},
        {"[1] trailing", "[1]", true, false},
        {"[tru]", "null", true, false},
        {"[\"x\\u00e9\\/\\\"\\\\\\b\\f\\n\\r\\t\"]", "[\"x\\u00e9/\\\"\\\\\\b\\f\\n\\r\\t\"]", true, true},
        {"\"\\ud83d\\ude00\"", "\"\\ud83d\\ude00\"", true, true},
        {"\"\\ud800x\"", "\"\\ud800x\"", true, true},
        {"\"\\u12\"", "null", true, false},
        // Malformed escapes and numbers give nothing for that value only.
        {"[\"\\uZZZZ\",1]", "[null,1]", true, false},
        {"[-,1]", "[null,1]", true, false},
        {"[1.2.3,4]", "[null,4]", true, false},
        {"{\"k\":1e400}", "{\"k\":null}", true, false},
        {"[1e-400]", "[0]", true, true},
        // The failed inner object leaves the reader at its "}", which also fails the list.
        {"{\"a\":[1,{\"b\":}],\"c\":3}", "{\"a\":null}", true, false},
        {"[1 2]", "[1,2]", true, false},
        // Numbers and raw control characters that JSON refuses: the lenient reader reads them on.
        {"[012]", "[12]", true, false},
        {"[-01,1.,2.e3,-.5]", "[-1,1,2000,-0.5]", true, false},
        {"[\"a\tb\",\"c\nd\"]", "[\"a\\tb\",\"c\\nd\"]", true, false},
        {"[0,-0.0,1E+2,0.5e-1]", "[0,0,100,0.05]", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonValue v = MiniJSON::jsonDecode(c.text);
        EXPECT_EQ(Compact(v), c.read);
        // Must be read before the strict call below, which overwrites the same error state.
        EXPECT_EQ(MiniJSON::lastDecodeSuccessful(), c.successful);
        EXPECT_EQ(MiniJSON::jsonDecodeStrict(c.text).has_value(), c.strict);
    }
}

TEST(MiniJSONReader, NumbersAreDoublesUnlessOnlyAnIntegerIsExact) {
    struct Case {
        const char* text;
        JsonValue value;
    };
    // The kind turns on 2^53 = 9007199254740992, up to which doubles hold every integer. One more,
    // 9007199254740993, would round, so it becomes Int64. -9223372036854775808 is exactly -2^63
    // and stays a double, and integers past the Int64 range become the nearest double.
    const Case cases[] = {
        {"42", 42.0},
        {"-0", -0.0},
        {"2.5", 2.5},
        {"1e3", 1000.0},
        {"9007199254740992", 9007199254740992.0},
        {"9007199254740993", JsonValue(std::int64_t{9007199254740993})},
        {"-9007199254740993", JsonValue(std::int64_t{-9007199254740993})},
        {"9223372036854775807", JsonValue(std::int64_t{9223372036854775807})},
        {"-9223372036854775807", JsonValue(std::int64_t{-9223372036854775807})},
        {"-9223372036854775808", -9223372036854775808.0},
        {"9223372036854775808", 9223372036854775808.0},
        {"9999999999999999999", 1e19},
        {"10000000000000000000", 1e19},
        {"123456789012345678901234", 123456789012345678901234.0},
        {"007", 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonValue v = MiniJSON::jsonDecode(c.text);
        EXPECT_EQ(v.kind(), c.value.kind());
        EXPECT_EQ(v, c.value);
    }
    // 0.0 and -0.0 compare equal as doubles, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(MiniJSON::jsonDecode("-0").asDouble()));
}

// Numbers of up to 19 digits, with or without a fraction and an exponent, read as the
// nearest double, as the general parser reads every other number (strtod is the yardstick).
TEST(MiniJSONReader, DecimalNumbersReadAsTheNearestDouble) {
    // These sit where a quick conversion goes wrong: significands just past 2^53, 1e22 (the last
    // power of ten a double holds exactly) beside 1e23, the largest and smallest doubles,
    // exponents padded with zeros, and more digits than 64 bits can gather.
    const char* const edges[] = {
        "0.1", "-0.0", "0.30000000000000004", "9007199254740992.5", "9007199254740993.5", "1e22", "1e23",
        "1.5e-22", "4.5e-23", "123456789012345678.9", "1234567890123456789.5", "0.0000000000000000001",
        "1E+308", "1.7976931348623157E+308", "4.9e-324", "2.5E-07", "1e0005", "1e-0005", "6.02214076E+23",
        "-123.456e-3", "1.00000000000000000000001",
    };
    for (const char* text : edges) {
        SCOPED_TRACE(text);
        const JsonValue value = MiniJSON::jsonDecode(text);
        // Each text has a point or an exponent, so none may come back as Int64, however whole its
        // value is.
        ASSERT_EQ(value.kind(), JsonValue::Kind::Double);
        EXPECT_EQ(value.asDouble(), std::strtod(text, nullptr));
        EXPECT_EQ(std::signbit(value.asDouble()), std::signbit(std::strtod(text, nullptr)));
    }
    // The fixed seed makes every run test the same texts, so a failure can be repeated.
    std::uint64_t state = 7;
    auto next = [&] {
        // Unsigned overflow wraps by definition, which this generator relies on. The shift below
        // drops the low bits, which repeat after short periods.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 11;
    };
    for (int i = 0; i < 20000; ++i) {
        // 1 to 20 digits with the point anywhere among them, and an exponent on some.
        std::string digits = std::to_string(next() % 10000000000ULL) + std::to_string(next() % 10000000000ULL);
        // The remainder is 0 to size - 1, so adding 1 keeps at least one digit and at most all of
        // them.
        digits.resize(1 + next() % digits.size());
        std::string text = (i % 3 == 0 ? "-" : "") + digits;
        // text.size() - digits.size() is the length of the sign, and the 1 keeps a digit before
        // the point. For "-123" the point goes in at 2, 3 or 4; at 4 it ends the text, and the
        // next line gives it a fraction digit.
        text.insert(text.size() - digits.size() + 1 + next() % digits.size(), ".");
        if (text.back() == '.') text += '5';
        // Exponents run from -30 to 29, on both sides of the exact powers of ten.
        if (i % 4 == 0) text += "e" + std::to_string(static_cast<int>(next() % 60) - 30);
        SCOPED_TRACE(text);
        // Stops at the first mismatch, so one fault does not print thousands of failures.
        ASSERT_EQ(MiniJSON::jsonDecode(text).asDouble(), std::strtod(text.c_str(), nullptr));
    }
}

TEST(MiniJSONReader, ErrorIndexAndSnippet) {
    // A good decode clears the state to index -1 and an empty snippet, so nothing from an earlier
    // failure shows through.
    MiniJSON::jsonDecode("[1]");
    EXPECT_EQ(MiniJSON::getLastErrorIndex(), -1);
    EXPECT_EQ(MiniJSON::getLastErrorSnippet(), "");

    MiniJSON::jsonDecode("TRUE and then some more text");
    EXPECT_EQ(MiniJSON::getLastErrorIndex(), 0);
    // The snippet starts at the error index and is cut after 16 characters.
    EXPECT_EQ(MiniJSON::getLastErrorSnippet(), "TRUE and then so");

    MiniJSON::jsonDecode("é!"); // counted in UTF-16 units, cut by whole characters
    EXPECT_EQ(MiniJSON::getLastErrorSnippet(), "é!");
}

TEST(MiniJSONReader, ErrorStateIsPerThread) {
    MiniJSON::jsonDecode("oops");
    std::thread other([] {
        // A new thread starts without an error, although the thread that made it has just failed a
        // decode.
        EXPECT_EQ(MiniJSON::getLastErrorIndex(), -1);
        MiniJSON::jsonDecode("{}");
    });
    // Joined first, so the other thread's successful decode is over when this thread's failure is
    // looked at again.
    other.join();
    EXPECT_FALSE(MiniJSON::lastDecodeSuccessful());
}

TEST(MiniJSONReader, DeepNestingReadsAsNothingInsteadOfOverflowing) {
    std::string deep(100000, '[');
    // The brackets balance, so depth alone can be the reason for the null.
    EXPECT_TRUE(MiniJSON::jsonDecode(deep + std::string(100000, ']')).isNull());
    // The limit is inclusive: exactly MAX_DEPTH nested lists are still accepted, even by the
    // strict reader.
    std::string ok = std::string(MiniJSON::MAX_DEPTH, '[') + std::string(MiniJSON::MAX_DEPTH, ']');
    EXPECT_TRUE(MiniJSON::jsonDecodeStrict(ok).has_value());
}

TEST(MiniJSONWriter, ScalarsAndEscapes) {
    struct Case {
        JsonValue value;
        const char* text;
    };
    // The output is plain ASCII: é becomes an escape, a character beyond 16 bits a surrogate pair,
    // and a stray byte U+FFFD. 0x7F is escaped too, though JSON does not demand it. A float is
    // written as a double with 15 digits, hence 0.100000001490116, and NaN and the infinities
    // become null because JSON has no form for them.
    const Case cases[] = {
        {JsonValue(), "null"},
        {true, "true"},
        {0.5, "0.5"},
        {0.1f, "0.100000001490116"},
        {1e20, "1E+20"},
        {JsonValue(std::int64_t{-7}), "-7"},
        {JsonValue(std::int64_t{9007199254740993}), "9007199254740993"},
        {12, "12"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
        {"é", "\"\\u00e9\""},
        {"a/b", "\"a/b\""},
        {"q\"b\\s", "\"q\\\"b\\\\s\""},
        {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {"\xF0\x9F\x98\x80", "\"\\ud83d\\ude00\""},
        {"\xFF", "\"\\ufffd\""},
        {'c', "\"c\""},
    };
    for (const Case& c : cases) EXPECT_EQ(Compact(c.value), c.text) << c.text;
}

// Plain texts are tested and copied a word at a time, shorter ones gathered into one word: a
// character that needs an escape is found at every position of every length around the word
// size, between plain characters of every kind, as a value and as a key.
TEST(MiniJSONWriter, EscapesAtEveryPositionOfShortAndLongTexts) {
    struct Special {
        std::string text;
        std::string written;
    };
    const Special specials[] = {
        {"\"", "\\\""},          {"\\", "\\\\"},          {std::string(1, '\0'), "\\u0000"},
        {"\x1f", "\\u001f"},     {"\n", "\\n"},           {"\x7f", "\\u007f"},
        {"\xc3\xa9", "\\u00e9"}, {"\xe2\x82\xac", "\\u20ac"}, {"\xF0\x9F\x98\x80", "\\ud83d\\ude00"},
        {"\x80", "\\ufffd"},     {"\xFF", "\\ufffd"},
        // Plain neighbours of the escaped ones, which a wrong mask would take for them.
        {" ", " "}, {"!", "!"}, {"#", "#"}, {"[", "["}, {"]", "]"}, {"~", "~"}, {"/", "/"},
    };
    // Every printable character but the two escaped ones, in turn, so that a byte copied to the
    // wrong place shows.
    std::string plain;
    for (char c = ' '; c <= '~'; ++c)
        if (c != '"' && c != '\\') plain += c;
    // Takes n characters from the plain alphabet, starting at index from and wrapping round, so
    // that neighbouring bytes differ.
    auto filler = [&](std::size_t n, std::size_t from) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) text += plain[(from + i) % plain.size()];
        return text;
    };
    std::vector<std::size_t> lengths;
    // Lengths 0 to 40 cover texts shorter than a word and several whole words with every possible
    // remainder; 255 and 1000 add long runs.
    for (std::size_t n = 0; n <= 40; ++n) lengths.push_back(n);
    lengths.push_back(255);
    lengths.push_back(1000);
    for (std::size_t n : lengths) {
        for (std::size_t shift : {0, 7, 30}) {
            const std::string text = filler(n, shift);
            EXPECT_EQ(Compact(text), "\"" + text + "\"") << n;
        }
        for (const Special& special : specials) {
            // A text of n characters has n + 1 places for the special one, the end included, hence
            // <=.
            for (std::size_t at = 0; at <= n; ++at) {
                // The second part goes on in the alphabet where the first stopped. With n = 3 and
                // at = 1 they are "$" and "%&", so a newline between them makes "$\n%&".
                const std::string before = filler(at, n), after = filler(n - at, n + at);
                const std::string text = before + special.text + after;
                const std::string written = "\"" + before + special.written + after + "\"";
                ASSERT_EQ(Compact(text), written) << n << " " << at << " " << special.written;
                EXPECT_EQ(Compact(Hashtable::Make({{text, 1}})), "{" + written + ":1}");
                EXPECT_EQ(MiniJSON::jsonEncode(Hashtable::Make({{text, 1}}), true, 1), "{\n " + written + ": 1\n}");
                // The writer appends to what the string already holds. This bracket is ordinary
                // text to it, which is why the expected text never closes it.
                std::string pieces = "[";
                {
                    // The inner block ends the writer's life before the string is compared, so the
                    // check does not depend on when output reaches it.
                    JsonWriter out(pieces);
                    out.BeginObject();
                    out.Key(text);
                    out.String(text);
                    out.EndObject();
                }
                EXPECT_EQ(pieces, "[{" + written + ":" + written + "}");
            }
        }
    }
}

TEST(MiniJSONWriter, ContainersCompactAndPretty) {
    // b comes before a to show that members are written in insertion order, not sorted.
    JsonValue tree = Hashtable::Make({
        {"b", 1},
        {"a", ArrayList::Make({1, "x", Hashtable::Make({{"k", nullptr}})})},
        {"e", Hashtable::Make()},
        {"l", ArrayList::Make()},
    });
    EXPECT_EQ(Compact(tree), R"({"b":1,"a":[1,"x",{"k":null}],"e":{},"l":[]})");
    // Empty containers differ in pretty form: an empty object still breaks the line before its
    // closing brace, while an empty list stays "[]".
    EXPECT_EQ(MiniJSON::jsonEncode(tree, true, 2),
              "{\n"
              "  \"b\": 1,\n"
              "  \"a\": [\n"
              "    1,\n"
              "    \"x\",\n"
              "    {\n"
              "      \"k\": null\n"
              "    }\n"
              "  ],\n"
              "  \"e\": {\n"
              "  },\n"
              "  \"l\": []\n"
              "}");
    EXPECT_EQ(MiniJsonExtensions::toPrettyJson(JsonValue::NewHashtable()), "{\n}");
    EXPECT_EQ(MiniJsonExtensions::toPrettyJson(JsonValue::NewArrayList()), "[]");
    EXPECT_EQ(MiniJsonExtensions::toJson(ArrayList::Make({1, 2})), "[1,2]");
}

TEST(MiniJSONWriter, RefusesWhatItCannotWrite) {
    auto table = Hashtable::Make({{"when", std::make_shared<OpaqueValue>(OpaqueValue{"System.DateTime", nullptr})}});
    try {
        MiniJSON::jsonEncode(table);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        // rfind with position 0 tests for a prefix, so the message may go on after the type name.
        EXPECT_EQ(std::string(e.what()).rfind("MiniJSON - Could not serialize object of type: System.DateTime", 0), 0u);
    }
    auto cycle = Hashtable::Make();
    // The table now holds itself and has no finite text. Writing it has to end in the exception,
    // not in endless recursion.
    cycle->set("self", cycle);
    EXPECT_THROW(MiniJSON::jsonEncode(cycle), std::invalid_argument);
    cycle->clear(); // break the cycle so the table is freed
}

// Pieces written one by one give the text of the tree they make, commas and escapes included,
// and whole trees go in at any place.
TEST(MiniJSONWriter, PiecesWriteTheTextOfTheirTree) {
    JsonValue tree = Hashtable::Make({{"a", ArrayList::Make({1, 2.5, Hashtable::Make({{"b", JsonValue()}})})},
                                      {"q\"t\u00e9", "x\n\"y"},
                                      {"f", false},
                                      {"e", Hashtable::Make()},
                                      {"l", ArrayList::Make()},
                                      {"w", std::int64_t{-9007199254740993}},
                                      {"r", 0.1f},
                                      {"t", Hashtable::Make({{"k", ArrayList::Make({"v"})}})}});
    // The text in front must survive, as the writer adds to the string and does not replace it.
    std::string text = "prefix ";
    {
        JsonWriter out(text);
        out.BeginObject();
        out.Key("a");
        out.BeginArray();
        out.Int(1);
        out.Double(2.5);
        out.BeginObject();
        out.Key("b");
        out.Null();
        out.EndObject();
        out.EndArray();
        out.Key("q\"t\u00e9");
        out.String("x\n\"y");
        out.Key("f");
        out.Bool(false);
        out.Key("e");
        out.BeginObject();
        out.EndObject();
        out.Key("l");
        out.BeginArray();
        out.EndArray();
        out.Key("w");
        // This number lies past 2^53, so it comes out exactly only if it stays a 64-bit integer
        // all the way.
        out.Int(-9007199254740993);
        out.Key("r");
        // The float widens to double here, yet matches the tree's Float entry, because jsonEncode
        // writes floats with the same 15 digits.
        out.Double(0.1f);
        out.Key("t");
        // A whole tree takes the place of a single value after Key, and the commas around it must
        // still come out right.
        out.Write(tree.asHashtable()->get("t"));
        out.EndObject();
    }
    EXPECT_EQ(text, "prefix " + Compact(tree));
}

// The writer refuses what jsonEncode refuses, counting the depth of pieces and trees together.
TEST(MiniJSONWriter, PiecesRefuseWhatTheTreeWouldNotWrite) {
    std::string text;
    JsonWriter deep(text);
    // Leaves room for exactly one more level. The empty list below fills it, while a list within a
    // list needs two and is refused.
    for (int i = 0; i < MiniJSON::MAX_DEPTH - 1; ++i) deep.BeginArray();
    EXPECT_NO_THROW(deep.Write(ArrayList::Make()));
    EXPECT_THROW(deep.Write(ArrayList::Make({ArrayList::Make()})), std::invalid_argument);
    // Passes only if the refused Write above has put the depth count back. It uses up the last
    // level, so the next Begin must throw.
    deep.BeginArray();
    EXPECT_THROW(deep.BeginObject(), std::invalid_argument);

    std::string other;
    JsonWriter opaque(other);
    EXPECT_THROW(opaque.Write(JsonValue(std::make_shared<OpaqueValue>(OpaqueValue{"Thing", nullptr}))), std::invalid_argument);
}

TEST(MiniJSON, RoundTripsAndShortcuts) {
    // Already in the writer's own form, with lower-case hex escapes, a capital E in the exponent
    // and no spaces, so decoding and encoding must give back the same bytes. The last number
    // survives because it is read as Int64.
    const char* text = R"({"s":"\u00e9\ud83d\ude00","n":[1,2.5,-3E-07,9007199254740993],"t":{"x":true,"y":null}})";
    EXPECT_EQ(Compact(MiniJSON::jsonDecode(text)), text);
    EXPECT_NE(MiniJsonExtensions::hashtableFromJson(text), nullptr);
    // The shortcuts give null when the root is of the other container kind, even though the text
    // itself decodes.
    EXPECT_EQ(MiniJsonExtensions::arrayListFromJson(text), nullptr);
    EXPECT_NE(MiniJsonExtensions::arrayListFromJson("[1]"), nullptr);

    std::string builder = ">";
    EXPECT_TRUE(MiniJSON::serializeObjectOrArray(ArrayList::Make({1}), builder));
    // A scalar root is refused with false and adds nothing, so the builder still ends with the
    // list written before.
    EXPECT_FALSE(MiniJSON::serializeObjectOrArray(JsonValue(1), builder));
    EXPECT_EQ(builder, ">[1]");
}

TEST(MiniJSON, DecodeAndEncodeOnManyThreadsAtOnce) {
    const std::string text = R"({"a":[1,2,3,{"b":"c\n"}],"d":1.5,"e":"\u00e9"})";
    std::vector<std::thread> threads;
    // One counter per thread: each thread writes to its own element, so no lock is needed, and the
    // totals are read after all joins.
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                if (MiniJSON::jsonEncode(MiniJSON::jsonDecode(text)) != text) ++failures[t];
                // A failing decode between good ones checks that one thread's error does not
                // disturb the results of the others.
                if (MiniJSON::jsonDecode("bad").isNull() == false) ++failures[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int f : failures) EXPECT_EQ(f, 0);
}
