/*
 * Parses JSON text into JsonValue trees and writes such trees back as compact or indented ASCII
 * text. Decoding runs a recursive-descent Reader and records the input and the failure position in
 * static state, which the last-error functions read until the next decode replaces it. Encoding
 * runs a Writer into a static buffer and returns a copy. The statics have no lock, so calls from
 * several threads must be serialized by the callers.
 */
#include "core/ecs/json/EntityMiniJSON.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/ecs/json/NumberText.h"
#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "engine/encoding/Encoding.h"

namespace ECS {
namespace {

using VantrelModules::VantrelLogging::Log;
using VantrelModules::VantrelLogging::NamedLogCategory;

const NamedLogCategory kLogCategory{"ECS"};
// A starting capacity, not a limit: longer strings make the buffers grow.
constexpr std::size_t kBufferCapacity = 2000;

struct DecodeState {
    // -1 stands for no error, so the state also reads as successful before the first decode.
    int lastErrorIndex = -1;
    std::string lastDecode;
};

DecodeState& State() {
    static DecodeState state;
    return state;
}

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Only marks where a number's text ends. "1-2" is taken as one piece, and judging its form is left
// to ReadDouble.
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'; }
bool IsWordEnd(char c) {
    return IsWhiteSpace(c) || c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"';
}

// One cursor, pos_, is shared by all read methods: each starts on the first character of its item
// and leaves the cursor just past it on success. The first failure sets errorIndex_ and every
// caller returns at once, so the index is not overwritten. Text and buffer are borrowed and must
// outlive the reader.
class Reader {
public:
    Reader(std::string_view text, std::string& buffer) : text_(text), buffer_(buffer) {}

    std::optional<JsonValue> ReadTop() {
        // Reading ends with the first complete value, and what follows it is not examined: "1 2"
        // yields 1.
        auto value = ReadValue();
        if (!value) return std::nullopt;
        return value;
    }
    // Where reading stopped, or -1 when it did not fail.
    int ErrorIndex() const { return errorIndex_; }

private:
    std::optional<JsonValue> Fail() {
        // Clamped so that input ending too early reports the text's length as its error position.
        errorIndex_ = static_cast<int>(std::min(pos_, text_.size()));
        return std::nullopt;
    }

    void SkipWhiteSpace() {
        while (pos_ < text_.size() && IsWhiteSpace(text_[pos_])) ++pos_;
    }

    std::optional<JsonValue> ReadValue() {
        SkipWhiteSpace();
        if (pos_ >= text_.size()) return Fail();
        const char c = text_[pos_];
        if (c == '{') return ReadTable();
        if (c == '[') return ReadList();
        if (c == '"') return ReadString();
        if (c == '-' || (c >= '0' && c <= '9')) return ReadNumber();
        std::size_t end = pos_;
        while (end < text_.size() && !IsWordEnd(text_[end])) ++end;
        const std::string_view word = text_.substr(pos_, end - pos_);
        if (word == "true" || word == "false" || word == "null") {
            // The cursor moves only for a known word, so an unknown one such as "trueish" is
            // reported at its first character.
            pos_ = end;
            if (word == "null") return JsonValue();
            return JsonValue(word == "true");
        }
        return Fail();
    }

    enum class Step { Entry, Closed, Failed };

    // Past separators (extra and leading commas pass) to the next entry or the closing mark.
    Step NextEntry(char close) {
        while (true) {
            SkipWhiteSpace();
            if (pos_ >= text_.size()) {
                Fail();
                return Step::Failed;
            }
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            // Commas are skipped but not demanded: "[,1,,2,]" and "[1 2]" both give two entries.
            if (text_[pos_] != close) return Step::Entry;
            ++pos_;
            return Step::Closed;
        }
    }

    std::optional<JsonValue> ReadTable() {
        ++pos_;
        auto table = JsonTable::Make();
        while (NextEntry('}') == Step::Entry) {
            // Whatever stands here is taken as the key's opening quote.
            auto key = ReadString();
            if (!key) return std::nullopt;
            SkipWhiteSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':') return Fail();
            ++pos_;
            auto value = ReadValue();
            if (!value) return std::nullopt;
            // ReadString succeeds only with a string value, so the TryGet result is not null here.
            table->Set(std::move(*key->TryGet<std::string>()), std::move(*value));
        }
        // The loop ends both at the closing brace and on failure; the error index tells the two
        // apart.
        if (errorIndex_ != -1) return std::nullopt;
        return JsonValue(table);
    }

