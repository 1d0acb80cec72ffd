// The lenient JSON reader, its strict form, and the exact writer.
#include "runtime/json/MiniJSON.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>

#include "runtime/json/JsonWriter.h"
#include "runtime/json/NodeCache.h"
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

// The characters a number's run is taken from: "0123456789+-.eE".
constexpr std::array<bool, 256> kNumberChars = [] {
    std::array<bool, 256> chars{};
    for (unsigned char c : std::string_view("0123456789+-.eE")) chars[c] = true;
    return chars;
}();
bool IsNumberChar(char c) { return kNumberChars[static_cast<unsigned char>(c)]; }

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

// How the string reader treats each byte: most are copied in runs. The strict form also
// stops at the control characters U+0000-U+001F, which JSON allows only escaped; the
// lenient form copies them like any other byte.
enum ByteClass : unsigned char { Plain, Quote, Backslash, NonAscii, Control };
template <bool Strict> constexpr std::array<ByteClass, 256> kByteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (int b = 0x80; b < 0x100; ++b) classes[b] = NonAscii;
    if (Strict)
        for (int b = 0; b < 0x20; ++b) classes[b] = Control;
    classes['"'] = Quote;
    classes['\\'] = Backslash;
    return classes;
}();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Why a run of number characters, which the number parser takes, is still not a JSON
// number (-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?), or nullptr when it is one. The
// parser also takes "012", "1.", "2.e3" and "-.5"; JSON does not.
const char* NumberGrammarFault(const char* p, const char* end) {
    if (p != end && *p == '-') ++p;
    if (p == end || !IsDigit(*p)) return "a number needs a digit before its decimal point";
    if (*p == '0' && p + 1 != end && IsDigit(p[1])) return "a number may not have a leading zero";
    while (p != end && IsDigit(*p)) ++p;
    if (p != end && *p == '.') {
        ++p;
        if (p == end || !IsDigit(*p)) return "a number needs a digit after its decimal point";
        while (p != end && IsDigit(*p)) ++p;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-')) ++p;
        if (p == end || !IsDigit(*p)) return "a number needs a digit in its exponent";
        while (p != end && IsDigit(*p)) ++p;
    }
    return p == end ? nullptr : "not a number";
}

// The length of the UTF-8 sequence at p, judged as DecodeCodePoint does (so that the
// writer later sees exactly the characters the reader kept), with its code point; 0 for
// a byte that starts no well-formed sequence. Surrogates in their three-byte form count
// as characters: text read from "\ud800" keeps them that way.
int SequenceLength(const char* p, const char* end, char32_t& cp) {
    const unsigned char lead = static_cast<unsigned char>(*p);
    const int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? (lead < 0xF0 ? 3 : 0) : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || end - p < length) return 0;
    cp = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(p[i]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    return length;
}

bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Appends one UTF-16 unit or code point. A low surrogate right after a high one joins it
// into one character, however each half arrived (escaped or raw): in UTF-16 they are one
// character, and the writer would join them on the next round trip anyway.
void AppendJoined(std::string& text, char32_t cp) {
    const std::size_t size = text.size();
    if (IsLowSurrogate(cp) && size >= 3 && static_cast<unsigned char>(text[size - 3]) == 0xED &&
        (static_cast<unsigned char>(text[size - 2]) & 0xF0) == 0xA0) {
        const char32_t high = 0xD000 | ((static_cast<unsigned char>(text[size - 2]) & 0x3F) << 6) |
                              (static_cast<unsigned char>(text[size - 1]) & 0x3F);
        text.resize(size - 3);
        cp = 0x10000 + ((high - 0xD800) << 10) + (cp - 0xDC00);
    }
    AppendCodePoint(text, cp);
}

