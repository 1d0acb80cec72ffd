// UITextEncoding: the bracket syntax of colour codes ("[RRGGBB]" ... "[-]") and symbol blocks
// ("[#...]", "[i...]", "[@...]") as text utilities. Labels do not interpret brackets themselves.
#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {

// Positions and lengths count UTF-16 units.
class UITextEncoding {
public:
    enum class SymbolType { Unknown = 0, Text = 1, SetColor = 2, Sprite = 3, Italic = 4 };
    struct Block {
        SymbolType type = SymbolType::Unknown;
        int startIndex = 0;
        int length = 0;
        bool operator==(const Block&) const = default;
    };
    static constexpr int kMaxSymbolListCharacters = 10000;

    // The length of the symbol that starts with the "[" at `index`, or 0. "[-]" gives 3 and pops
    // the top colour unless it is the last one; "[RRGGBB]" gives 8 and pushes that colour with the
    // alpha of the top one (alpha 1 on an empty stack). A "-" after "[" never starts a colour
    // code. Without `colors` nothing is pushed or popped.
    static int ParseSymbol(std::u16string_view text, int index, std::vector<engine::Color>* colors);
    static int ParseSymbol(const std::vector<char16_t>& text, int index, std::vector<engine::Color>* colors);
    // Three hex digit pairs from `offset`; alpha 1. A character that is not a hex digit, or is
    // past the end, counts as 15.
    static engine::Color ParseColor(std::u16string_view text, int offset);
    // Six upper-case hex digits RRGGBB, each channel x 255 rounded half to even (and clamped).
    static std::string EncodeColor(engine::Color color);
    // None for none. "\n" written as a backslash and an "n" becomes a line feed; colour codes and
    // "[-]" are removed; other brackets stay.
    static std::optional<std::string> StripSymbols(const std::optional<std::string>& text);
    // The shared block list, refilled: Text blocks between brackets, and a SetColor, Italic or
    // Sprite block for "[#", "[i" or "[@" whose content runs to the next "]". An unterminated
    // block is dropped; a "[" followed by anything else ends the parse. Reused by every call.
    static const std::vector<Block>& CreateSymbolList(std::u16string_view text);

private:
    template <class Text>
    static int ParseSymbolIn(const Text& text, int index, std::vector<engine::Color>* colors);
};

}  // namespace OmbrelUI