    std::optional<JsonValue> ReadList() {
        ++pos_;
        auto list = MakeJsonList();
        while (NextEntry(']') == Step::Entry) {
            auto value = ReadValue();
            if (!value) return std::nullopt;
            list->push_back(std::move(*value));
        }
        if (errorIndex_ != -1) return std::nullopt;
        return JsonValue(list);
    }

    std::optional<std::uint32_t> ReadHex4() {
        // The cursor is never past the end here, so the unsigned subtraction cannot wrap.
        if (text_.size() - pos_ < 4) return std::nullopt;
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_ + i];
            code <<= 4;
            if (h >= '0' && h <= '9') code |= static_cast<std::uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f') code |= static_cast<std::uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') code |= static_cast<std::uint32_t>(h - 'A' + 10);
            else return std::nullopt;
        }
        pos_ += 4;
        return code;
    }

    std::optional<JsonValue> ReadString() {
        ++pos_;
        // One buffer serves every string of the decode. That works because strings do not nest and
        // the returned value holds its own copy.
        buffer_.clear();
        while (true) {
            // Plain characters go over as one run.
            const std::size_t special = text_.find_first_of("\"\\", pos_);
            if (special == std::string_view::npos) {
                pos_ = text_.size();
                return Fail();
            }
            buffer_.append(text_.data() + pos_, special - pos_);
            pos_ = special + 1;
            if (text_[special] == '"') return JsonValue(buffer_);
            if (pos_ >= text_.size()) return Fail();
            const char e = text_[pos_++];
            switch (e) {
            case '"': buffer_ += '"'; break;
            case '\\': buffer_ += '\\'; break;
            case '/': buffer_ += '/'; break;
            case 'b': buffer_ += '\b'; break;
            case 'f': buffer_ += '\f'; break;
            case 'n': buffer_ += '\n'; break;
            case 'r': buffer_ += '\r'; break;
            case 't': buffer_ += '\t'; break;
            case 'u': {
                auto code = ReadHex4();
                if (!code) return Fail();
                if (*code >= 0xD800 && *code < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
                    const std::size_t before = pos_;
                    pos_ += 2;
                    auto low = ReadHex4();
                    if (low && *low >= 0xDC00 && *low < 0xE000) {
                        engine::AppendUtf8(buffer_, 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00));
                        break;
                    }
                    pos_ = before;
                }
                // A lone surrogate has no UTF-8 form: it becomes U+FFFD.
                engine::AppendUtf8(buffer_, *code);
                break;
            }
            default: break;  // an unknown escape drops both characters
            }
        }
    }

    std::optional<JsonValue> ReadNumber() {
        std::size_t end = pos_;
        while (end < text_.size() && IsNumberChar(text_[end])) ++end;
        const std::string_view number = text_.substr(pos_, end - pos_);
        auto asDouble = ReadDouble(number);
        // The cursor has not moved yet, so a malformed number is reported at its first character.
        if (!asDouble) return Fail();
        pos_ = end;
        // A whole number that a double cannot hold exactly keeps all its digits.
        if (auto asInteger = ReadInt64(number)) {
            // 42 survives the trip through double and is stored as a double. 9007199254740993
            // rounds to 9007199254740992, so the comparison fails and the integer is stored
            // instead.
            const double truncated = std::trunc(*asDouble);
            // Tested before the cast, because converting a double outside the int64 range is
            // undefined. The upper bound is exclusive: 9223372036854775807 rounds up to 2^63,
            // which does not fit, and so stays an integer.
            const bool inRange = truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0;
            if (!inRange || static_cast<std::int64_t>(truncated) != *asInteger) return JsonValue(*asInteger);
        }
        return JsonValue(*asDouble);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int errorIndex_ = -1;
    std::string& buffer_;  // the strings' reusable buffer
};

// Appends to a string owned by the caller. A false result means that some value had no JSON form;
// the text written up to then stays in the string, and Encode discards it.
class Writer {
public:
    Writer(std::string& out, bool pretty, int indent) : out_(out), pretty_(pretty), indent_(indent) {}

    bool Write(const JsonValue& value, int level) {
        return std::visit([&](const auto& held) { return WriteHeld(held, level); }, value.Get());
    }

    bool WriteStringMap(const std::map<std::string, std::string>& map, int level) {
        out_ += '{';
        bool first = true;
        // Entries come out in the map's key order, so equal maps give equal text.
        for (const auto& [key, text] : map) {
            BeginEntry(first, level);
            WriteString(key);
            out_ += pretty_ ? ": " : ":";
            WriteString(text);
        }
        EndContainer(map.empty(), level, '}');
        return true;
    }

