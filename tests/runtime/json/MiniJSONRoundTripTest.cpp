// Round trips through the reader and writer, the strict reader's refusals and their
// positions, text that is not UTF-8, byte-order marks, and the stored files that must
// keep loading.
#include "runtime/json/MiniJSON.h"
#include "runtime/json/NumberFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace VantrelModules::JSON;
namespace fs = std::filesystem;

namespace {

const fs::path kRoundTripFixtures = fs::path(BUBBLES_FIXTURES_DIR) / "runtime/json/roundtrip";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Compact(const JsonValue& v) { return MiniJSON::jsonEncode(v); }

// Equal trees, doubles compared as the writer writes them (15 significant digits): the
// only change a round trip may make is to round a double that needs more.
bool SameAsWritten(const JsonValue& a, const JsonValue& b) {
    if (a.kind() == JsonValue::Kind::Double && b.kind() == JsonValue::Kind::Double)
        return FormatGeneral(a.asDouble(), 15) == FormatGeneral(b.asDouble(), 15);
    if (a.kind() != b.kind()) return false;
    if (a.isArrayList()) {
        const ArrayList& x = *a.asArrayList();
        const ArrayList& y = *b.asArrayList();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!SameAsWritten(x[i], y[i])) return false;
        return true;
    }
    if (a.isHashtable()) {
        const Hashtable& x = *a.asHashtable();
        const Hashtable& y = *b.asHashtable();
        if (x.size() != y.size()) return false;
        auto yi = y.begin();
        for (const auto& [key, value] : x) {
            if (key != yi->first || !SameAsWritten(value, yi->second)) return false;
            ++yi;
        }
        return true;
    }
    return a == b;
}

// The round-trip properties of one input text.
void ExpectRoundTrips(const std::string& text) {
    const JsonValue first = MiniJSON::jsonDecode(text);
    const std::string written = Compact(first);
    const JsonValue second = MiniJSON::jsonDecode(written);
    EXPECT_TRUE(SameAsWritten(second, first)) << "first " << written << "\nsecond " << Compact(second);
    EXPECT_EQ(Compact(second), written) << "a second round trip changed the text";

    const std::optional<JsonValue> strictWritten = MiniJSON::jsonDecodeStrict(written);
    ASSERT_TRUE(strictWritten.has_value()) << "the strict reader refuses the writer's " << written;
    EXPECT_EQ(*strictWritten, second);
    const std::string pretty = MiniJSON::jsonEncode(first, true, 2);
    const std::optional<JsonValue> strictPretty = MiniJSON::jsonDecodeStrict(pretty);
    ASSERT_TRUE(strictPretty.has_value()) << pretty;
    EXPECT_EQ(*strictPretty, second);

    if (const std::optional<JsonValue> strict = MiniJSON::jsonDecodeStrict(text)) {
        EXPECT_EQ(*strict, first) << "the strict and the lenient reader disagree";
    }
}

std::vector<fs::path> JsonFilesUnder(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// Every input kept from fuzzing (and any a fuzz corpus adds to the folder).
TEST(MiniJSONRoundTrip, EveryKeptInputRoundTrips) {
    const std::vector<fs::path> files = JsonFilesUnder(kRoundTripFixtures);
    ASSERT_FALSE(files.empty()) << kRoundTripFixtures;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        ExpectRoundTrips(ReadFile(file));
    }
}

