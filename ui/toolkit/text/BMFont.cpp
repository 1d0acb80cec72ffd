// The glyph table: lookups, the older layout's conversion, trimming and the JSON form.
#include "ui/toolkit/text/BMFont.h"

#include "engine/storage/AssetJson.h"

#include <algorithm>
#include <cmath>

namespace OmbrelUI {

// Holds a font's glyphs and finds them by character code through an index built on demand.
// FromJson parses text and passes it to FromValue, which checks the values and fills either glyph
// layout without converting or indexing. The older layout is moved into mSaved later, when isValid
// or GetGlyph finds mSaved empty. mDict stores positions in mSaved, so code that reorders or
// removes saved glyphs must rebuild it.
int BMGlyph::GetKerning(int previousChar) const {
    for (const Kerning& k : kerning)
        if (k.previousChar == previousChar) return k.amount;
    return 0;
}

// Overwrites the first matching entry, the same one GetKerning returns, so repeated calls add no
// duplicates.
void BMGlyph::SetKerning(int previousChar, int amount) {
    for (Kerning& k : kerning)
        if (k.previousChar == previousChar) {
            k.amount = amount;
            return;
        }
    kerning.push_back({previousChar, amount});
}

// The maximum edges are exclusive. With x = 2, width = 10 and limits 5 to 9, the left cut of 3
// gives x = 5 and width 7, and the right cut of 12 - 9 leaves width 4, pixels 5 to 8. The advance
// is untouched, so text spacing stays the same.
void BMGlyph::Trim(int xMin, int yMin, int xMax, int yMax) {
    // The right and bottom edges before any cut.
    const int right = x + width, bottom = y + height;
    if (x < xMin) {
        const int cut = xMin - x;
        x += cut;
        width -= cut;
        offsetX += cut;
    }
    if (y < yMin) {
        const int cut = yMin - y;
        y += cut;
        height -= cut;
        offsetY += cut;
    }
    if (right > xMax) width -= right - xMax;
    if (bottom > yMax) height -= bottom - yMax;
    // A glyph wholly outside the box would end up with a negative size; it becomes empty instead.
    width = std::max(width, 0);
    height = std::max(height, 0);
}

// May convert the older layout as a side effect, which is why it is not const.
bool BMFont::isValid() { return !mSaved.empty() || LegacyCheck(); }

bool BMFont::LegacyCheck() {
    if (mGlyphs.empty()) return false;
    for (std::size_t i = 0; i < mGlyphs.size(); ++i) {
        if (!mGlyphs[i]) continue;
        BMGlyph glyph = *mGlyphs[i];
        // The position replaces whatever index the glyph carried: the entry at position 65 becomes
        // character 65.
        glyph.index = static_cast<int>(i);
        // Taken before the push, the size is the position the glyph is about to get.
        mDict.emplace(glyph.index, mSaved.size());
        mSaved.push_back(std::move(glyph));
    }
    mGlyphs.clear();
    return true;
}

BMGlyph* BMFont::GetGlyph(int index, bool createIfMissing) {
    if (mDict.empty()) {
        if (mSaved.empty()) LegacyCheck();
        // emplace keeps the first of equal indices, as a search in list order finds it.
        for (std::size_t i = 0; i < mSaved.size(); ++i) mDict.emplace(mSaved[i].index, i);
    }
    // Positions are stored rather than pointers, since growing mSaved can move its glyphs.
    if (auto it = mDict.find(index); it != mDict.end()) return &mSaved[it->second];
    if (!createIfMissing) return nullptr;
    BMGlyph glyph;
    glyph.index = index;
    mDict.emplace(index, mSaved.size());
    mSaved.push_back(std::move(glyph));
    return &mSaved.back();
}

void BMFont::Clear() {
    mGlyphs.clear();
    // Must be emptied together with mSaved, or lookups would use positions that no longer exist.
    mDict.clear();
    mSaved.clear();
}

void BMFont::Trim(int xMin, int yMin, int xMax, int yMax) {
    // Converts the older layout first, so its glyphs are clipped too. Clipped glyphs keep their
    // places even when empty, so mDict stays correct.
    if (!isValid()) return;
    for (BMGlyph& glyph : mSaved) glyph.Trim(xMin, yMin, xMax, yMax);
}

namespace {

bool ReadInt(const engine::AssetValue& object, std::string_view key, int& out, std::string& error) {
    const engine::AssetValue* v = object.Find(key);
    if (!v) return true;
    std::optional<double> number = v->AsNumber();
    // The limit of 1e9 lies within a 32-bit int, so the cast below cannot overflow. The finite
    // test comes before the whole-number comparison.
    if (!number || !std::isfinite(*number) || *number != std::floor(*number) || std::fabs(*number) > 1e9) {
        // Appended rather than added up: g++ 12 warns falsely on a short literal plus a string.
        error.assign(1, '"').append(key).append("\" is not a whole number");
        return false;
    }
    out = static_cast<int>(*number);
    return true;
}

bool ReadGlyph(const engine::AssetValue& value, BMGlyph& glyph, std::string& error) {
    if (!value.isObject()) {
        error = "a glyph is not an object";
        return false;
    }
    // Stops at the first bad field, so the error names that key; fields read before it are already
    // set.
    for (auto [key, field] : {std::pair{"index", &glyph.index}, {"x", &glyph.x}, {"y", &glyph.y}, {"width", &glyph.width},
                              {"height", &glyph.height}, {"offsetX", &glyph.offsetX}, {"offsetY", &glyph.offsetY},
                              {"advance", &glyph.advance}})
        if (!ReadInt(value, key, *field, error)) return false;
    // Only sizes are refused when negative; offsets may be, for glyphs that start left of the pen.
    if (glyph.width < 0 || glyph.height < 0) {
        error.assign("glyph ").append(std::to_string(glyph.index)).append(" has a negative size");
        return false;
    }
    // A kerning value that is not a list is ignored, whereas a bad number inside an entry fails
    // the glyph.
    if (const engine::AssetValue* list = value.Find("kerning"); list && list->AsArray())
        for (const auto& entry : *list->AsArray()) {
            BMGlyph::Kerning k;
            if (!ReadInt(entry, "previousChar", k.previousChar, error) || !ReadInt(entry, "amount", k.amount, error)) return false;
            glyph.kerning.push_back(k);
        }
    return true;
}

}  // namespace

std::optional<BMFont> BMFont::FromJson(std::string_view text, std::string* errorOut) {
    std::string error;
    auto fail = [&](std::string message) -> std::optional<BMFont> {
        if (errorOut) *errorOut = std::move(message);
        return std::nullopt;
    };
    std::optional<engine::AssetValue> parsed = engine::AssetValue::Parse(text, &error);
    // The parser's own message stays in the local string; the caller gets this fixed text.
    if (!parsed) return fail("the glyph table is not a JSON object");
    return FromValue(*parsed, errorOut);
}

std::optional<BMFont> BMFont::FromValue(const engine::AssetValue& value, std::string* errorOut) {
    std::string error;
    auto fail = [&](std::string message) -> std::optional<BMFont> {
        if (errorOut) *errorOut = std::move(message);
        return std::nullopt;
    };
    const engine::AssetValue* root = &value;
    if (!root->isObject()) return fail("the glyph table is not a JSON object");
    BMFont font;
    for (auto [key, field] : {std::pair{"mSize", &font.mSize}, {"mBase", &font.mBase}, {"mWidth", &font.mWidth}, {"mHeight", &font.mHeight}})
        if (!ReadInt(*root, key, *field, error)) return fail(error);
    // A missing mSize keeps the default of 16 and passes, so this refuses only an explicit zero or
    // negative size.
    if (font.mSize <= 0) return fail("\"mSize\" must be above 0");
    if (font.mWidth < 0 || font.mHeight < 0) return fail("the texture size is negative");
    // A name that is not a string is skipped and leaves the sprite name empty, without failing the
    // table.
    if (const engine::AssetValue* name = root->Find("mSpriteName"); name && name->AsString()) font.mSpriteName = *name->AsString();
    if (const engine::AssetValue* list = root->Find("mSaved")) {
        if (!list->AsArray()) return fail("\"mSaved\" is not a list");
        for (const auto& entry : *list->AsArray()) {
            BMGlyph glyph;
            if (!ReadGlyph(entry, glyph, error)) return fail(error);
            font.mSaved.push_back(std::move(glyph));
        }
    }
    if (const engine::AssetValue* list = root->Find("mGlyphs")) {
        if (!list->AsArray()) return fail("\"mGlyphs\" is not a list");
        for (const auto& entry : *list->AsArray()) {
            if (entry.isNull()) {
                // A gap must still take up a place, because positions become character codes: in
                // [null, null, glyph] the glyph is character 2.
                font.mGlyphs.emplace_back();
                continue;
            }
            BMGlyph glyph;
            if (!ReadGlyph(entry, glyph, error)) return fail(error);
            font.mGlyphs.emplace_back(std::move(glyph));
        }
    }
    // When both lists are filled, lookups use mSaved and leave mGlyphs unconverted.
    return font;
}

}  // namespace OmbrelUI
