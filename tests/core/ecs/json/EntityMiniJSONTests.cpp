// The framework's JSON text: lenient reading, failures with their index and snippet, escapes,
// numbers, and the compact and indented forms.
#include "core/ecs/json/EntityMiniJSON.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ecs_json_test {

using ECS::EntityMiniJSON;
using ECS::JsonTable;
using ECS::JsonValue;

// Builds an expected table. Entries are set in the order given, which matters to the writing tests
// because tables are written in insertion order.
JsonValue Table(std::vector<std::pair<std::string, JsonValue>> entries) {
    auto table = JsonTable::Make();
    for (auto& [key, value] : entries) table->Set(key, value);
    return JsonValue(table);
}

// Builds an expected list. Elements convert to JsonValue implicitly, so a call can mix numbers,
// booleans and nested tables.
JsonValue List(std::vector<JsonValue> elements) {
    auto list = ECS::MakeJsonList();
    *list = std::move(elements);
    return JsonValue(list);
}

TEST(EntityMiniJSONTest, ReadsLenientlyAndReportsEveryFailureWithWhereItStopped) {
    struct Case {
        const char* what;
        std::string text;
        // Keeps two outcomes apart: the text "null" reads well and gives a JsonValue holding null,
        // while a failed read gives no value at all.
        std::optional<JsonValue> expected;  // nothing: the text does not read
        int errorIndex;                     // -1: reported as a success
        std::string snippet;
    };
    // A snippet holds the character at the error index, up to five before it and up to fifteen
    // after. With six leading spaces the index is 6, so the snippet runs from 1 to 21: five
    // spaces, then "nope, not json a". Near the ends it is cut short: the unterminated table has
    // six characters and fails at 6, one past the last, so its snippet starts at 1 and loses the
    // brace.
    const std::vector<Case> cases = {
        {"extra and leading commas pass", R"({,"a":1,})", Table({{"a", 1.0}}), -1, ""},
        {"a later duplicate key replaces the earlier", R"({"a":1,"a":2})", Table({{"a", 2.0}}), -1, ""},
        {"text after the first value is ignored", "[1] trailing", List({1.0}), -1, ""},
        {"null reads as a null value", " null", JsonValue(), -1, ""},
        {"an unknown first token fails where it stands", "x", std::nullopt, 0, "x"},
        {"the snippet runs from five before to fifteen after", "      nope, not json at all",
         std::nullopt, 6, "     nope, not json a"},
        {"an unterminated list fails where the text ends", "[1,2", std::nullopt, 4, "[1,2"},
        {"an unterminated table fails where the text ends", R"({"a":1)", std::nullopt, 6, R"("a":1)"},
        {"an unterminated string fails where the text ends", R"(["ab)", std::nullopt, 4, R"(["ab)"},
        {"a bad value inside a table fails at it", R"({"a":?})", std::nullopt, 5, R"({"a":?})"},
        {"a key without its colon fails", R"({"a" 1})", std::nullopt, 5, R"({"a" 1})"},
        {"a short unicode escape fails", R"(["\u00"])", std::nullopt, 4, R"(["\u00"])"},
        {"empty text fails at 0", "", std::nullopt, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto value = EntityMiniJSON::jsonDecode(c.text);
        EXPECT_EQ(value.has_value(), c.expected.has_value());
        // Reads the values only when both exist. A mismatch in presence has already been reported
        // by the line above.
        if (value && c.expected) {
            EXPECT_TRUE(*value == *c.expected) << EntityMiniJSON::jsonEncode(*value).value_or("?");
        }
        // The success flag, index and snippet are static and describe the latest decode, so they
        // must be checked before the next text is read.
        EXPECT_EQ(EntityMiniJSON::lastDecodeSuccessful(), c.errorIndex == -1);
        EXPECT_EQ(EntityMiniJSON::getLastErrorIndex(), c.errorIndex);
        EXPECT_EQ(EntityMiniJSON::getLastErrorSnippet(), c.snippet);
    }
}

TEST(EntityMiniJSONTest, ReadsTextAndNumbersByTheirForms) {
    struct Case {
        const char* what;
        std::string text;
        JsonValue expected;
    };
    // Whole numbers normally become doubles, but 9007199254740993 is 2^53 + 1, which a double
    // would round to 9007199254740992. Such values stay 64-bit integers, and the expected values
    // are typed accordingly.
    const std::vector<Case> cases = {
        {"a unicode escape reads as its character", R"("caf\u00e9")", JsonValue("café")},
        {"a surrogate pair reads as one character", R"("\ud83d\ude00")", JsonValue("\xF0\x9F\x98\x80")},
        {"the named escapes", R"("\"\\\/\b\f\n\r\t")", JsonValue("\"\\/\b\f\n\r\t")},
        {"an unknown escape drops both characters", R"("a\qb")", JsonValue("ab")},
        {"a fraction reads as a double", "3.5", JsonValue(3.5)},
        {"a negative whole number reads as a double", "-7", JsonValue(-7.0)},
        {"an exponent", "1e3", JsonValue(1000.0)},
        {"a whole number a double cannot hold keeps its digits", "9007199254740993",
         JsonValue(std::int64_t{9007199254740993})},
        {"the largest 64-bit integer keeps its digits", "9223372036854775807",
         JsonValue(std::int64_t{9223372036854775807})},
        {"literals", "[true,false,null]", List({true, false, JsonValue()})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto value = EntityMiniJSON::jsonDecode(c.text);
        // Ends the test on a failed read, because the next line dereferences the value.
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(*value == c.expected) << EntityMiniJSON::jsonEncode(*value).value_or("?");
        EXPECT_TRUE(EntityMiniJSON::lastDecodeSuccessful());
    }
}

TEST(EntityMiniJSONTest, WritesCompactAndIndentedForms) {
    struct Case {
        const char* what;
        JsonValue value;
        bool pretty;
        std::string expected;
    };
    // The emoji is U+1F600. Less 0x10000 that is 0xF600, whose upper bits give d83d and whose
    // lower ten give de00. Among the numbers, 12.0 loses its point, 1e15 is the first power of ten
    // written with an exponent, and 0.1f shows the digits it has after widening to a double. The
    // tilde is character 126 and so is written as it is.
    const std::vector<Case> cases = {
        {"characters above 126 and control characters escape", JsonValue("é\n\x01\"\\~"), false,
         R"("\u00e9\n\u0001\"\\~")"},
        {"a character beyond the basic plane writes as a surrogate pair", JsonValue("\xF0\x9F\x98\x80"), false,
         R"("\ud83d\ude00")"},
        {"numbers in the invariant form", List({3.5, 12.0, -7, std::int64_t{9007199254740993}, 1e15, 0.1f, true}),
         false, "[3.5,12,-7,9007199254740993,1e+15,0.10000000149011612,true]"},
        {"whole numbers below 10^15 stay digits", List({1e14, -123456789012345.0}), false,
         "[100000000000000,-123456789012345]"},
        {"tables keep insertion order", Table({{"b", 1}, {"a", List({})}, {"c", Table({})}}), false,
         R"({"b":1,"a":[],"c":{}})"},
        {"an empty table at top level", Table({}), true, "{\n}"},
        {"the indented form with nesting", Table({{"a", 1}, {"b", List({1, 2})}, {"c", Table({})}}), true,
         "{\n    \"a\": 1,\n    \"b\": [\n        1,\n        2\n    ],\n    \"c\": {\n    }\n}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The indent of 4 is passed for each row but shows only in the indented ones.
        EXPECT_EQ(EntityMiniJSON::jsonEncode(c.value, c.pretty, 4), c.expected);
    }
}

TEST(EntityMiniJSONTest, WhatCannotBeWrittenGivesNothingAndTypedReadsCheckTheTop) {
    // One element that cannot be written makes the whole list give nothing; there is no partial
    // text.
    EXPECT_EQ(EntityMiniJSON::jsonEncode(List({1, ECS::JsonOpaque{"Sprite"}})), std::nullopt);
    EXPECT_EQ(ECS::toJson(std::map<std::string, std::string>{{"k", "v\n"}}), R"({"k":"v\n"})");

    EXPECT_NE(ECS::hashtableFromJson(R"({"a":1})"), nullptr);
    // The text is valid JSON, but its top level is a list, so the table reader answers null.
    EXPECT_EQ(ECS::hashtableFromJson("[1]"), nullptr);
    EXPECT_NE(ECS::arrayListFromJson("[1]"), nullptr);
    EXPECT_EQ(ECS::arrayListFromJson(R"({"a":1})"), nullptr);

    // Equal input writes equal text, and what is written reads back equal.
    const std::string text = R"({"z":{"y":[1,"two",{"x":null}]},"a":true})";
    const auto first = ECS::hashtableFromJson(text);
    EXPECT_EQ(ECS::toJson(first), text);
    // Goes through the indented form and back to the compact one, so the added whitespace must not
    // change the content. The keys "z" and "a" also show that order comes from the text and is not
    // sorted.
    EXPECT_EQ(ECS::toJson(ECS::hashtableFromJson(*ECS::toPrettyJson(first))), text);
}

} // namespace ecs_json_test
