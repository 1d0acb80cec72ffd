// A strict recursive-descent JSON reader for asset files, bounded in depth.
#include "engine/storage/AssetJson.h"

#include "engine/containers/ScratchStack.h"
#include "engine/encoding/Encoding.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace engine {

std::optional<bool> AssetValue::AsBool() const {
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    return std::nullopt;
}

std::optional<double> AssetValue::AsNumber() const {
    if (auto* d = std::get_if<double>(&value_)) return *d;
    return std::nullopt;
}

const AssetValue* AssetValue::Find(std::string_view key) const {
    auto* object = AsObject();
    if (!object) return nullptr;
    for (auto& [k, v] : *object)
        if (k == key) return &v;
    return nullptr;
}

namespace {

constexpr int kMaxDepth = 128;

// Eight bytes at a time: the files are indented with runs of spaces, and their text is mostly plain.
constexpr std::uint64_t kEachByte = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
constexpr std::uint64_t kSpaces = 0x2020202020202020ull;

// The eight bytes from `p`, the first in the lowest bits.
std::uint64_t Load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// Nonzero when some byte of `word` is below `n` (n at most 128); bytes above 127 never count.
std::uint64_t AnyBelow(std::uint64_t word, std::uint8_t n) { return (word - kEachByte * n) & ~word & kHighBits; }

std::uint64_t AnyEqual(std::uint64_t word, char c) { return AnyBelow(word ^ (kEachByte * static_cast<std::uint8_t>(c)), 1); }

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'; }

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<AssetValue> Document(std::string& error) {
        AssetValue value = Value(0);
        SkipSpace();
        if (!Failed() && pos_ != text_.size()) Fail("unexpected text after the value");
        if (!error_.empty()) {
            error = error_ + " at offset " + std::to_string(pos_);
            return std::nullopt;
        }
        return value;
    }

private:
    // Values come back whole rather than in an optional, and a failure is told by the message it
    // left: each value was moved once more out of its optional.
    bool Failed() const { return !error_.empty(); }
    void Fail(const char* message) {
        if (error_.empty()) error_ = message;
    }
    // Most calls find a token straight away (a comma after a value, a colon after a key), which this
    // tells at the call: no byte above the space is a blank.
    [[gnu::always_inline]] void SkipSpace() {
        if (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) > ' ') return;
        SkipBlanks();
    }
    void SkipBlanks() {
        const char* data = text_.data();
        const std::size_t size = text_.size();
        const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        // Past the spaces of a word at once, then past one other blank, if it is one.
        while (pos_ + 8 <= size) {
            const std::uint64_t notSpaces = Load8(data + pos_) ^ kSpaces;
            pos_ += notSpaces ? static_cast<unsigned>(std::countr_zero(notSpaces)) / 8 : 8;
            if (!notSpaces) continue;
            if (!isSpace(data[pos_])) return;
            ++pos_;
        }
        while (pos_ < size && isSpace(data[pos_])) ++pos_;
    }
    bool Take(char c) {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    // Null and the message filled on a failure.
    AssetValue Value(int depth) {
        if (depth > kMaxDepth) {
            Fail("nesting too deep");
            return {};
        }
        SkipSpace();
        if (pos_ >= text_.size()) {
            Fail("unexpected end of text");
            return {};
        }
        char c = text_[pos_];
        if (c == '{') return ObjectValue(depth);
        if (c == '[') return ArrayValue(depth);
        if (c == '"') {
            std::string s;
            if (!String(s)) return {};
            return AssetValue(std::move(s));
        }
        // A number, mostly: the words are compared only when their first letter is there.
        if (c == 't' && Word("true")) return AssetValue(true);
        if (c == 'f' && Word("false")) return AssetValue(false);
        if (c == 'n' && Word("null")) return AssetValue(nullptr);
        return Number();
    }

    AssetValue Number() {
        std::size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        const std::size_t digitsFrom = pos_;
        bool digitsOnly = true;
        while (pos_ < text_.size() && IsNumberChar(text_[pos_])) {
            digitsOnly = digitsOnly && text_[pos_] >= '0' && text_[pos_] <= '9';
            ++pos_;
        }
        // Most numbers are small whole ones, which a double holds exactly: summed here, they read
        // as from_chars reads them (a minus zero too).
        if (digitsOnly && pos_ > digitsFrom && pos_ - digitsFrom <= 15) {
            std::uint64_t whole = 0;
            for (std::size_t i = digitsFrom; i < pos_; ++i) whole = whole * 10 + static_cast<std::uint64_t>(text_[i] - '0');
            const double magnitude = static_cast<double>(whole);
            return AssetValue(digitsFrom > start ? -magnitude : magnitude);
        }
        double d = 0;
        auto result = std::from_chars(text_.data() + start, text_.data() + pos_, d);
        if (start == pos_ || result.ec != std::errc() || result.ptr != text_.data() + pos_) {
            pos_ = start;
            Fail("invalid value");
            return {};
        }
        return AssetValue(d);
    }

    bool Hex4(std::uint32_t& out) {
        if (pos_ + 4 > text_.size()) return false;
        auto r = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, out, 16);
        if (r.ptr != text_.data() + pos_ + 4) return false;
        pos_ += 4;
        return true;
    }

    // Into the caller's string, so that the text is not moved once more through an optional.
    bool String(std::string& out) {
        ++pos_;  // opening quote
        while (pos_ < text_.size()) {
            // Plain characters are copied a run at a time: bundle texts are long and mostly plain.
            std::size_t run = pos_;
            while (run + 8 <= text_.size()) {
                const std::uint64_t word = Load8(text_.data() + run);
                // The lowest bit of each test is its first byte exactly, so the lowest of them all
                // is the first byte that ends the run.
                const std::uint64_t stops = AnyEqual(word, '"') | AnyEqual(word, '\\') | AnyBelow(word, 0x20);
                if (stops) {
                    run += static_cast<unsigned>(std::countr_zero(stops)) / 8;
                    break;
                }
                run += 8;
            }
            while (run < text_.size() && text_[run] != '"' && text_[run] != '\\' && static_cast<unsigned char>(text_[run]) >= 0x20) ++run;
            out.append(text_, pos_, run - pos_);
            pos_ = run;
            if (pos_ >= text_.size()) break;
            char c = text_[pos_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("control character in text");
                return false;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) break;
            char e = text_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!Hex4(cp)) {
                        Fail("bad \\u escape");
                        return false;
                    }
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        std::uint32_t low = 0;
                        if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                            Fail("bad surrogate pair");
                            return false;
                        }
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        Fail("bad surrogate pair");
                        return false;
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default: Fail("bad escape"); return false;
            }
        }
        Fail("unterminated text");
        return false;
    }

    // Items and members gather on stacks shared by the whole document (each container's above its
    // parent's) and move into a list of their number at its end: a list grown item by item was
    // made anew and moved at each doubling.
    AssetValue ArrayValue(int depth) {
        ++pos_;
        if (Take(']')) return AssetValue(AssetValue::Array{});
        ScratchStack<AssetValue> items(items_);
        do {
            items_.push_back(Value(depth + 1));
            if (Failed()) return {};
        } while (Take(','));
        if (!Take(']')) {
            Fail("expected ',' or ']'");
            return {};
        }
        return AssetValue(items.Take());
    }

    // Each key is read straight into its member's place on the stack, which the key's reading
    // leaves where it is; the value, which may grow the stack, is stored by index once read.
    AssetValue ObjectValue(int depth) {
        ++pos_;
        if (Take('}')) return AssetValue(AssetValue::Object{});
        ScratchStack<std::pair<std::string, AssetValue>> members(members_);
        do {
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') {
                Fail("expected a key");
                return {};
            }
            const std::size_t member = members_.size();
            if (!String(members_.emplace_back().first)) return {};
            if (!Take(':')) {
                Fail("expected ':'");
                return {};
            }
            AssetValue value = Value(depth + 1);
            if (Failed()) return {};
            members_[member].second = std::move(value);
        } while (Take(','));
        if (!Take('}')) {
            Fail("expected ',' or '}'");
            return {};
        }
        return AssetValue(members.Take());
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
    std::vector<AssetValue> items_;
    std::vector<std::pair<std::string, AssetValue>> members_;
};

}  // namespace

std::optional<AssetValue> AssetValue::Parse(std::string_view text, std::string* error) {
    // Asset files may come from editors that start them with a UTF-8 byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string message;
    auto value = Reader(text).Document(message);
    if (!value && error) *error = message;
    return value;
}

}  // namespace engine