// What each kept input reads as, and where the strict reader refuses it.
TEST(MiniJSONRoundTrip, KeptInputsReadAsExpected) {
    struct Case {
        const char* file;
        const char* read; // the lenient value, written compact
        const char* refusal; // the strict reader's reason, or nullptr when it accepts
        int index, line, column;
    };
    const Case cases[] = {
        // Both keys are U+FFFD: one entry, the last value, decided at decode.
        {"bad-bytes-duplicate-keys.json", R"({"\ufffd":2})", nullptr, -1, 0, 0},
        // A stray byte, an overlong '/', a cut sequence, a code point past U+10FFFF and an
        // overlong NUL: each bad byte is one U+FFFD.
        {"bad-bytes-in-text.json",
         R"(["caf\u00e9 \ufffd","\ufffd\ufffd","\ufffd\ufffd","\ufffd\ufffd\ufffd\ufffd","\ufffd\ufffd\ufffd"])",
         nullptr, -1, 0, 0},
        // Halves next to each other are one character, however they arrived.
        {"surrogate-escape-then-raw.json", R"("\ud800\udc00")", nullptr, -1, 0, 0},
        {"surrogate-raw-then-escape.json", R"("\ud83d\ude00")", nullptr, -1, 0, 0},
        {"surrogate-raw-pair.json", R"({"\ud83d\ude00":"\ud83d\ude00"})", nullptr, -1, 0, 0},
        {"missing-comma-numbers.json", "[1,0]", "missing ',' between values", 3, 1, 4},
        {"missing-comma-nested.json", "[3,[4]]", "missing ',' between values", 2, 1, 3},
        {"missing-key-quote.json", R"({"":2})", "a key must be a text in double quotes", 1, 1, 2},
        {"trailing-text.json", R"({"a":1})", "unexpected text after the value", 7, 1, 8},
        {"unknown-escape.json", R"({"path":"Assetsata"})", "unknown escape in a string", 15, 1, 16},
        // Doubles keep the writer's 15 digits: this one is rounded on its first trip.
        {"sixteen-digit-integer.json", "[1.23456789012346E+15]", nullptr, -1, 0, 0},
        {"truncated.json", "null", "unexpected end of text: a string is not closed", 79, 5, 19},
        {"deep-nesting.json", "null", "nested deeper than 512 levels", 512, 1, 513},
        {"double-sign.json", "[null]", "not a number", 1, 1, 2},
    };
    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        covered.insert(c.file);
        const std::string text = ReadFile(kRoundTripFixtures / c.file);
        EXPECT_EQ(Compact(MiniJSON::jsonDecode(text)), c.read);
        JsonDecodeError error;
        const bool accepted = MiniJSON::jsonDecodeStrict(text, &error).has_value();
        EXPECT_EQ(accepted, c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(error.reason, c.refusal);
            EXPECT_EQ(error.index, c.index);
            EXPECT_EQ(error.line, c.line);
            EXPECT_EQ(error.column, c.column);
            EXPECT_EQ(MiniJSON::getLastErrorIndex(), c.index);
        }
    }
    for (const fs::path& file : JsonFilesUnder(kRoundTripFixtures)) {
        if (!covered.count(file.filename().string())) ADD_FAILURE() << file.filename() << " has no expectation here";
    }
}

TEST(MiniJSONStrict, RefusesWhatNoWriterProducesAndSaysWhere) {
    struct Case {
        const char* text;
        const char* reason;
        int index, line, column;
    };
    const Case cases[] = {
        {R"({"a":1 "b":2})", "missing ',' between members", 7, 1, 8},
        {"[true false]", "missing ',' between values", 6, 1, 7},
        {"[\"x\"\n  \"y\"]", "missing ',' between values", 7, 2, 3},
        {"{a:1}", "unexpected character in an object", 1, 1, 2},
        {R"(["C:\Users"])", "unknown escape in a string", 4, 1, 5},
        {"[1] x", "unexpected text after the value", 4, 1, 5},
        {"[1]\n\n  ]", "unexpected text after the value", 7, 3, 3},
        {"", "unexpected end of text", 0, 1, 1},
        {"  \n ", "unexpected end of text", 4, 2, 2},
        {"{\"a\":[1,2", "unexpected end of text: a list is not closed", 9, 1, 10},
        {"{\"a\":1,", "unexpected end of text: an object is not closed", 7, 1, 8},
        {"{\"a\" 1}", "expected ':' after a key", 5, 1, 6},
        {"[1,}", "expected a value", 3, 1, 4},
        {"[\"\\u12G4\"]", "\\u needs four hexadecimal digits", 2, 1, 3},
        {"[1e400]", "not a number", 1, 1, 2},
        // Numbers the number parser takes but JSON does not have: the position is the number's start.
        {"[012]", "a number may not have a leading zero", 1, 1, 2},
        {"[7, -01]", "a number may not have a leading zero", 4, 1, 5},
        {"[00000000000000000001]", "a number may not have a leading zero", 1, 1, 2},
        {"[1.]", "a number needs a digit after its decimal point", 1, 1, 2},
        {"{\"n\":2.e3}", "a number needs a digit after its decimal point", 5, 1, 6},
        {"[-.123]", "a number needs a digit before its decimal point", 1, 1, 2},
        {"[01.5e+3]", "a number may not have a leading zero", 1, 1, 2},
        // Raw control characters in a string: the position is the character's own.
        {"[\"tab\tinside\"]", "a control character in a string must be escaped", 5, 1, 6},
        {"{\"key\nline\":1}", "a control character in a string must be escaped", 5, 1, 6},
        {"\"a long text before a \x1f unit separator\"", "a control character in a string must be escaped", 22, 1, 23},
        // Positions count characters as UTF-16 units: é is one, an emoji two.
        {"[\"\xC3\xA9\xF0\x9F\x98\x80\" 1]", "missing ',' between values", 7, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonDecodeError error;
        EXPECT_FALSE(MiniJSON::jsonDecodeStrict(c.text, &error).has_value());
        EXPECT_EQ(error.reason, c.reason);
        EXPECT_EQ(error.index, c.index);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_EQ(MiniJSON::getLastErrorIndex(), c.index);
        EXPECT_FALSE(MiniJSON::lastDecodeSuccessful());
    }
    {
        JsonDecodeError nul;
        EXPECT_FALSE(MiniJSON::jsonDecodeStrict(std::string_view("[\"nul\0\"]", 8), &nul).has_value());
        EXPECT_EQ(nul.reason, "a control character in a string must be escaped");
        EXPECT_EQ(nul.index, 5);
    }
    JsonDecodeError error;
    MiniJSON::jsonDecodeStrict("{\n  \"a\": [1 2]\n}", &error);
    EXPECT_EQ(error.ToString(), "near character 12 (line 2, column 11): missing ',' between values");
}

TEST(MiniJSONStrict, AcceptsWhatTheWriterWritesAndTheHarmlessCommas) {
    const char* accepted[] = {
        "[1,,2,]", "{,\"a\":1,}", "{\"a\":1,\"a\":2}", " [ true , false , null ] \n",
        R"({"k":"\u00e9\/\"\\\b\f\n\r\t","n":[-0,2.5,-3E-07,9007199254740993]})",
    };
    for (const char* text : accepted) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(MiniJSON::jsonDecodeStrict(text).has_value());
        EXPECT_TRUE(MiniJSON::lastDecodeSuccessful());
        EXPECT_EQ(*MiniJSON::jsonDecodeStrict(text), MiniJSON::jsonDecode(text));
    }
}