// The reader. The lenient form keeps its documented grammar exactly: commas anywhere,
// unchecked key quotes, failed parts reading as nothing and reading on from where they
// stopped. The strict form reads the same way, so a text it accepts gives the same value,
// and notes the first place where the text is not what a JSON writer produces.
//
// Speed: whitespace is skipped once per position and the scalar found there is read in
// place; tables and lists come from the node cache, are reserved at the size of their
// last sibling, and their values are built straight into their slots; keys without
// escapes are looked up as views of the text.
template <bool Strict> class Parser {
public:
    explicit Parser(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    // Reads one value. `success` is cleared only when no value starts here.
    JsonValue parseValue(bool& success) { return valueAt(skipWhitespace(p_), success); }

    std::size_t position() const { return static_cast<std::size_t>(p_ - begin_); }

    // Strict form: after the value, nothing but whitespace.
    void checkEnd() {
        const char* q = skipWhitespace(p_);
        if (q != end_) note(q, "unexpected text after the value");
    }
    // Strict form: where the first fault is, and what it is (nothing when there is none).
    const char* errorAt() const { return errorAt_; }
    const char* errorReason() const { return errorReason_; }

private:
    const char* skipWhitespace(const char* q) const {
        while (q != end_ && IsWhitespace(*q)) ++q;
        return q;
    }

    void note(const char* at, const char* reason) {
        if constexpr (Strict) {
            if (!errorAt_) {
                errorAt_ = at;
                errorReason_ = reason;
            }
        }
    }

    // The value starting at q, which follows only skipped whitespace. On a failure to
    // start a value, p_ stays where it was (the error index counts from there).
    [[gnu::always_inline]] JsonValue valueAt(const char* q, bool& success) {
        if (q == end_) {
            success = false;
            note(q, "unexpected end of text");
            return JsonValue();
        }
        switch (*q) {
        case '"': return stringAt(q);
        case '{': return parseObject(q);
        case '[': return parseArray(q);
        case '-':
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9': return numberAt(q);
        default: break;
        }
        // Lower case only, and the character after a keyword is not checked.
        const std::size_t left = static_cast<std::size_t>(end_ - q);
        if (left >= 4 && std::memcmp(q, "true", 4) == 0) {
            p_ = q + 4;
            return true;
        }
        if (left >= 5 && std::memcmp(q, "false", 5) == 0) {
            p_ = q + 5;
            return false;
        }
        if (left >= 4 && std::memcmp(q, "null", 4) == 0) {
            p_ = q + 4;
            return JsonValue();
        }
        success = false;
        note(q, "expected a value");
        return JsonValue();
    }

    // Reads the value at q into `slot` (which holds nothing) without moving it there.
    // Should reading throw, the slot is left holding nothing.
    void readInto(JsonValue& slot, const char* q, bool& success) {
        slot.~JsonValue();
        try {
            ::new (static_cast<void*>(&slot)) JsonValue(valueAt(q, success));
        } catch (...) {
            ::new (static_cast<void*>(&slot)) JsonValue();
            throw;
        }
    }

    // Whether a token starts at q (q is not at the end): a structural character, a
    // string, a number or a lower-case keyword.
    bool startsToken(const char* q) const {
        switch (*q) {
        case '{': case '}': case '[': case ']': case ':': case ',': case '"': case '-':
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9': return true;
        default: break;
        }
        const std::size_t left = static_cast<std::size_t>(end_ - q);
        return (left >= 5 && std::memcmp(q, "false", 5) == 0) ||
               (left >= 4 && (std::memcmp(q, "true", 4) == 0 || std::memcmp(q, "null", 4) == 0));
    }

    // Consumes the token at q as the tokenizer always has: one character for a
    // structural character, a quote or the first character of a number, the whole word
    // for a keyword, nothing for anything else.
    void consumeToken(const char* q) {
        p_ = q;
        if (q == end_ || !startsToken(q)) return;
        if (*q == 'f') p_ = q + 5;
        else if (*q == 't' || *q == 'n') p_ = q + 4;
        else p_ = q + 1;
    }

    // Held while a container is read; past the depth limit the rest of the text is
    // given up.
    struct Nesting {
        Parser& parser;
        explicit Nesting(Parser& p) : parser(p) { ++parser.depth_; }
        ~Nesting() { --parser.depth_; }
        bool tooDeep(const char* open) const {
            static_assert(MiniJSON::MAX_DEPTH == 512, "the message below names the limit");
            if (parser.depth_ <= MiniJSON::MAX_DEPTH) return false;
            parser.note(open, "nested deeper than 512 levels");
            parser.p_ = parser.end_;
            return true;
        }
    };

    [[gnu::noinline]] JsonValue parseObject(const char* open) {
        Nesting nesting(*this);
        if (nesting.tooDeep(open)) return JsonValue();
        p_ = open + 1;
        auto table = std::allocate_shared<Hashtable>(detail::NodeAllocator<Hashtable>());
        std::uint32_t& lastSize = this->lastSize(lastTableSize_);
        table->reserve(std::min(lastSize, kMaxReserve));
        bool separated = true; // strict form: a member may start here
        for (;;) {
            const char* q = skipWhitespace(p_);
            if (q == end_) {
                note(q, "unexpected end of text: an object is not closed");
                p_ = q;
                return JsonValue();
            }
            if (*q == ',') {
                p_ = q + 1;
                separated = true;
                continue;
            }
            if (*q == '}') {
                p_ = q + 1;
                lastSize = static_cast<std::uint32_t>(table->size());
                return JsonValue(std::move(table));
            }
            if (!startsToken(q)) {
                note(q, "unexpected character in an object");
                return JsonValue();
            }
            if (!separated) note(q, "missing ',' between members");
            if (*q != '"') note(q, "a key must be a text in double quotes");
            std::string_view key;
            if (!keyAt(q, key)) return JsonValue();
            q = skipWhitespace(p_);
            if (q == end_ || *q != ':') {
                note(q, "expected ':' after a key");
                consumeToken(q);
                return JsonValue();
            }
            // The slot is taken before the value is read, so the key (which may sit in
            // keyBuffer_) is used before the value's own keys are read; a repeated key
            // keeps its first slot and takes the last value.
            p_ = q + 1;
            JsonValue& slot = (*table)[key];
            bool success = true;
            readInto(slot, skipWhitespace(p_), success);
            if (!success) return JsonValue();
            separated = false;
        }
    }

    [[gnu::noinline]] JsonValue parseArray(const char* open) {
        Nesting nesting(*this);
        if (nesting.tooDeep(open)) return JsonValue();
        p_ = open + 1;
        auto list = std::allocate_shared<ArrayList>(detail::NodeAllocator<ArrayList>());
        std::uint32_t& lastSize = this->lastSize(lastListSize_);
        list->reserve(std::min(lastSize, kMaxReserve));
        bool separated = true; // strict form: an element may start here
        for (;;) {
            const char* q = skipWhitespace(p_);
            if (q == end_) {
                note(q, "unexpected end of text: a list is not closed");
                p_ = q;
                return JsonValue();
            }
            if (*q == ',') {
                p_ = q + 1;
                separated = true;
                continue;
            }
            if (*q == ']') {
                p_ = q + 1;
                lastSize = static_cast<std::uint32_t>(std::min<std::size_t>(list->size(), kMaxReserve));
                return JsonValue(std::move(list));
            }
            if (!separated) note(q, "missing ',' between values");
            bool success = true;
            readInto(list->emplace_back(), q, success);
            if (!success) return JsonValue();
            separated = false;
        }
    }

    static ByteClass classOf(char c) { return kByteClasses<Strict>[static_cast<unsigned char>(c)]; }

    // The first byte from q on that is a quote, a backslash or not ASCII (or, in the
    // strict form, a control character), or end_. Eight bytes at a time where there are
    // eight left.
    const char* scanPlain(const char* q) const {
        constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
        if constexpr (std::endian::native == std::endian::little) {
            while (end_ - q >= 8) {
                std::uint64_t word;
                std::memcpy(&word, q, 8);
                const std::uint64_t quote = word ^ (ones * '"'), backslash = word ^ (ones * '\\');
                // A byte is flagged when it is zero in `quote` or `backslash`, or has its
                // high bit set (or, strict, is below 0x20); only the lowest flag is used,
                // and that one is exact.
                std::uint64_t flags = ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash) | word;
                if constexpr (Strict) flags |= (word - ones * 0x20) & ~word;
                flags &= highs;
                if (flags != 0) return q + (std::countr_zero(flags) >> 3);
                q += 8;
            }
        }
        while (q != end_ && classOf(*q) == Plain) ++q;
        return q;
    }

    // The string at q (its opening quote; whitespace before it is already skipped).
    JsonValue stringAt(const char* q) {
        p_ = q + 1; // the opening quote, not checked
        const char* run = scanPlain(p_);
        if (run != end_ && *run == '"') {
            JsonValue value(std::string_view(p_, static_cast<std::size_t>(run - p_)));
            p_ = run + 1;
            return value;
        }
        std::string text(p_, run);
        p_ = run;
        if (!readStringRest(text)) return JsonValue();
        return JsonValue(std::move(text));
    }

    // Reads the key at q: a view of the text itself when it has nothing to decode, else
    // of keyBuffer_. False (a failure) when it is incomplete or malformed.
    bool keyAt(const char* q, std::string_view& key) {
        p_ = q + 1; // the opening quote, not checked
        const char* run = scanPlain(p_);
        if (run != end_ && *run == '"') {
            key = std::string_view(p_, static_cast<std::size_t>(run - p_));
            p_ = run + 1;
            return true;
        }
        keyBuffer_.assign(p_, run);
        p_ = run;
        if (!readStringRest(keyBuffer_)) return false;
        key = keyBuffer_;
        return true;
    }

    // After a malformed escape: skips to the closing quote so that the rest of the text
    // reads on, and gives nothing for this string.
    bool abandonString() {
        while (p_ != end_) {
            char c = *p_++;
            if (c == '"') break;
            if (c == '\\' && p_ != end_) ++p_;
        }
        return false;
    }

    bool incomplete() {
        note(end_, "unexpected end of text: a string is not closed");
        p_ = end_;
        return false;
    }

    // Reads the rest of a string, from just after its opening quote, onto `text`; false
    // (a failure) when it is incomplete or malformed. Bytes that are not UTF-8 read as
    // U+FFFD, as the writer would write them.
    bool readStringRest(std::string& text) {
        for (;;) {
            const char* run = scanPlain(p_);
            text.append(p_, static_cast<std::size_t>(run - p_));
            p_ = run;
            if (p_ == end_) return incomplete();
            switch (classOf(*p_)) {
            case Quote: ++p_; return true;
            case Control:
                // Kept as it stands, as the lenient form reads it; the text is refused.
                note(p_, "a control character in a string must be escaped");
                text += *p_++;
                continue;
            case NonAscii: {
                char32_t cp = 0;
                const int length = SequenceLength(p_, end_, cp);
                if (length == 0) {
                    AppendCodePoint(text, 0xFFFD);
                    ++p_;
                } else if (IsLowSurrogate(cp)) {
                    AppendJoined(text, cp);
                    p_ += length;
                } else {
                    text.append(p_, static_cast<std::size_t>(length));
                    p_ += length;
                }
                continue;
            }
            case Backslash:
            case Plain: break;
            }
            const char* backslash = p_++;
            if (p_ == end_) return incomplete();
            const char c = *p_++;
            switch (c) {
            case '"': case '\\': case '/': text += c; break;
            case 'b': text += '\b'; break;
            case 'f': text += '\f'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case 'u': {
                if (end_ - p_ < 4) return incomplete();
                const int unit = ReadUnit(p_);
                if (unit < 0) {
                    note(backslash, "\\u needs four hexadecimal digits");
                    return abandonString();
                }
                p_ += 4;
                AppendJoined(text, static_cast<char32_t>(unit));
                break;
            }
            default:
                // An unknown escape is dropped with its backslash, the whole character.
                note(backslash, "unknown escape in a string");
                while (p_ != end_ && (static_cast<unsigned char>(*p_) & 0xC0) == 0x80) ++p_;
                break;
            }
        }
    }

    // Strict form: a number the parser took must also be written as JSON writes numbers.
    void checkNumberGrammar(const char* start, const char* end) {
        if constexpr (Strict) {
            if (const char* fault = NumberGrammarFault(start, end)) note(start, fault);
        }
    }

    // The number at q: the run of number characters there. Runs of up to 19 digits, with
    // an optional fraction and exponent, are read in one pass; the general parsers below
    // decide everything else (longer runs, out of range, malformed).
    JsonValue numberAt(const char* q) {
        const char* start = q;
        const bool negative = *q == '-';
        if (negative) ++q;
        std::uint64_t mantissa = 0;
        const char* digits = q;
        const char* limit = end_ - q > kMaxFastDigits ? q + kMaxFastDigits : end_;
        for (unsigned digit; q != limit && (digit = static_cast<unsigned char>(*q) - unsigned{'0'}) < 10; ++q)
            mantissa = mantissa * 10 + digit;
        const std::ptrdiff_t wholeDigits = q - digits;
        if (wholeDigits > 0) {
            if (q == end_ || !IsNumberChar(*q)) return integerAt(start, q, negative, mantissa, wholeDigits);
            if (std::optional<double> value = decimalAt(q, negative, mantissa, kMaxFastDigits - wholeDigits)) {
                checkNumberGrammar(start, p_);
                return *value;
            }
        }
        q = negative ? start + 1 : start;
        bool onlyDigits = true; // after the sign
        for (; q != end_ && IsNumberChar(*q); ++q) {
            if (*q < '0' || *q > '9') onlyDigits = false;
        }
        p_ = q;
        const std::string_view run(start, static_cast<std::size_t>(q - start));
        if (!onlyDigits) {
            // Not an integer literal, so the number is the double; the general parser
            // decides only the unusual cases (out of range, malformed).
            double value = 0;
            auto result = std::from_chars(start, q, value, std::chars_format::general);
            if (result.ec == std::errc() && result.ptr == q) {
                checkNumberGrammar(start, q);
                return value;
            }
        }
        std::optional<double> number = ParseDouble(run);
        if (!number) {
            note(start, "not a number");
            return JsonValue();
        }
        checkNumberGrammar(start, q);
        if (std::optional<std::int64_t> integer = ParseInt64(run)) {
            // The double's conversion back to an integer (out of range counts as a
            // difference, as the platform's wrap-around would).
            std::optional<std::int64_t> back;
            if (*number >= -9223372036854775808.0 && *number < 9223372036854775808.0) back = static_cast<std::int64_t>(*number);
            if (back != integer) return *integer;
        }
        return *number;
    }

    static constexpr std::ptrdiff_t kMaxFastDigits = 19; // any 19 digits fit 64 bits

    // A run of 1 to 19 digits (after the sign) ending at q, whose value is `magnitude`.
    JsonValue integerAt(const char* start, const char* q, bool negative, std::uint64_t magnitude,
                        std::ptrdiff_t count) {
        p_ = q;
        const char* digits = negative ? start + 1 : start;
        if constexpr (Strict) {
            if (*digits == '0' && count > 1) note(start, "a number may not have a leading zero");
        }
        if (count <= 15) {
            // Up to 15 digits are exact as a double.
            if (negative) return magnitude == 0 ? -0.0 : -static_cast<double>(magnitude);
            return static_cast<double>(magnitude);
        }
        // The double is the integer correctly rounded (as a conversion from 64 bits is);
        // the integer itself is kept when it fits and the double would not give it back
        // (out of range counts as a difference, as the platform's wrap-around would).
        double number = static_cast<double>(magnitude);
        if (negative) number = -number;
        constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
        if (magnitude > kTop || (!negative && magnitude == kTop)) return number;
        const std::int64_t integer = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
        std::optional<std::int64_t> back;
        if (number >= -9223372036854775808.0 && number < 9223372036854775808.0) back = static_cast<std::int64_t>(number);
        if (back != integer) return integer;
        return number;
    }

    // The rest of a number whose whole digits (read into `mantissa`) end at q, when it is
    // a fraction and/or an exponent that a double gives exactly: digits and power of ten
    // both exact, so one correctly rounded multiplication or division gives the nearest
    // double, as the general parser would. Nothing (and p_ unmoved) for anything else.
    std::optional<double> decimalAt(const char* q, bool negative, std::uint64_t mantissa, std::ptrdiff_t digitsLeft) {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        int scale = 0;
        if (*q == '.') {
            ++q;
            const char* fraction = q;
            const char* limit = end_ - q > digitsLeft ? q + digitsLeft : end_;
            for (unsigned digit; q != limit && (digit = static_cast<unsigned char>(*q) - unsigned{'0'}) < 10; ++q)
                mantissa = mantissa * 10 + digit;
            if (q == fraction) return std::nullopt;
            scale = -static_cast<int>(q - fraction);
        }
        if (q != end_ && (*q == 'e' || *q == 'E')) {
            ++q;
            const bool negativeExponent = q != end_ && *q == '-';
            if (q != end_ && (*q == '-' || *q == '+')) ++q;
            const char* exponentDigits = q;
            int exponent = 0;
            for (; q != end_ && IsDigit(*q) && q - exponentDigits < 4; ++q) exponent = exponent * 10 + (*q - '0');
            if (q == exponentDigits) return std::nullopt;
            scale += negativeExponent ? -exponent : exponent;
        }
        if (q != end_ && IsNumberChar(*q)) return std::nullopt;
        if (mantissa > (std::uint64_t{1} << 53) || scale < -22 || scale > 22) return std::nullopt;
        double value = static_cast<double>(mantissa);
        value = scale < 0 ? value / kPowers[-scale] : value * kPowers[scale];
        p_ = q;
        return negative ? -value : value;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    int depth_ = 0;
    // Tables and lists are reserved at the size of the last one closed at the same depth
    // (lists of similar tables are the common case), up to kMaxReserve entries, so that
    // most are allocated once at their final size. Depths past kPredictedDepths share the
    // last slot.
    static constexpr std::uint32_t kMaxReserve = 64;
    static constexpr int kPredictedDepths = 32;
    std::array<std::uint32_t, kPredictedDepths> lastTableSize_{};
    std::array<std::uint32_t, kPredictedDepths> lastListSize_{};
    std::uint32_t& lastSize(std::array<std::uint32_t, kPredictedDepths>& sizes) const {
        return sizes[static_cast<std::size_t>(std::min(depth_, kPredictedDepths) - 1)];
    }
    // A key with escapes or non-ASCII characters, decoded; it is used before the next
    // key is read.
    std::string keyBuffer_;
    const char* errorAt_ = nullptr;
    const char* errorReason_ = nullptr;
};

// ---- writer ----------------------------------------------------------------------

[[noreturn]] void ThrowCannotWrite(const std::string& typeName) {
    throw std::invalid_argument("MiniJSON - Could not serialize object of type: " + typeName +
                                ". Convert the object to a dictionary (Hashtable) before encoding it.");
}

using Sink = detail::TextSink;

void AppendIndent(Sink& out, bool pretty, int indent, int level) {
    if (!pretty) return;
    const std::size_t n = static_cast<std::size_t>(indent) * static_cast<std::size_t>(level);
    char* at = out.Room(n + 1);
    at[0] = '\n';
    std::memset(at + 1, ' ', n);
    out.Advance(n + 1);
}

// The bytes that leave a plain run: control characters, '"', '\\', DEL and every byte of a
// non-ASCII character.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (int c = 0; c < 256; ++c) escaped[c] = c < 32 || c > 126 || c == '"' || c == '\\';
    return escaped;
}();

