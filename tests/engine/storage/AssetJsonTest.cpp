// The asset reader: values, blanks and text runs of every length around its eight-byte steps, and its errors.
#include "engine/storage/AssetJson.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace engine {
namespace {

// One line per value, so that a table can say what a text reads as: numbers in full precision,
// members in their order.
void Render(const AssetValue& v, std::string& out) {
    if (v.isNull()) {
        out += "null";
    } else if (auto b = v.AsBool()) {
        out += *b ? "true" : "false";
    } else if (auto d = v.AsNumber()) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", *d);
        out += buf;
    } else if (const std::string* s = v.AsString()) {
        out += '<' + *s + '>';
    } else if (const AssetValue::Array* a = v.AsArray()) {
        out += '[';
        for (std::size_t i = 0; i < a->size(); ++i) {
            if (i) out += ',';
            Render((*a)[i], out);
        }
        out += ']';
    } else if (const AssetValue::Object* o = v.AsObject()) {
        out += '{';
        for (std::size_t i = 0; i < o->size(); ++i) {
            if (i) out += ',';
            out += (*o)[i].first + ':';
            Render((*o)[i].second, out);
        }
        out += '}';
    }
}

std::string Read(const std::string& text) {
    std::string error;
    std::optional<AssetValue> value = AssetValue::Parse(text, &error);
    if (!value) return "error: " + error;
    std::string out;
    Render(*value, out);
    return out;
}

TEST(AssetJson, ReadsEachKindOfText) {
    struct Case {
        const char* text;
        const char* reads;
    };
    const Case cases[] = {
        {"0", "0"},
        {"-0", "-0"},
        {"007", "7"},
        {"-42", "-42"},
        {"123456789012345", "123456789012345"},
        {"9007199254740993", "9007199254740992"},
        {"12345678901234567890", "1.2345678901234567e+19"},
        {"1.5", "1.5"},
        {"-2e3", "-2000"},
        {"1E-2", "0.01"},
        {"true", "true"},
        {"false", "false"},
        {"null", "null"},
        {"[true,false,null,1]", "[true,false,null,1]"},
        {"{\"b\":1,\"a\":{\"c\":[2,[3,{}],[]],\"d\":{}},\"e\":\"x\"}", "{b:1,a:{c:[2,[3,{}],[]],d:{}},e:<x>}"},
        {"\"\\u00e9\\ud83d\\ude00\\/\\\"\\\\\"", "<\xC3\xA9\xF0\x9F\x98\x80/\"\\>"},
        {"\"caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\xC3\xA9\"", "<caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\xC3\xA9>"},
        {"\xEF\xBB\xBF{}", "{}"},
        {"", "error: unexpected end of text at offset 0"},
        {"{", "error: expected a key at offset 1"},
        {"[1,]", "error: invalid value at offset 3"},
        {"[1 2]", "error: expected ',' or ']' at offset 3"},
        {"{\"a\" 1}", "error: expected ':' at offset 5"},
        {"{\"a\":1,}", "error: expected a key at offset 7"},
        {"tru", "error: invalid value at offset 0"},
        {"nul", "error: invalid value at offset 0"},
        {"-", "error: invalid value at offset 0"},
        {"1e", "error: invalid value at offset 0"},
        {"1-2", "error: invalid value at offset 0"},
        {"+1", "error: invalid value at offset 0"},
        {"1 2", "error: unexpected text after the value at offset 2"},
        {"\"abc", "error: unterminated text at offset 4"},
        {"\"a\x01\"", "error: control character in text at offset 3"},
        {"\"\\q\"", "error: bad escape at offset 3"},
        {"\"\\u12\"", "error: bad \\u escape at offset 3"},
        {"\"\\ud800x\"", "error: bad surrogate pair at offset 7"},
        // A failure deep inside stops the whole read where it happened; keys with escapes and
        // blanks around every token read as the plain form.
        {"{\"a\":[1,{\"b\":tru}]}", "error: invalid value at offset 13"},
        {"{\"a\":{\"b\":{\"c\":\"x\\q\"}}}", "error: bad escape at offset 19"},
        {"{\"a\":1,\"b\":[1,2,{\"c\":}]}", "error: invalid value at offset 21"},
        {"[{\"a\":[\"b\"", "error: expected ',' or ']' at offset 10"},
        {"{\"x\":1}}", "error: unexpected text after the value at offset 7"},
        {"{\"k\\\"ey\" :  [ 1 , {\"\\u0041\":\"\\t\"} ] , \"b\" : { } }", "{k\"ey:[1,{A:<\t>}],b:{}}"},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.reads) << "text: " << c.text;
}

// Blanks are skipped and text copied eight bytes at a time, the rest one by one: every length and
// start of a run, and every place of the byte that ends it, reads as byte by byte.
TEST(AssetJson, ReadsRunsOfEveryLengthAndPlace) {
    const std::string blanks[] = {" ", "\t", "\n", "\r", " \n", "\r\n  "};
    for (const std::string& blank : blanks)
        for (int lead = 0; lead < 9; ++lead)
            for (int count = 0; count < 20; ++count) {
                std::string run;
                for (int i = 0; i < count; ++i) run += i % 3 == 2 ? blank : " ";
                const std::string open(static_cast<std::size_t>(lead), '['), close(static_cast<std::size_t>(lead), ']');
                EXPECT_EQ(Read(open + run + "1" + run + close + run), open + "1" + close)
                    << "blank " << int(blank[0]) << ", " << lead << " deep, run of " << count;
            }

    for (int before = 0; before < 20; ++before)
        for (int after = 0; after < 12; ++after) {
            const std::string head(static_cast<std::size_t>(before), 'a');
            const std::string tail(static_cast<std::size_t>(after), 'b');
            EXPECT_EQ(Read("\"" + head + "\\n" + tail + "\""), "<" + head + "\n" + tail + ">") << before << ", " << after;
            EXPECT_EQ(Read("[\"" + head + "\",\"" + tail + "\"]"), "[<" + head + ">,<" + tail + ">]") << before << ", " << after;
            EXPECT_EQ(Read("\"" + head + "\x1f" + tail + "\""),
                      "error: control character in text at offset " + std::to_string(before + 2))
                << before << ", " << after;
            // Bytes above 127 are plain text, never the end of a run.
            EXPECT_EQ(Read("\"" + head + "\xC3\xA9" + tail + "\""), "<" + head + "\xC3\xA9" + tail + ">") << before << ", " << after;
        }
}

}  // namespace
}  // namespace engine
