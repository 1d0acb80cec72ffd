// The flat settings-file reader.
#include "core/reflection/SettingsFile.h"

#include <cstdint>
#include <stdexcept>

namespace core::reflection::detail {

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::map<std::string, std::string> Object() {
        std::map<std::string, std::string> out;
        Expect('{');
        if (!Peek('}')) {
            do {
                std::string name = String();
                Expect(':');
                std::string value = String();
                if (!out.emplace(std::move(name), std::move(value)).second) Fail("repeated name");
            } while (Accept(','));
        }
        Expect('}');
        SkipSpace();
        if (at_ != text_.size()) Fail("text after the object");
        return out;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::invalid_argument(what + " at offset " + std::to_string(at_));
    }
    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) ++at_;
    }
    bool Peek(char c) {
        SkipSpace();
        return at_ < text_.size() && text_[at_] == c;
    }
    bool Accept(char c) {
        if (!Peek(c)) return false;
        ++at_;
        return true;
    }
    void Expect(char c) {
        if (!Accept(c)) Fail(std::string("expected '") + c + "'");
    }
    unsigned Hex4() {
        if (at_ + 4 > text_.size()) Fail("short \\u escape");
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[at_++];
            code <<= 4;
            if (c >= '0' && c <= '9') code |= c - '0';
            else if (c >= 'a' && c <= 'f') code |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') code |= c - 'A' + 10;
            else Fail("bad \\u escape");
        }
        return code;
    }
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    std::string String() {
        Expect('"');
        std::string out;
        while (true) {
            if (at_ >= text_.size()) Fail("unterminated text");
            char c = text_[at_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) Fail("control character in text");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) Fail("unterminated escape");
            switch (char e = text_[at_++]) {
            case '"': case '\\': case '/': out += e; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                std::uint32_t code = Hex4();
                if (code >= 0xD800 && code < 0xDC00) {
                    if (at_ + 2 > text_.size() || text_[at_] != '\\' || text_[at_ + 1] != 'u') Fail("lone surrogate");
                    at_ += 2;
                    std::uint32_t low = Hex4();
                    if (low < 0xDC00 || low >= 0xE000) Fail("lone surrogate");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code < 0xE000) {
                    Fail("lone surrogate");
                }
                AppendUtf8(out, code);
                break;
            }
            default: Fail("bad escape");
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

std::map<std::string, std::string> ParseFlatJsonObject(std::string_view text) { return Reader(text).Object(); }

} // namespace core::reflection::detail