// The high bit of every byte in `word` that leaves a plain run (kEscaped), and maybe of some
// after it. A byte is flagged through its high bit: a zero byte of `word ^ '"'` or
// `word ^ '\\'` borrows into it, a byte below 0x20 borrows when 0x20 is taken away, and DEL
// carries into it when one is added. A borrow or carry only spreads from a byte that is flagged
// itself, and a byte with its high bit set is flagged by `word` alone, so only whether any byte
// is flagged is exact.
[[gnu::always_inline]] inline std::uint64_t EscapeFlags(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    return (((word ^ (ones * '"')) - ones) | ((word ^ (ones * '\\')) - ones) | (word - ones * 0x20) | word |
            (word + ones)) &
           highs;
}

[[gnu::always_inline]] inline std::uint64_t Load64(const char* from) {
    std::uint64_t word;
    std::memcpy(&word, from, 8);
    return word;
}

[[gnu::always_inline]] inline std::uint32_t Load32(const char* from) {
    std::uint32_t word;
    std::memcpy(&word, from, 4);
    return word;
}

// Copies `n` bytes, at most 16, from `from` to `to` when none of them needs an escape and says
// whether it did; when one does, some of `to` may be written already. Two words overlapping
// each other, or shorter texts gathered into one word, so that there is no loop: most keys and
// texts are a few bytes.
[[gnu::always_inline]] inline bool CopyShortPlain(char* to, const char* from, std::size_t n) {
    if (n >= 8) {
        const std::uint64_t head = Load64(from), tail = Load64(from + n - 8);
        if ((EscapeFlags(head) | EscapeFlags(tail)) != 0) return false;
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
        return true;
    }
    if (n >= 4) {
        const std::uint32_t head = Load32(from), tail = Load32(from + n - 4);
        if (EscapeFlags(head | static_cast<std::uint64_t>(tail) << 32) != 0) return false;
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
        return true;
    }
    if (n == 0) return true;
    // The first, middle and last bytes are every byte of one to three; spaces fill the word.
    const unsigned char first = static_cast<unsigned char>(from[0]), middle = static_cast<unsigned char>(from[n / 2]),
                        last = static_cast<unsigned char>(from[n - 1]);
    if (EscapeFlags(0x2020202020000000ULL | first | std::uint64_t{middle} << 8 | std::uint64_t{last} << 16) != 0)
        return false;
    to[0] = static_cast<char>(first);
    to[n / 2] = static_cast<char>(middle);
    to[n - 1] = static_cast<char>(last);
    return true;
}

