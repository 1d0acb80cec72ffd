// A recursive-descent recogniser over the dialects of JsonGrammar.h; it builds nothing.
#include "tests/fuzz/JsonGrammar.h"

#include "runtime/json/NumberFormat.h"

#include <algorithm>

namespace fuzz {
namespace {

// Decides whether a text is a single JSON value in the given dialect, and how deep its containers
// nest. One cursor, at_, moves forward over the text: Value picks a production from the next
// character, and Container calls Value again with a depth one greater. The first violation returns
// false through all the callers, and no alternative is tried, so nothing has to restore the
// cursor. The dialects differ only over commas and over the bytes of strings. A Recogniser reads
// one document, since neither at_ nor deepest_ is reset.
constexpr int kGiveUpDepth = 4 * 1024;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNumberChar(char c) { return IsDigit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// RFC 8259's number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsRfcNumber(std::string_view n) {
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t start = i;
        while (i < n.size() && IsDigit(n[i])) ++i;
        return i > start;
    };
    if (i < n.size() && n[i] == '-') ++i;
    // A leading zero ends the integer part: for 01 the index stops at 1, no fraction or exponent
    // follows, and the length test at the end refuses the text.
    if (i < n.size() && n[i] == '0') ++i;
    else if (!digits()) return false;
    if (i < n.size() && n[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < n.size() && (n[i] == 'e' || n[i] == 'E')) {
        ++i;
        if (i < n.size() && (n[i] == '+' || n[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == n.size();
}

// The length of the well-formed UTF-8 sequence at the start of `s` (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0.
std::size_t Utf8SequenceLength(std::string_view s) {
    // `s` must not be empty, because byte 0 is read before any length test. The cast matters where
    // char is signed: a lead byte such as 0xC3 would otherwise compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    // Bounds for the second byte alone; later bytes always have 0x80 to 0xBF. Four leads narrow
    // them: ED A0 80, for example, would encode the surrogate U+D800 and fails because ED caps the
    // second byte at 0x9F.
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

class Recogniser {
public:
    Recogniser(std::string_view text, JsonDialect dialect) : text_(text), rfc_(dialect == JsonDialect::Rfc8259) {}

    GrammarVerdict Document() {
        SkipWhitespace();
        // Depth counts from 1, so [] reports 1 and a bare number 0. An empty text reaches Number
        // through the '\0' of Peek and is refused.
        bool accepted = Value(1);
        SkipWhitespace();
        return {accepted && at_ == text_.size(), deepest_};
    }

private:
    bool AtEnd() const { return at_ >= text_.size(); }
    // A real NUL byte in the text looks the same as the end, so loops that must tell them apart
    // ask AtEnd as well.
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    void SkipWhitespace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
    }
    bool Literal(std::string_view word) {
        // substr shortens near the end, so a cut-off "tru" compares unequal. What follows the word
        // is left to the caller: the x of truex is refused as trailing text or as a missing comma.
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    // `depth` is the nesting a container starting here would have. Far past the reader's limit the
    // text is refused unread, so deep input cannot exhaust the stack.
    bool Value(int depth) {
        if (depth > kGiveUpDepth) {
            // No container recorded so far can be deeper than this, so a plain assignment keeps
            // the maximum, and the caller sees a depth of 4097 for a text given up on.
            deepest_ = depth;
            return false;
        }
        switch (Peek()) {
        case '{': return Container(depth, '}', true);
        case '[': return Container(depth, ']', false);
        case '"': return String();
        case 't': return Literal("true");
        case 'f': return Literal("false");
        case 'n': return Literal("null");
        default: return Number();
        }
    }

    bool Container(int depth, char close, bool table) {
        deepest_ = std::max(deepest_, depth);
        ++at_;
        // RFC: a comma only between two members. The reader: any number of commas anywhere, but at
        // least one between two members.
        bool afterMember = false;
        // Traced for [1,]: the member sets afterMember, the comma clears it and sets afterComma,
        // and the bracket is then refused under RFC 8259 but closes the list for the reader. [1 2]
        // fails in both dialects, as afterMember is still set at the 2.
        bool afterComma = false;
        for (;;) {
            SkipWhitespace();
            if (AtEnd()) return false;
            if (Peek() == close) {
                if (rfc_ && afterComma) return false;
                ++at_;
                return true;
            }
            if (Peek() == ',') {
                if (rfc_ && !afterMember) return false;
                ++at_;
                afterMember = false;
                afterComma = true;
                continue;
            }
            if (afterMember) return false;
            if (table) {
                // String steps over its first character without looking at it, so the quote has to
                // be tested here.
                if (Peek() != '"' || !String()) return false;
                SkipWhitespace();
                if (Peek() != ':') return false;
                ++at_;
                SkipWhitespace();
            }
            if (!Value(depth + 1)) return false;
            afterMember = true;
            afterComma = false;
        }
    }

    bool String() {
        ++at_;
        while (!AtEnd()) {
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c != '\\') {
                if (static_cast<unsigned char>(c) < 0x20) return false;
                if (!rfc_) {
                    ++at_;
                    continue;
                }
                // The whole sequence is stepped over at once, so its continuation bytes are not
                // taken for leads.
                const std::size_t length = Utf8SequenceLength(text_.substr(at_));
                if (length == 0) return false;
                at_ += length;
                continue;
            }
            ++at_;
            if (AtEnd()) return false;
            switch (text_[at_++]) {
            case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': break;
            case 'u':
                if (text_.size() - at_ < 4) return false;
                for (int i = 0; i < 4; ++i)
                    if (!IsHex(text_[at_ + static_cast<std::size_t>(i)])) return false;
                at_ += 4;
                break;
            default: return false;
            }
        }
        return false;
    }

    bool Number() {
        const char first = Peek();
        if (first != '-' && !IsDigit(first)) return false;
        const std::size_t start = at_;
        while (!AtEnd() && IsNumberChar(Peek())) ++at_;
        // The run is taken greedily and judged as a whole, so 1-2 is one malformed number rather
        // than a 1 with text after it.
        const std::string_view run = text_.substr(start, at_ - start);
        if (!IsRfcNumber(run)) return false;
        return VantrelModules::JSON::ParseDouble(run).has_value();
    }

    std::string_view text_;
    bool rfc_;
    std::size_t at_ = 0;
    int deepest_ = 0;
};

}  // namespace

GrammarVerdict RecogniseJson(std::string_view text, JsonDialect dialect) { return Recogniser(text, dialect).Document(); }

}  // namespace fuzz
