// The lenient JSON reader and the exact writer.
#include "runtime/json/MiniJSON.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>

#include "runtime/json/NumberFormat.h"
#include "runtime/json/Utf16.h"

namespace VantrelModules::JSON {
namespace {

// The last decode of this thread. Its text is kept only after a failure, since only
// the error snippet reads it.
struct DecodeState {
    int lastErrorIndex = -1;
    std::string lastDecode;
};
thread_local DecodeState decodeState;

std::mutex mainThreadMutex;
std::thread::id mainThreadId;

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four hex digits at p as one UTF-16 unit, or -1.
int ReadUnit(const char* p) {
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        int digit = HexDigit(p[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

class Parser {
public:
    explicit Parser(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    // Reads one value. `success` is cleared only when no value starts here.
    JsonValue parseValue(bool& success) {
        switch (lookAhead()) {
        case MiniJSON::TOKEN_STRING: return parseString();
        case MiniJSON::TOKEN_NUMBER: return parseNumber();
        case MiniJSON::TOKEN_CURLY_OPEN: return parseObject();
        case MiniJSON::TOKEN_SQUARED_OPEN: return parseArray();
        case MiniJSON::TOKEN_TRUE: nextToken(); return true;
        case MiniJSON::TOKEN_FALSE: nextToken(); return false;
        case MiniJSON::TOKEN_NULL: nextToken(); return JsonValue();
        default:
            success = false;
            anyFailure_ = true;
            return JsonValue();
        }
    }

    std::size_t position() const { return static_cast<std::size_t>(p_ - begin_); }
    bool anyFailure() const { return anyFailure_; }
    bool onlyWhitespaceLeft() {
        skipWhitespace(p_);
        return p_ == end_;
    }

private:
    void skipWhitespace(const char*& q) const {
        while (q != end_ && IsWhitespace(*q)) ++q;
    }

    int tokenAt(const char*& q) const {
        skipWhitespace(q);
        if (q == end_) return MiniJSON::TOKEN_NONE;
        char c = *q++;
        switch (c) {
        case '{': return MiniJSON::TOKEN_CURLY_OPEN;
        case '}': return MiniJSON::TOKEN_CURLY_CLOSE;
        case '[': return MiniJSON::TOKEN_SQUARED_OPEN;
        case ']': return MiniJSON::TOKEN_SQUARED_CLOSE;
        case ':': return MiniJSON::TOKEN_COLON;
        case ',': return MiniJSON::TOKEN_COMMA;
        case '"': return MiniJSON::TOKEN_STRING;
        case '-':
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9': return MiniJSON::TOKEN_NUMBER;
        default: break;
        }
        --q;
        // Lower case only, and the character after a keyword is not checked.
        std::size_t left = static_cast<std::size_t>(end_ - q);
        if (left >= 5 && std::memcmp(q, "false", 5) == 0) {
            q += 5;
            return MiniJSON::TOKEN_FALSE;
        }
        if (left >= 4 && std::memcmp(q, "true", 4) == 0) {
            q += 4;
            return MiniJSON::TOKEN_TRUE;
        }
        if (left >= 4 && std::memcmp(q, "null", 4) == 0) {
            q += 4;
            return MiniJSON::TOKEN_NULL;
        }
        return MiniJSON::TOKEN_NONE;
    }

    int lookAhead() const {
        const char* q = p_;
        return tokenAt(q);
    }
    int nextToken() { return tokenAt(p_); }

    JsonValue fail() {
        anyFailure_ = true;
        return JsonValue();
    }

    // Held while a container is read; past the depth limit the rest of the text is
    // given up.
    struct Nesting {
        Parser& parser;
        explicit Nesting(Parser& p) : parser(p) { ++parser.depth_; }
        ~Nesting() { --parser.depth_; }
        bool tooDeep() const {
            if (parser.depth_ <= MiniJSON::MAX_DEPTH) return false;
            parser.p_ = parser.end_;
            return true;
        }
    };

    JsonValue parseObject() {
        Nesting nesting(*this);
        if (nesting.tooDeep()) return fail();
        auto table = std::make_shared<Hashtable>();
        nextToken(); // '{'
        for (;;) {
            switch (lookAhead()) {
            case MiniJSON::TOKEN_NONE: return fail();
            case MiniJSON::TOKEN_COMMA: nextToken(); continue;
            case MiniJSON::TOKEN_CURLY_CLOSE: nextToken(); return JsonValue(std::move(table));
            default: break;
            }
            std::string key;
            if (!readString(key)) return fail();
            if (nextToken() != MiniJSON::TOKEN_COLON) return fail();
            bool success = true;
            JsonValue value = parseValue(success);
            if (!success) return fail();
            table->set(std::move(key), std::move(value));
        }
    }

    JsonValue parseArray() {
        Nesting nesting(*this);
        if (nesting.tooDeep()) return fail();
        auto list = std::make_shared<ArrayList>();
        nextToken(); // '['
        for (;;) {
            switch (lookAhead()) {
            case MiniJSON::TOKEN_NONE: return fail();
            case MiniJSON::TOKEN_COMMA: nextToken(); continue;
            case MiniJSON::TOKEN_SQUARED_CLOSE: nextToken(); return JsonValue(std::move(list));
            default: break;
            }
            bool success = true;
            JsonValue value = parseValue(success);
            if (!success) return fail();
            list->push_back(std::move(value));
        }
    }

    JsonValue parseString() {
        std::string text;
        if (!readString(text)) return JsonValue();
        return JsonValue(std::move(text));
    }

    // After a malformed escape: skips to the closing quote so that the rest of the text
    // reads on, and gives nothing for this string.
    bool abandonString() {
        while (p_ != end_) {
            char c = *p_++;
            if (c == '"') break;
            if (c == '\\' && p_ != end_) ++p_;
        }
        anyFailure_ = true;
        return false;
    }

    bool incomplete() {
        p_ = end_;
        anyFailure_ = true;
        return false;
    }

    // Reads a string into `text`; false (a failure) when it is incomplete or malformed.
    bool readString(std::string& text) {
        skipWhitespace(p_);
        if (p_ != end_) ++p_; // the opening quote, not checked
        // Most strings have no escapes: take them in one piece.
        const char* run = p_;
        while (run != end_ && *run != '"' && *run != '\\') ++run;
        if (run == end_) return incomplete();
        text.assign(p_, run);
        p_ = run;
        for (;;) {
            if (p_ == end_) return incomplete();
            char c = *p_++;
            if (c == '"') return true;
            if (c != '\\') {
                const char* stop = p_;
                while (stop != end_ && *stop != '"' && *stop != '\\') ++stop;
                text += c;
                text.append(p_, stop);
                p_ = stop;
                continue;
            }
            if (p_ == end_) return incomplete();
            c = *p_++;
            switch (c) {
            case '"': case '\\': case '/': text += c; break;
            case 'b': text += '\b'; break;
            case 'f': text += '\f'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case 'u': {
                if (end_ - p_ < 4) return incomplete();
                int unit = ReadUnit(p_);
                if (unit < 0) return abandonString();
                p_ += 4;
                // A high surrogate followed by an escaped low one is one code point;
                // any other surrogate is kept alone.
                if (unit >= 0xD800 && unit <= 0xDBFF && end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
                    int low = ReadUnit(p_ + 2);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        p_ += 6;
                        AppendCodePoint(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                        break;
                    }
                }
                AppendCodePoint(text, static_cast<char32_t>(unit));
                break;
            }
            default:
                // An unknown escape is dropped with its backslash, the whole character.
                while (p_ != end_ && (static_cast<unsigned char>(*p_) & 0xC0) == 0x80) ++p_;
                break;
            }
        }
    }

    JsonValue parseNumber() {
        skipWhitespace(p_);
        const char* start = p_;
        while (p_ != end_ && IsNumberChar(*p_)) ++p_;
        std::string_view run(start, static_cast<std::size_t>(p_ - start));
        // Integers of up to 15 digits are exact as doubles: skip the double parser.
        {
            const char* digits = run.data() + (run.front() == '-' ? 1 : 0);
            std::size_t count = static_cast<std::size_t>(run.data() + run.size() - digits);
            if (count > 0 && count <= 15) {
                std::int64_t value = 0;
                auto result = std::from_chars(digits, run.data() + run.size(), value);
                if (result.ec == std::errc() && result.ptr == run.data() + run.size()) {
                    if (run.front() == '-') return value == 0 ? -0.0 : -static_cast<double>(value);
                    return static_cast<double>(value);
                }
            }
        }
        std::optional<double> number = ParseDouble(run);
        if (!number) return fail();
        if (std::optional<std::int64_t> integer = ParseInt64(run)) {
            // The double's conversion back to an integer (out of range counts as a
            // difference, as the platform's wrap-around would).
            std::optional<std::int64_t> back;
            if (*number >= -9223372036854775808.0 && *number < 9223372036854775808.0) back = static_cast<std::int64_t>(*number);
            if (back != integer) return *integer;
        }
        return *number;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    int depth_ = 0;
    bool anyFailure_ = false;
};

// ---- writer ----------------------------------------------------------------------

[[noreturn]] void ThrowCannotWrite(const std::string& typeName) {
    throw std::invalid_argument("MiniJSON - Could not serialize object of type: " + typeName +
                                ". Convert the object to a dictionary (Hashtable) before encoding it.");
}

void AppendIndent(std::string& out, bool pretty, int indent, int level) {
    if (!pretty) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(level), ' ');
}

void WriteString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // Printable ASCII goes out in runs.
        std::size_t run = i;
        while (run < text.size()) {
            unsigned char c = static_cast<unsigned char>(text[run]);
            if (c < 32 || c > 126 || c == '"' || c == '\\') break;
            ++run;
        }
        out.append(text.data() + i, run - i);
        i = run;
        if (i == text.size()) break;
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': out += "\\\""; ++i; continue;
        case '\\': out += "\\\\"; ++i; continue;
        case '\b': out += "\\b"; ++i; continue;
        case '\t': out += "\\t"; ++i; continue;
        case '\n': out += "\\n"; ++i; continue;
        case '\f': out += "\\f"; ++i; continue;
        case '\r': out += "\\r"; ++i; continue;
        default: break;
        }
        char32_t cp = DecodeCodePoint(text, i);
        auto unit = [&](unsigned u) {
            char escape[6] = {'\\', 'u', hex[(u >> 12) & 15], hex[(u >> 8) & 15], hex[(u >> 4) & 15], hex[u & 15]};
            out.append(escape, 6);
        };
        if (cp >= 0x10000) {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            unit(static_cast<unsigned>(cp));
        }
    }
    out += '"';
}

void AppendInt(std::string& out, std::int64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendDouble(std::string& out, double value) {
    // Not-a-number and the infinities have no JSON form.
    if (!std::isfinite(value)) out += "null";
    else AppendGeneral(out, value, 15);
}

void WriteValue(std::string& out, const JsonValue& value, bool pretty, int indent, int level, int depth) {
    switch (value.kind()) {
    case JsonValue::Kind::Null: out += "null"; return;
    case JsonValue::Kind::Bool: out += value.asBool() ? "true" : "false"; return;
    case JsonValue::Kind::Int32:
    case JsonValue::Kind::Int64: AppendInt(out, value.asInt64()); return;
    case JsonValue::Kind::Float:
    case JsonValue::Kind::Double: AppendDouble(out, value.asDouble()); return;
    case JsonValue::Kind::String: WriteString(out, value.asString()); return;
    case JsonValue::Kind::Opaque: ThrowCannotWrite(value.asOpaque().typeName);
    case JsonValue::Kind::ArrayList:
    case JsonValue::Kind::Hashtable: break;
    }
    if (depth >= MiniJSON::MAX_DEPTH) ThrowCannotWrite(value.isHashtable() ? "Hashtable nested too deep" : "ArrayList nested too deep");
    if (value.isHashtable()) {
        const Hashtable& table = *value.asHashtable();
        out += '{';
        bool first = true;
        for (const auto& [key, element] : table) {
            if (!first) out += ',';
            if (first && pretty) ++level;
            AppendIndent(out, pretty, indent, level);
            WriteString(out, key);
            out += pretty ? ": " : ":";
            WriteValue(out, element, pretty, indent, level, depth + 1);
            first = false;
        }
        if (pretty) AppendIndent(out, pretty, indent, first ? level : level - 1);
        out += '}';
        return;
    }
    const ArrayList& list = *value.asArrayList();
    out += '[';
    bool first = true;
    for (const JsonValue& element : list) {
        if (!first) out += ',';
        if (first && pretty) ++level;
        AppendIndent(out, pretty, indent, level);
        WriteValue(out, element, pretty, indent, level, depth + 1);
        first = false;
    }
    if (!first && pretty) AppendIndent(out, pretty, indent, level - 1);
    out += ']';
}

JsonValue Decode(std::string_view json, bool& wellFormed) {
    Parser parser(json);
    bool success = true;
    JsonValue value = parser.parseValue(success);
    DecodeState& state = decodeState;
    if (success) {
        state.lastErrorIndex = -1;
        state.lastDecode.clear();
    } else {
        state.lastErrorIndex = static_cast<int>(Utf16Length(json.substr(0, parser.position())));
        state.lastDecode.assign(json);
    }
    wellFormed = success && !parser.anyFailure() && parser.onlyWhitespaceLeft();
    return value;
}

} // namespace

JsonValue MiniJSON::jsonDecode(std::string_view json) {
    bool wellFormed = false;
    return Decode(json, wellFormed);
}

std::optional<JsonValue> MiniJSON::jsonDecodeStrict(std::string_view json) {
    bool wellFormed = false;
    JsonValue value = Decode(json, wellFormed);
    if (!wellFormed) return std::nullopt;
    return value;
}

std::string MiniJSON::jsonEncode(const JsonValue& json, bool prettyPrint, int indent) {
    std::string out;
    out.reserve(BUILDER_CAPACITY);
    WriteValue(out, json, prettyPrint, indent < 0 ? 0 : indent, 0, 0);
    return out;
}

bool MiniJSON::lastDecodeSuccessful() { return decodeState.lastErrorIndex == -1; }
int MiniJSON::getLastErrorIndex() { return decodeState.lastErrorIndex; }

std::string MiniJSON::getLastErrorSnippet() {
    const DecodeState& state = decodeState;
    if (state.lastErrorIndex == -1) return {};
    std::size_t first = state.lastErrorIndex >= 5 ? static_cast<std::size_t>(state.lastErrorIndex - 5) : 0;
    std::size_t last = static_cast<std::size_t>(state.lastErrorIndex) + 15; // inclusive
    return Utf16Substring(state.lastDecode, first, last - first + 1);
}

bool MiniJSON::serializeObjectOrArray(const JsonValue& value, std::string& builder) {
    if (!value.isContainer()) return false;
    std::string out;
    WriteValue(out, value, false, 0, 0, 0);
    builder += out;
    return true;
}

void MiniJSON::SetMainThreadId(std::thread::id id) {
    std::lock_guard lock(mainThreadMutex);
    mainThreadId = id;
}

std::thread::id MiniJSON::MainThreadId() {
    std::lock_guard lock(mainThreadMutex);
    return mainThreadId;
}

namespace MiniJsonExtensions {
std::string toJson(const JsonValue& value) { return MiniJSON::jsonEncode(value, false, 0); }
std::string toPrettyJson(const JsonValue& value) { return MiniJSON::jsonEncode(value, true, 4); }
ArrayListPtr arrayListFromJson(std::string_view json) { return MiniJSON::jsonDecode(json).tryArrayList(); }
HashtablePtr hashtableFromJson(std::string_view json) { return MiniJSON::jsonDecode(json).tryHashtable(); }
} // namespace MiniJsonExtensions

} // namespace VantrelModules::JSON