// CopyShortPlain for any length: a word at a time, the last word overlapping the one before.
bool CopyPlain(char* to, std::string_view text) {
    const char* from = text.data();
    const std::size_t n = text.size();
    if (n <= 16) return CopyShortPlain(to, from, n);
    for (std::size_t i = 0; n - i > 8; i += 8) {
        const std::uint64_t word = Load64(from + i);
        if (EscapeFlags(word) != 0) return false;
        std::memcpy(to + i, &word, 8);
    }
    const std::uint64_t last = Load64(from + n - 8);
    if (EscapeFlags(last) != 0) return false;
    std::memcpy(to + n - 8, &last, 8);
    return true;
}

// A quoted text with a character to escape, a piece at a time; kept out of line, and reached by
// a tail call, so that the plain path in WriteString is a short leaf.
template <bool withColon>
[[gnu::noinline]] void WriteQuotedByPieces(Sink& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out.Put('"');
    std::size_t i = 0;
    while (i < text.size()) {
        // Printable ASCII goes out in runs.
        std::size_t run = i;
        while (run < text.size() && !kEscaped[static_cast<unsigned char>(text[run])]) ++run;
        out.Put(text.substr(i, run - i));
        i = run;
        if (i == text.size()) break;
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': out.Put("\\\""); ++i; continue;
        case '\\': out.Put("\\\\"); ++i; continue;
        case '\b': out.Put("\\b"); ++i; continue;
        case '\t': out.Put("\\t"); ++i; continue;
        case '\n': out.Put("\\n"); ++i; continue;
        case '\f': out.Put("\\f"); ++i; continue;
        case '\r': out.Put("\\r"); ++i; continue;
        default: break;
        }
        char32_t cp = DecodeCodePoint(text, i);
        auto unit = [&](unsigned u) {
            const char escape[6] = {'\\', 'u', hex[(u >> 12) & 15], hex[(u >> 8) & 15], hex[(u >> 4) & 15], hex[u & 15]};
            out.Put(std::string_view(escape, 6));
        };
        if (cp >= 0x10000) {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            unit(static_cast<unsigned>(cp));
        }
    }
    out.Put('"');
    if constexpr (withColon) out.Put(':');
}

