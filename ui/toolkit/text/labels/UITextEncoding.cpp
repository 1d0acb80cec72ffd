// Colour codes and symbol blocks in bracket syntax.
#include "ui/toolkit/text/labels/UITextEncoding.h"

#include "ui/toolkit/text/labels/Utf16Text.h"

#include <algorithm>
#include <cmath>

namespace OmbrelUI {

namespace {

int HexValue(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') return ch - u'0';
    if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
    if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
    return 15;
}

std::vector<UITextEncoding::Block>& SharedBlockList() {
    static std::vector<UITextEncoding::Block> blocks;
    return blocks;
}

}  // namespace

template <class Text>
int UITextEncoding::ParseSymbolIn(const Text& text, int index, std::vector<engine::Color>* colors) {
    const int length = static_cast<int>(text.size());
    if (index < 0 || index + 2 >= length || text[index] != u'[') return 0;
    if (text[index + 1] == u'-') {
        if (text[index + 2] != u']') return 0;
        if (colors && colors->size() > 1) colors->pop_back();
        return 3;
    }
    if (index + 7 >= length || text[index + 7] != u']') return 0;
    if (colors) {
        engine::Color c = ParseColor(std::u16string_view(&text[index + 1], 6), 0);
        c.a = colors->empty() ? 1.0f : colors->back().a;
        colors->push_back(c);
    }
    return 8;
}

int UITextEncoding::ParseSymbol(std::u16string_view text, int index, std::vector<engine::Color>* colors) {
    return ParseSymbolIn(text, index, colors);
}

int UITextEncoding::ParseSymbol(const std::vector<char16_t>& text, int index, std::vector<engine::Color>* colors) {
    return ParseSymbolIn(text, index, colors);
}

engine::Color UITextEncoding::ParseColor(std::u16string_view text, int offset) {
    auto digit = [&](int i) {
        const int at = offset + i;
        return at >= 0 && at < static_cast<int>(text.size()) ? HexValue(text[at]) : 15;
    };
    auto channel = [&](int i) { return static_cast<float>(digit(i) * 16 + digit(i + 1)) / 255.0f; };
    return engine::Color(channel(0), channel(2), channel(4), 1.0f);
}

std::string UITextEncoding::EncodeColor(engine::Color color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (float c : {color.r, color.g, color.b}) {
        // nearbyint rounds halves to even under the default rounding mode.
        const int v = static_cast<int>(std::clamp(std::nearbyint(c * 255.0f), 0.0f, 255.0f));
        out.push_back(kDigits[v >> 4]);
        out.push_back(kDigits[v & 15]);
    }
    return out;
}

std::optional<std::string> UITextEncoding::StripSymbols(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::u16string units = Utf16Text::FromUtf8(*text);
    std::u16string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size();) {
        if (units[i] == u'\\' && i + 1 < units.size() && units[i + 1] == u'n') {
            out.push_back(u'\n');
            i += 2;
            continue;
        }
        if (units[i] == u'[') {
            if (const int skip = ParseSymbol(units, static_cast<int>(i), nullptr); skip > 0) {
                i += static_cast<std::size_t>(skip);
                continue;
            }
        }
        out.push_back(units[i++]);
    }
    return Utf16Text::ToUtf8(out);
}

const std::vector<UITextEncoding::Block>& UITextEncoding::CreateSymbolList(std::u16string_view text) {
    std::vector<Block>& blocks = SharedBlockList();
    blocks.clear();
    const int end = std::min(static_cast<int>(text.size()), kMaxSymbolListCharacters);
    int textStart = 0;
    bool open = false;
    Block block;
    for (int i = 0; i < end; ++i) {
        if (open) {
            if (text[i] != u']') continue;
            block.length = i - block.startIndex;
            blocks.push_back(block);
            open = false;
            textStart = i + 1;
            continue;
        }
        if (text[i] != u'[') continue;
        blocks.push_back({SymbolType::Text, textStart, i - textStart});
        const char16_t kind = i + 1 < end ? text[i + 1] : u'\0';
        if (kind == u'#') block.type = SymbolType::SetColor;
        else if (kind == u'i') block.type = SymbolType::Italic;
        else if (kind == u'@') block.type = SymbolType::Sprite;
        else return blocks;
        block.startIndex = i + 2;
        open = true;
        ++i;
    }
    if (!open && textStart < end) blocks.push_back({SymbolType::Text, textStart, end - textStart});
    return blocks;
}

}  // namespace OmbrelUI
