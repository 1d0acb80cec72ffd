// MiniJSON: the lenient JSON reader and the byte-exact writer over the value tree, and
// the one-call shortcuts of MiniJsonExtensions.
//
// Reader: commas are skipped wherever they stand, keywords are lower case only, and a
// nested object or array that fails to read becomes nothing while its container goes
// on; text after the first value is ignored; a number is whatever run of number
// characters the number parser takes ("012", "1.", "2.e3" and "-.5" included), and raw
// control characters in a string are kept as they are. Loaders that must not accept partial data
// use jsonDecodeStrict. Strings are kept as UTF-8: bytes that are not UTF-8 read as
// U+FFFD, and a high and a low surrogate half next to each other read as the one
// character they make, so a decoded value writes back and reads again unchanged.
// Writer: keys in the table's insertion order, compact or pretty.
// Both are safe to call from several threads at once; the last-error state is per thread.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "runtime/json/JsonValue.h"

namespace VantrelModules::JSON {

// Where and why a strict decode refused its text.
struct JsonDecodeError {
    int index = -1;  // in characters (UTF-16 units) from the start, as getLastErrorIndex counts
    int line = 0;    // 1-based; lines end at line feeds
    int column = 0;  // 1-based, in characters
    std::string reason;

    // "near character 41 (line 3, column 7): missing ',' between values"
    std::string ToString() const;
};

class MiniJSON {
public:
    static constexpr int TOKEN_NONE = 0;
    static constexpr int TOKEN_CURLY_OPEN = 1;
    static constexpr int TOKEN_CURLY_CLOSE = 2;
    static constexpr int TOKEN_SQUARED_OPEN = 3;
    static constexpr int TOKEN_SQUARED_CLOSE = 4;
    static constexpr int TOKEN_COLON = 5;
    static constexpr int TOKEN_COMMA = 6;
    static constexpr int TOKEN_STRING = 7;
    static constexpr int TOKEN_NUMBER = 8;
    static constexpr int TOKEN_TRUE = 9;
    static constexpr int TOKEN_FALSE = 10;
    static constexpr int TOKEN_NULL = 11;
    static constexpr int BUILDER_CAPACITY = 2000;
    // Containers nested deeper than this read as nothing (and make the writer fail),
    // so hostile input cannot exhaust the stack.
    static constexpr int MAX_DEPTH = 512;

    // The first value of the text, or nothing. Numbers read as double, or as a 64-bit
    // integer when the text is an integer a double cannot hold exactly.
    static JsonValue jsonDecode(std::string_view json);
    // The same reading, but nothing at all unless the whole text is one well-formed
    // value: no nested value failed, no malformed escape, every number as JSON has it (no
    // leading zero, a digit on both sides of a decimal point and in an exponent), no raw
    // control character (U+0000-U+001F) in a string, a ',' between every two elements or
    // members, every key in double quotes, no unknown escape, nothing but whitespace after it. Leading, doubled and trailing commas and repeated keys
    // are still accepted (the last value wins). Whatever it accepts, jsonDecode reads
    // as the same value; it accepts everything jsonEncode writes. On refusal `error`,
    // when given, says where and why, and the last-error state holds that position.
    static std::optional<JsonValue> jsonDecodeStrict(std::string_view json, JsonDecodeError* error = nullptr);

    // The text without a leading UTF-8 byte-order mark. Files are read through this
    // (editors may add one); the decoders themselves take the text as it is.
    static std::string_view skipByteOrderMark(std::string_view text);

    // Writes the tree. Throws std::invalid_argument ("MiniJSON - Could not serialize
    // object of type: ...") for an opaque value or a tree nested past MAX_DEPTH (a
    // table that contains itself). Not-a-number and the infinities are written as null.
    // Every stored document and request goes through here. Doubles (and floats,
    // widened) are written with 15 significant digits, as stored files have always
    // been: a double that needs more, a 16-digit integer among them, reads back as
    // the nearest 15-digit value, and from then on round-trips unchanged. Integers a
    // double cannot hold exactly are read as, and written as, 64-bit integers.
    static std::string jsonEncode(const JsonValue& json, bool prettyPrint = false, int indent = 0);

    // The last decode on this thread (for jsonDecodeStrict, the position it refused).
    static bool lastDecodeSuccessful();
    static int getLastErrorIndex();
    static std::string getLastErrorSnippet();

    // Appends a table as a compact object or a list as a compact array; false (and
    // nothing appended) for any other value.
    static bool serializeObjectOrArray(const JsonValue& value, std::string& builder);

    // Start-up records the main thread here. Every thread has its own builders, so
    // nothing depends on it; it is kept for the callers that read it.
    static void SetMainThreadId(std::thread::id id);
    static std::thread::id MainThreadId();
};

namespace MiniJsonExtensions {
std::string toJson(const JsonValue& value);
std::string toPrettyJson(const JsonValue& value);
// The decoded value when it is a list (or table), else nullptr.
ArrayListPtr arrayListFromJson(std::string_view json);
HashtablePtr hashtableFromJson(std::string_view json);
} // namespace MiniJsonExtensions

} // namespace VantrelModules::JSON