// `text` quoted, and a key's colon after it in the same room when `withColon`, whatever its length
// and the sink's room.
template <bool withColon>
[[gnu::noinline]] void WriteQuotedAnyLength(Sink& out, std::string_view text) {
    const std::size_t n = text.size();
    char* at = out.Room(n + 2 + withColon);
    at[0] = '"';
    if (!CopyPlain(at + 1, text)) return WriteQuotedByPieces<withColon>(out, text);
    at[n + 1] = '"';
    if constexpr (withColon) at[n + 2] = ':';
    out.Advance(n + 2 + withColon);
}

// WriteQuotedAnyLength inlined for a short text with room for it; the rest goes there, and a
// text to escape to WriteQuotedByPieces, by tail calls, so that this path keeps no registers.
template <bool withColon = false>
[[gnu::always_inline]] inline void WriteQuoted(Sink& out, std::string_view text) {
    const std::size_t n = text.size();
    if (n > 16 || !out.HasRoom(n + 2 + withColon)) [[unlikely]] return WriteQuotedAnyLength<withColon>(out, text);
    char* at = out.Room(n + 2 + withColon);
    at[0] = '"';
    if (!CopyShortPlain(at + 1, text.data(), n)) [[unlikely]] return WriteQuotedByPieces<withColon>(out, text);
    at[n + 1] = '"';
    if constexpr (withColon) at[n + 2] = ':';
    out.Advance(n + 2 + withColon);
}

