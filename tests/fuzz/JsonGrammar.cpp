// A recursive-descent recogniser over the grammar in JsonGrammar.h; it builds nothing.
#include "tests/fuzz/JsonGrammar.h"

#include "runtime/json/NumberFormat.h"

#include <algorithm>

namespace fuzz {
namespace {

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'; }
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

constexpr int kGiveUpDepth = 4 * 1024;

class Recogniser {
public:
    explicit Recogniser(std::string_view text) : text_(text) {}

    GrammarVerdict Document() {
        SkipWhitespace();
        bool accepted = Value(1);
        SkipWhitespace();
        return {accepted && at_ == text_.size(), deepest_};
    }

private:
    bool AtEnd() const { return at_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    void SkipWhitespace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
    }
    bool Literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    // `depth` is the nesting a container starting here would have. Far past the reader's limit the
    // text is refused unread, so deep input cannot exhaust the stack.
    bool Value(int depth) {
        if (depth > kGiveUpDepth) {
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
        bool needsComma = false;
        for (;;) {
            SkipWhitespace();
            if (AtEnd()) return false;
            if (Peek() == close) {
                ++at_;
                return true;
            }
            if (Peek() == ',') {
                ++at_;
                needsComma = false;
                continue;
            }
            if (needsComma) return false;
            if (table) {
                if (Peek() != '"' || !String()) return false;
                SkipWhitespace();
                if (Peek() != ':') return false;
                ++at_;
                SkipWhitespace();
            }
            if (!Value(depth + 1)) return false;
            needsComma = true;
        }
    }

    bool String() {
        ++at_;
        while (!AtEnd()) {
            char c = text_[at_++];
            if (c == '"') return true;
            if (c != '\\') continue;
            if (AtEnd()) return false;
            c = text_[at_++];
            switch (c) {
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
        char first = Peek();
        if (first != '-' && !(first >= '0' && first <= '9')) return false;
        std::size_t start = at_;
        while (!AtEnd() && IsNumberChar(Peek())) ++at_;
        return VantrelModules::JSON::ParseDouble(text_.substr(start, at_ - start)).has_value();
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int deepest_ = 0;
};

}  // namespace

GrammarVerdict RecogniseJson(std::string_view text) { return Recogniser(text).Document(); }

}  // namespace fuzz
