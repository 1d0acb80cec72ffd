// A strict recursive-descent JSON reader for asset files, bounded in depth.
#include "engine/storage/AssetJson.h"

#include "engine/encoding/Encoding.h"

#include <charconv>
#include <cstdint>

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

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<AssetValue> Document(std::string& error) {
        auto value = Value(0);
        SkipSpace();
        if (value && pos_ != text_.size()) Fail("unexpected text after the value");
        if (!error_.empty()) {
            error = error_ + " at offset " + std::to_string(pos_);
            return std::nullopt;
        }
        return value;
    }

private:
    void Fail(const char* message) {
        if (error_.empty()) error_ = message;
    }
    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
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

    std::optional<AssetValue> Value(int depth) {
        if (depth > kMaxDepth) {
            Fail("nesting too deep");
            return std::nullopt;
        }
        SkipSpace();
        if (pos_ >= text_.size()) {
            Fail("unexpected end of text");
            return std::nullopt;
        }
        char c = text_[pos_];
        if (c == '{') return ObjectValue(depth);
        if (c == '[') return ArrayValue(depth);
        if (c == '"') {
            auto s = String();
            if (!s) return std::nullopt;
            return AssetValue(std::move(*s));
        }
        if (Word("true")) return AssetValue(true);
        if (Word("false")) return AssetValue(false);
        if (Word("null")) return AssetValue(nullptr);
        return Number();
    }

    std::optional<AssetValue> Number() {
        std::size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        while (pos_ < text_.size() && std::string_view("0123456789.eE+-").find(text_[pos_]) != std::string_view::npos) ++pos_;
        double d = 0;
        auto result = std::from_chars(text_.data() + start, text_.data() + pos_, d);
        if (start == pos_ || result.ec != std::errc() || result.ptr != text_.data() + pos_) {
            pos_ = start;
            Fail("invalid value");
            return std::nullopt;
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

    std::optional<std::string> String() {
        ++pos_;  // opening quote
        std::string out;
        while (pos_ < text_.size()) {
            // Plain characters are copied a run at a time: bundle texts are long and mostly plain.
            std::size_t run = pos_;
            while (run < text_.size() && text_[run] != '"' && text_[run] != '\\' && static_cast<unsigned char>(text_[run]) >= 0x20) ++run;
            out.append(text_, pos_, run - pos_);
            pos_ = run;
            if (pos_ >= text_.size()) break;
            char c = text_[pos_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("control character in text");
                return std::nullopt;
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
                        return std::nullopt;
                    }
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        std::uint32_t low = 0;
                        if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                            Fail("bad surrogate pair");
                            return std::nullopt;
                        }
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        Fail("bad surrogate pair");
                        return std::nullopt;
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default: Fail("bad escape"); return std::nullopt;
            }
        }
        Fail("unterminated text");
        return std::nullopt;
    }

    std::optional<AssetValue> ArrayValue(int depth) {
        ++pos_;
        AssetValue::Array items;
        if (Take(']')) return AssetValue(std::move(items));
        do {
            auto v = Value(depth + 1);
            if (!v) return std::nullopt;
            items.push_back(std::move(*v));
        } while (Take(','));
        if (!Take(']')) {
            Fail("expected ',' or ']'");
            return std::nullopt;
        }
        return AssetValue(std::move(items));
    }

    std::optional<AssetValue> ObjectValue(int depth) {
        ++pos_;
        AssetValue::Object members;
        if (Take('}')) return AssetValue(std::move(members));
        do {
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') {
                Fail("expected a key");
                return std::nullopt;
            }
            auto key = String();
            if (!key) return std::nullopt;
            if (!Take(':')) {
                Fail("expected ':'");
                return std::nullopt;
            }
            auto v = Value(depth + 1);
            if (!v) return std::nullopt;
            members.emplace_back(std::move(*key), std::move(*v));
        } while (Take(','));
        if (!Take('}')) {
            Fail("expected ',' or '}'");
            return std::nullopt;
        }
        return AssetValue(std::move(members));
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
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