void WriteString(Sink& out, std::string_view text) { WriteQuoted(out, text); }

// A compact member's key with its colon.
void WriteKey(Sink& out, std::string_view key) { WriteQuoted<true>(out, key); }

void AppendInt(Sink& out, std::int64_t value) {
    char* at = out.Room(24);
    out.Advance(static_cast<std::size_t>(std::to_chars(at, at + 24, value).ptr - at));
}

void AppendDouble(Sink& out, double value) {
    // Not-a-number and the infinities have no JSON form. 15 significant digits, not the
    // shortest exact form: the format every stored document and request has (see
    // jsonEncode).
    if (!std::isfinite(value)) {
        out.Put("null");
        return;
    }
    char* at = out.Room(kGeneralMaxLength);
    out.Advance(static_cast<std::size_t>(WriteGeneral(at, value, 15) - at));
}

void WriteValue(Sink& out, const JsonValue& value, bool pretty, int indent, int level, int depth) {
    switch (value.kind()) {
    case JsonValue::Kind::Null: out.Put("null"); return;
    case JsonValue::Kind::Bool: out.Put(value.asBool() ? std::string_view("true") : std::string_view("false")); return;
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
        out.Put('{');
        bool first = true;
        for (const auto& [key, element] : table) {
            if (!first) out.Put(',');
            if (first && pretty) ++level;
            AppendIndent(out, pretty, indent, level);
            if (pretty) {
                WriteString(out, key);
                out.Put(": ");
            } else {
                WriteKey(out, key);
            }
            WriteValue(out, element, pretty, indent, level, depth + 1);
            first = false;
        }
        if (pretty) AppendIndent(out, pretty, indent, first ? level : level - 1);
        out.Put('}');
        return;
    }
    const ArrayList& list = *value.asArrayList();
    out.Put('[');
    bool first = true;
    for (const JsonValue& element : list) {
        if (!first) out.Put(',');
        if (first && pretty) ++level;
        AppendIndent(out, pretty, indent, level);
        WriteValue(out, element, pretty, indent, level, depth + 1);
        first = false;
    }
    if (!first && pretty) AppendIndent(out, pretty, indent, level - 1);
    out.Put(']');
}