// The lenient reader keeps its documented behaviour on the same faults.
TEST(MiniJSONReader, LenientReaderStillReadsHandEditedText) {
    EXPECT_EQ(Compact(MiniJSON::jsonDecode("[1 000.0]")), "[1,0]");
    EXPECT_EQ(Compact(MiniJSON::jsonDecode(R"({1":2})")), R"({"":2})");
    EXPECT_EQ(Compact(MiniJSON::jsonDecode(R"("Assets\Data")")), R"("Assetsata")");
    EXPECT_EQ(Compact(MiniJSON::jsonDecode(R"({"a":1} trailing)")), R"({"a":1})");
    EXPECT_TRUE(MiniJSON::lastDecodeSuccessful());
    // A doubled sign is not a number (it used to read as the unsigned value).
    EXPECT_EQ(Compact(MiniJSON::jsonDecode("[--5,-5]")), "[null,-5]");
}

TEST(MiniJSONReader, TextIsKeptAsTheCharactersItWritesBackAs) {
    struct Case {
        std::string json;
        std::string text; // the decoded UTF-8
    };
    const Case cases[] = {
        {"\"a\xFF" "b\"", "a\xEF\xBF\xBD" "b"},
        {"\"\xC3\"", "\xEF\xBF\xBD"},                                   // cut before the closing quote
        {"\"\xED\xA0\x80\"", "\xED\xA0\x80"},                           // a lone half stays itself
        {"\"\\ud800\\u0041\"", "\xED\xA0\x80" "A"},                     // and so does a half before another character
        {"\"\\udc00\\ud800\"", "\xED\xB0\x80\xED\xA0\x80"},             // low then high: two characters
        {"\"\\ud83d\\ude00\"", "\xF0\x9F\x98\x80"},
        {"\"\xED\xA0\xBD\xED\xB8\x80\"", "\xF0\x9F\x98\x80"},
        {"\"x\\u00e9\xC3\xA9\"", "x\xC3\xA9\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const JsonValue value = MiniJSON::jsonDecode(c.json);
        ASSERT_TRUE(value.isString());
        EXPECT_EQ(value.asString(), c.text);
        ExpectRoundTrips(c.json);
    }
    // Keys follow the same rule, so keys that differ only in bad bytes are one key.
    const JsonValue table = MiniJSON::jsonDecode("{\"k\xFF\":1,\"k\xFE\":2,\"\\ud83d\xED\xB8\x80\":3}");
    EXPECT_EQ(Compact(table), R"({"k\ufffd":2,"\ud83d\ude00":3})");
}

TEST(MiniJSONReader, LargeTablesAndListsKeepOrderAndTheLastValueOfARepeatedKey) {
    // Past the sizes the reader reserves ahead and past the table's linear search.
    std::string text = "{";
    for (int i = 0; i < 100; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k7\":\"again\",\"k70\":[";
    for (int i = 0; i < 300; ++i) text += std::to_string(i) + ",";
    text += "{}]}";
    const HashtablePtr table = MiniJSON::jsonDecode(text).tryHashtable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->size(), 100u);
    EXPECT_EQ(table->begin()->first, "k0");
    EXPECT_EQ((table->begin() + 7)->first, "k7");
    EXPECT_EQ(table->getString("k7"), "again");
    EXPECT_EQ(table->getInt("k99"), 99);
    const ArrayListPtr list = table->getArrayList("k70");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 301u);
    EXPECT_EQ((*list)[299].asInt(), 299);
    EXPECT_TRUE((*list)[300].isHashtable());
    ExpectRoundTrips(text);
}

// Trees of two shapes, each larger than what a thread keeps of dropped trees, made and dropped
// in turn: the blocks the first shape left behind make way for the second's, and every tree
// still reads whole.
TEST(MiniJSONReader, LargeTreesOfDifferentShapesMadeAndDroppedInTurn) {
    std::string tables = "[", lists = "[";
    for (int i = 0; i < 12000; ++i) {
        if (i > 0) tables += ',', lists += ',';
        tables += "{\"a\":" + std::to_string(i) + ",\"b\":\"text of " + std::to_string(i) + " and more\",\"c\":true}";
        lists += "[" + std::to_string(i) + ",[" + std::to_string(-i) + "],{\"d\":null}]";
    }
    tables += "]";
    lists += "]";
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(MiniJSON::jsonEncode(MiniJSON::jsonDecode(tables)), tables);
        EXPECT_EQ(MiniJSON::jsonEncode(MiniJSON::jsonDecode(lists)), lists);
    }
}