    void WriteString(std::string_view text) {
        out_ += '"';
        for (std::size_t i = 0; i < text.size();) {
            std::size_t run = i;
            while (run < text.size() && IsPlain(static_cast<unsigned char>(text[run]))) ++run;
            out_.append(text.data() + i, run - i);
            if (run == text.size()) break;
            i = run;
            const auto byte = static_cast<unsigned char>(text[i]);
            std::uint32_t code = byte;
            std::size_t length = 1;
            if (byte >= 0x80) DecodeUtf8(text, i, code, length);
            i += length;
            switch (code) {
            case '\b': out_ += "\\b"; continue;
            case '\t': out_ += "\\t"; continue;
            case '\n': out_ += "\\n"; continue;
            case '\f': out_ += "\\f"; continue;
            case '\r': out_ += "\\r"; continue;
            case '"': out_ += "\\\""; continue;
            case '\\': out_ += "\\\\"; continue;
            default: break;
            }
            if (code >= 32 && code <= 126) {
                out_ += static_cast<char>(code);
            } else if (code > 0xFFFF) {
                AppendEscape(0xD800 + ((code - 0x10000) >> 10));
                AppendEscape(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                AppendEscape(code);
            }
        }
        out_ += '"';
    }

private:
    static bool IsPlain(unsigned char c) { return c >= 32 && c <= 126 && c != '"' && c != '\\'; }

    // One code point from a lead byte; a malformed sequence is taken as its lead byte alone.
    static void DecodeUtf8(std::string_view text, std::size_t at, std::uint32_t& code, std::size_t& length) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t need = byte >= 0xF0 && byte < 0xF8 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
        if (need == 0 || at + need > text.size()) return;
        std::uint32_t value = byte & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
        for (std::size_t k = 1; k < need; ++k) {
            const auto next = static_cast<unsigned char>(text[at + k]);
            // Returns before either output is assigned, so a half-read sequence leaves the
            // caller's defaults intact.
            if ((next & 0xC0) != 0x80) return;
            value = (value << 6) | (next & 0x3F);
        }
        code = value;
        length = need;
    }

    void AppendEscape(std::uint32_t unit) {
        static constexpr char kHex[] = "0123456789abcdef";
        out_ += "\\u";
        // Takes the four hex digits from the highest down: 0xe9 gives 0, 0, e, 9.
        for (int shift = 12; shift >= 0; shift -= 4) out_ += kHex[(unit >> shift) & 0xF];
    }

    void NewLine(int level) {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(indent_ * level), ' ');
    }

    void BeginEntry(bool& first, int level) {
        // The comma is written ahead of each entry but the first, so none trails the last. Entries
        // are indented one level deeper than the bracket that closes them.
        if (!first) out_ += ',';
        first = false;
        if (pretty_) NewLine(level + 1);
    }

    // An empty list closes at once; an empty table still takes its line in the indented form.
    void EndContainer(bool empty, int level, char close) {
        if (pretty_ && (!empty || close == '}')) NewLine(level);
        out_ += close;
    }

    bool WriteHeld(std::nullptr_t, int) {
        out_ += "null";
        return true;
    }
    bool WriteHeld(bool value, int) {
        out_ += value ? "true" : "false";
        return true;
    }
    bool WriteHeld(char value, int) {
        // A single character is written as a string of length one, with the same escapes.
        WriteString(std::string_view(&value, 1));
        return true;
    }
    bool WriteHeld(std::int64_t value, int) {
        // Kept apart from the other numbers, since going through double would lose digits beyond
        // 2^53.
        out_ += std::to_string(value);
        return true;
    }
    // Takes the remaining arithmetic types; bool, char and int64 have exact non-template
    // overloads, which are preferred.
    template <class N> bool WriteHeld(N value, int) requires std::is_arithmetic_v<N> {
        AppendNumber(out_, static_cast<double>(value));
        return true;
    }
    bool WriteHeld(const std::string& value, int) {
        WriteString(value);
        return true;
    }
    bool WriteHeld(const JsonListPtr& list, int level) {
        out_ += '[';
        bool first = true;
        for (const JsonValue& element : *list) {
            BeginEntry(first, level);
            if (!Write(element, level + 1)) return false;
        }
        EndContainer(list->empty(), level, ']');
        return true;
    }
    bool WriteHeld(const JsonTablePtr& table, int level) {
        out_ += '{';
        bool first = true;
        for (const auto& [key, value] : *table) {
            BeginEntry(first, level);
            WriteString(key);
            out_ += pretty_ ? ": " : ":";
            if (!Write(value, level + 1)) return false;
        }
        EndContainer(table->Empty(), level, '}');
        return true;
    }
    bool WriteHeld(const JsonOpaque& value, int) {
        Log::Error(kLogCategory, [&] {
            return "EntityMiniJSON - Could not serialize object of type: " + value.typeName +
                   ". Consider converting the object to a hashtable.";
        });
        // One such value anywhere in the tree makes the whole encode return nothing, because each
        // enclosing container passes the false on.
        return false;
    }

    std::string& out_;
    bool pretty_;
    int indent_;
};