// Where `at` is in `text`, as the error accessors count: UTF-16 units from the start,
// and a 1-based line and column (lines end at line feeds).
JsonDecodeError Locate(std::string_view text, const char* at, const char* reason) {
    const std::size_t offset = static_cast<std::size_t>(at - text.data());
    const std::string_view before = text.substr(0, offset);
    const std::size_t lastLineFeed = before.rfind('\n');
    const std::size_t lineStart = lastLineFeed == std::string_view::npos ? 0 : lastLineFeed + 1;
    JsonDecodeError error;
    error.index = static_cast<int>(Utf16Length(before));
    error.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    error.column = 1 + static_cast<int>(Utf16Length(before.substr(lineStart)));
    error.reason = reason;
    return error;
}

void RecordFailure(std::string_view json, int index) {
    DecodeState& state = decodeState;
    state.lastErrorIndex = index;
    if (index == -1) state.lastDecode.clear();
    else state.lastDecode.assign(json);
}

} // namespace

std::string JsonDecodeError::ToString() const {
    return "near character " + std::to_string(index) + " (line " + std::to_string(line) + ", column " +
           std::to_string(column) + "): " + reason;
}

JsonValue MiniJSON::jsonDecode(std::string_view json) {
    Parser<false> parser(json);
    bool success = true;
    JsonValue value = parser.parseValue(success);
    RecordFailure(json, success ? -1 : static_cast<int>(Utf16Length(json.substr(0, parser.position()))));
    return value;
}