TEST(MiniJSONReader, TreesMadeOnOneThreadAreDroppedOnAnother) {
    const std::string text = R"({"a":[{"b":1},{"c":[2,3]}],"d":{"e":"f"}})";
    std::vector<JsonValue> made;
    for (int i = 0; i < 200; ++i) made.push_back(MiniJSON::jsonDecode(text));
    std::thread dropper([&made] { made.clear(); });
    dropper.join();
    std::thread maker([&made, &text] {
        for (int i = 0; i < 200; ++i) made.push_back(MiniJSON::jsonDecode(text));
    });
    maker.join(); // the thread ends with its cache full; the trees live on
    for (const JsonValue& value : made) ASSERT_EQ(Compact(value), text);
    made.clear();
    EXPECT_EQ(Compact(MiniJSON::jsonDecode(text)), text);
}

TEST(MiniJSON, ByteOrderMarkIsSkippedOnlyWhereFilesAreRead) {
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(MiniJSON::skipByteOrderMark(bom + "{}"), "{}");
    EXPECT_EQ(MiniJSON::skipByteOrderMark("{}"), "{}");
    EXPECT_EQ(MiniJSON::skipByteOrderMark(bom), "");
    EXPECT_EQ(MiniJSON::skipByteOrderMark("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(MiniJSON::skipByteOrderMark(bom + bom + "1"), bom + "1"); // one mark only

    // The readers themselves take the text as given.
    EXPECT_TRUE(MiniJSON::jsonDecode(bom + "{}").isNull());
    EXPECT_EQ(MiniJSON::getLastErrorIndex(), 0);
    JsonDecodeError error;
    EXPECT_FALSE(MiniJSON::jsonDecodeStrict(bom + "{}", &error));
    EXPECT_EQ(error.index, 0);
    EXPECT_TRUE(MiniJSON::jsonDecodeStrict(MiniJSON::skipByteOrderMark(bom + "{\"a\":1}")).has_value());
}

// Files the game's writer made, and the shipped data, all still load strictly and
// round-trip (the kept fuzz inputs and the two deliberately broken fixtures aside).
TEST(MiniJSONStrict, ShippedDataAndStoredFixturesStillLoad) {
    const std::set<fs::path> broken = {
        fs::path(BUBBLES_FIXTURES_DIR) / "runtime/util/metadata/Items/broken.json",
        fs::path(BUBBLES_FIXTURES_DIR) / "engine/Templates/Broken.json",
    };
    std::vector<fs::path> files = JsonFilesUnder(BUBBLES_DATA_DIR);
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : JsonFilesUnder(BUBBLES_FIXTURES_DIR)) {
        if (broken.count(file) || file.string().starts_with(kRoundTripFixtures.string())) continue;
        files.push_back(file);
    }
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string text = ReadFile(file);
        JsonDecodeError error;
        const std::optional<JsonValue> value = MiniJSON::jsonDecodeStrict(MiniJSON::skipByteOrderMark(text), &error);
        EXPECT_TRUE(value.has_value()) << error.ToString();
        ExpectRoundTrips(text);
    }
    for (const fs::path& file : broken) EXPECT_FALSE(MiniJSON::jsonDecodeStrict(ReadFile(file)).has_value()) << file;
}
