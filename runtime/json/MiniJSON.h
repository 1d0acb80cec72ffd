// MiniJSON: the lenient JSON reader and the byte-exact writer over the value tree, and
// the one-call shortcuts of MiniJsonExtensions.
//
// Reader: commas are skipped wherever they stand, keywords are lower case only, and a
// nested object or array that fails to read becomes nothing while its container goes
// on; text after the first value is ignored. Loaders that must not accept partial data
// use jsonDecodeStrict. Writer: keys in the table's insertion order, compact or pretty.
// Both are safe to call from several threads at once; the last-error state is per thread.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "runtime/json/JsonValue.h"

namespace VantrelModules::JSON {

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
    // value: no nested value failed, no malformed escape or number, nothing but
    // whitespace after it. Commas in odd places and repeated keys are still accepted.
    static std::optional<JsonValue> jsonDecodeStrict(std::string_view json);

    // Writes the tree. Throws std::invalid_argument ("MiniJSON - Could not serialize
    // object of type: ...") for an opaque value or a tree nested past MAX_DEPTH (a
    // table that contains itself). Not-a-number and the infinities are written as null.
    static std::string jsonEncode(const JsonValue& json, bool prettyPrint = false, int indent = 0);

    // The last decode on this thread.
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