std::optional<JsonValue> MiniJSON::jsonDecodeStrict(std::string_view json, JsonDecodeError* error) {
    Parser<true> parser(json);
    bool success = true;
    JsonValue value = parser.parseValue(success);
    if (success) parser.checkEnd();
    if (!parser.errorAt()) {
        RecordFailure(json, -1);
        return value;
    }
    JsonDecodeError located = Locate(json, parser.errorAt(), parser.errorReason());
    RecordFailure(json, located.index);
    if (error) *error = std::move(located);
    return std::nullopt;
}

std::string_view MiniJSON::skipByteOrderMark(std::string_view text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.remove_prefix(3);
    return text;
}

std::string MiniJSON::jsonEncode(const JsonValue& json, bool prettyPrint, int indent) {
    std::string out;
    out.reserve(BUILDER_CAPACITY);
    {
        Sink sink(out);
        WriteValue(sink, json, prettyPrint, indent < 0 ? 0 : indent, 0, 0);
    }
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
    // Written to a text of its own first, so a value that cannot be written leaves the builder as it was.
    std::string out;
    {
        Sink sink(out);
        WriteValue(sink, value, false, 0, 0, 0);
    }
    builder += out;
    return true;
}

void JsonWriter::BeforeValue() {
    if (afterValue_) sink_.Put(',');
}

void JsonWriter::Begin(char bracket, const char* tooDeep) {
    if (depth_ >= MiniJSON::MAX_DEPTH) ThrowCannotWrite(tooDeep);
    BeforeValue();
    sink_.Put(bracket);
    ++depth_;
    afterValue_ = false;
}

void JsonWriter::BeginObject() { Begin('{', "Hashtable nested too deep"); }
void JsonWriter::BeginArray() { Begin('[', "ArrayList nested too deep"); }

void JsonWriter::EndObject() {
    sink_.Put('}');
    --depth_;
    afterValue_ = true;
}

void JsonWriter::EndArray() {
    sink_.Put(']');
    --depth_;
    afterValue_ = true;
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    WriteKey(sink_, key);
    afterValue_ = false;
}

void JsonWriter::Write(const JsonValue& value) {
    BeforeValue();
    WriteValue(sink_, value, false, 0, 0, depth_);
    if (value.isNull()) nullEnd_ = sink_.Size();
    afterValue_ = true;
}

void JsonWriter::Null() {
    BeforeValue();
    sink_.Put("null");
    nullEnd_ = sink_.Size();
    afterValue_ = true;
}

void JsonWriter::Rewind(const Mark& mark) {
    sink_.Truncate(mark.size);
    afterValue_ = mark.afterValue;
    nullEnd_ = static_cast<std::size_t>(-1);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    sink_.Put(value ? std::string_view("true") : std::string_view("false"));
    afterValue_ = true;
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    AppendInt(sink_, value);
    afterValue_ = true;
}

void JsonWriter::Double(double value) {
    BeforeValue();
    AppendDouble(sink_, value);
    afterValue_ = true;
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    WriteString(sink_, text);
    afterValue_ = true;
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
