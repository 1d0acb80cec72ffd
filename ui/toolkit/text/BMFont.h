// BMFont and BMGlyph: a bitmap font's glyph table: per character its rectangle in the font
// texture, where that rectangle sits against the pen, and its advance, all in texture pixels.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class AssetValue;
}

namespace OmbrelUI {

class BMGlyph {
public:
    struct Kerning {
        int previousChar = 0;
        int amount = 0;
    };
    int index = 0;  // character code
    int x = 0, y = 0, width = 0, height = 0;  // y from the top of the texture
    // The rectangle's top-left corner sits offsetX right of the pen and offsetY below the top of
    // the line.
    int offsetX = 0, offsetY = 0;
    int advance = 0;
    std::vector<Kerning> kerning;

    // 0 without an entry for `previousChar`. Printing does not apply kerning.
    int GetKerning(int previousChar) const;
    void SetKerning(int previousChar, int amount);
    // Clips the rectangle to the pixel box, moving the offsets with what is cut at the left and top.
    void Trim(int xMin, int yMin, int xMax, int yMax);
};

// Glyphs live in `mSaved`; `mGlyphs` is the older layout (glyph i at position i, gaps empty),
// converted into `mSaved` on first use.
class BMFont {
public:
    std::vector<std::optional<BMGlyph>> mGlyphs;
    int mSize = 16;  // the size the glyphs were made at
    int mBase = 0;  // the baseline's distance from the top of a line
    int mWidth = 0, mHeight = 0;  // the font texture, pixels
    std::string mSpriteName;
    std::vector<BMGlyph> mSaved;

    bool isValid();
    int charSize() const { return mSize; }
    int baseOffset() const { return mBase; }
    int texWidth() const { return mWidth; }
    int texHeight() const { return mHeight; }
    int glyphCount() { return isValid() ? static_cast<int>(mSaved.size()) : 0; }
    const std::string& spriteName() const { return mSpriteName; }

    // Moves the older layout's glyphs into `mSaved`, each indexed by its position; false when
    // there was nothing to convert.
    bool LegacyCheck();
    // The first saved glyph for `index`; appended when missing and `createIfMissing`, else none.
    // Pointers stay valid until a glyph is added or the table cleared.
    BMGlyph* GetGlyph(int index, bool createIfMissing = false);
    void Clear();
    void Trim(int xMin, int yMin, int xMax, int yMax);

    // The table in its JSON form ({"mSize", "mBase", "mWidth", "mHeight", "mSpriteName",
    // "mSaved": [glyphs], "mGlyphs": [older layout, null for gaps]}); none, with `error` set,
    // when the text is not such a table.
    static std::optional<BMFont> FromJson(std::string_view text, std::string* error = nullptr);
    static std::optional<BMFont> FromValue(const engine::AssetValue& value, std::string* error = nullptr);

private:
    std::unordered_map<int, std::size_t> mDict;  // character code to position in mSaved
};

}  // namespace OmbrelUI