std::string MakeBuffer() {
    std::string buffer;
    buffer.reserve(kBufferCapacity);
    return buffer;
}

std::string& WriteBuffer() {
    static std::string buffer = MakeBuffer();
    return buffer;
}

std::string& StringBuffer() {
    static std::string buffer = MakeBuffer();
    return buffer;
}

// The write callback must not encode anything itself: an inner call would clear the same buffer
// and lose the outer text.
template <class F> std::optional<std::string> Encode(F&& write) {
    std::string& buffer = WriteBuffer();
    buffer.clear();
    if (!write(buffer)) return std::nullopt;
    return buffer;
}

} // namespace

std::optional<JsonValue> EntityMiniJSON::jsonDecode(std::optional<std::string_view> text) {
    DecodeState& state = State();
    // Absent text returns nothing yet counts as no error, so a caller cannot tell it from a
    // failure through lastDecodeSuccessful. The JSON word null, by contrast, returns a value that
    // holds null.
    if (!text) {
        state.lastDecode.clear();
        state.lastErrorIndex = -1;
        return std::nullopt;
    }
    // Copied because the snippet may be requested after the caller's text is gone.
    state.lastDecode.assign(*text);
    Reader reader(*text, StringBuffer());
    auto value = reader.ReadTop();
    state.lastErrorIndex = reader.ErrorIndex();
    return value;
}

std::optional<std::string> EntityMiniJSON::jsonEncode(const JsonValue& value, bool prettyPrint, int indent) {
    return Encode([&](std::string& out) { return Writer(out, prettyPrint, indent).Write(value, 0); });
}

bool EntityMiniJSON::lastDecodeSuccessful() { return State().lastErrorIndex == -1; }

int EntityMiniJSON::getLastErrorIndex() { return State().lastErrorIndex; }

std::string EntityMiniJSON::getLastErrorSnippet() {
    const DecodeState& state = State();
    if (state.lastErrorIndex == -1 || state.lastDecode.empty()) return {};
    const auto index = static_cast<std::size_t>(state.lastErrorIndex);
    // Shows up to five characters before the error and fifteen after it: index 10 in a long text
    // gives positions 5 to 25. For a text of 8 characters that ends too early, the index is 8 and
    // the snippet covers positions 3 to 7.
    const std::size_t from = index > 5 ? index - 5 : 0;
    const std::size_t to = std::min(index + 15, state.lastDecode.size() - 1);
    if (from > to) return {};
    return state.lastDecode.substr(from, to - from + 1);
}

std::optional<std::string> toJson(const JsonTablePtr& table) { return EntityMiniJSON::jsonEncode(table); }
std::optional<std::string> toJson(const JsonListPtr& list) { return EntityMiniJSON::jsonEncode(list); }
std::optional<std::string> toJson(const std::map<std::string, std::string>& map) {
    // The indent of 4 has no effect here, since only the indented form writes line breaks.
    return Encode([&](std::string& out) { return Writer(out, false, 4).WriteStringMap(map, 0); });
}
std::optional<std::string> toPrettyJson(const JsonTablePtr& table) { return EntityMiniJSON::jsonEncode(table, true, 4); }
std::optional<std::string> toPrettyJson(const JsonListPtr& list) { return EntityMiniJSON::jsonEncode(list, true, 4); }
std::optional<std::string> toPrettyJson(const std::map<std::string, std::string>& map) {
    return Encode([&](std::string& out) { return Writer(out, true, 4).WriteStringMap(map, 0); });
}

JsonTablePtr hashtableFromJson(std::string_view text) {
    // A string_view always counts as present text, so empty input is decoded and fails at index 0.
    auto value = EntityMiniJSON::jsonDecode(text);
    return value ? value->AsTable() : nullptr;
}

JsonListPtr arrayListFromJson(std::string_view text) {
    auto value = EntityMiniJSON::jsonDecode(text);
    return value ? value->AsList() : nullptr;
}

} // namespace ECS
