// The bitmap font: its replacement chain, sprite and uv lookups, glyph boxes and trimming.
#include "ui/toolkit/text/UIBitmapFont.h"

#include "ui/toolkit/elements/UIMath.h"

#include <cmath>

namespace OmbrelUI {

using engine::Rect;

// Turns a glyph table and a region of a texture into scaled glyph boxes with texture coordinates.
// The data lives in the last font of the replacement chain, while the rebuild is asked of the font
// a setter was called on. GetGlyphInfo takes the region from uvRect, which finds the sprite
// through sprite(), stores its rectangle and, for a sprite with padding, trims the table. The
// cached sprite depends on the atlas and the sprite name, so changes to either go through their
// setters, which call ForgetSprite.
const UIBitmapFont& UIBitmapFont::Last() const {
    const UIBitmapFont* font = this;
    for (int depth = 0; font->mReplacement && depth < kMaxReplacementDepth; ++depth) {
        font = font->mReplacement.get();
        if (font == this) break;
    }
    return *font;
}

UIBitmapFont& UIBitmapFont::Last() { return const_cast<UIBitmapFont&>(static_cast<const UIBitmapFont*>(this)->Last()); }

// Only direct pairs are broken up here: with A replaced by B, giving B the replacement A first
// clears A's. A longer ring such as A, B, C, A is accepted, and Last then stops on coming back to
// the font it started from.
void UIBitmapFont::SetReplacement(std::shared_ptr<UIBitmapFont> font) {
    if (font.get() == this) font = nullptr;
    if (mReplacement == font) return;
    // Two fonts never point at each other.
    if (font && font->mReplacement.get() == this) font->SetReplacement(nullptr);
    // This call runs while Last still leads to the old font, the one below once it leads to the
    // new.
    if (mReplacement) MarkAsDirty();
    mReplacement = std::move(font);
    MarkAsDirty();
}

void UIBitmapFont::SetAtlas(std::shared_ptr<UIAtlas> atlas) {
    UIBitmapFont& font = Last();
    if (font.mAtlas == atlas) return;
    if (!atlas) {
        // Both values must be taken while mAtlas is still set: Material and uvRect go through the
        // atlas, and afterwards only mMat and mUVRect remain to answer them.
        if (font.mAtlas) font.mMat = font.mAtlas->spriteMaterial();
        // Works out and stores the rectangle the font has through its sprite, if it has one.
        font.uvRect();
    }
    font.mAtlas = std::move(atlas);
    // The sprite of another atlas says nothing about this one.
    font.ForgetSprite();
    MarkAsDirty();
}

// Clears this font, not the end of its chain, so callers invoke it on the result of Last. The
// stored uv rectangle stays until uvRect finds a sprite again.
void UIBitmapFont::ForgetSprite() {
    mSprite = nullptr;
    mSpriteSet = false;
}

std::shared_ptr<engine::Material> UIBitmapFont::Material() {
    UIBitmapFont& font = Last();
    if (font.mAtlas) return font.mAtlas->spriteMaterial();
    return font.mMat;
}

void UIBitmapFont::SetMaterial(std::shared_ptr<engine::Material> material) {
    UIBitmapFont& font = Last();
    // With an atlas, Material returns the atlas's material and would not read mMat.
    if (font.mAtlas || font.mMat == material) return;
    font.mMat = std::move(material);
    MarkAsDirty();
}

std::shared_ptr<engine::Texture> UIBitmapFont::texture() {
    std::shared_ptr<engine::Material> material = Material();
    std::shared_ptr<engine::Texture> texture = material ? material->mainTexture() : nullptr;
    return std::dynamic_pointer_cast<engine::Texture2D>(texture) ? texture : nullptr;
}

float UIBitmapFont::size() const { return mDefaultSize > 0 ? mDefaultSize : static_cast<float>(Last().mFont.mSize); }

// Asks the replacement's size(), so a default size set there counts: table size 32 with default
// size 24 gives 24.
float UIBitmapFont::nativeSize() const { return mReplacement ? mReplacement->size() : static_cast<float>(mFont.mSize); }

bool UIBitmapFont::IsValid() { return Last().mFont.isValid() && Material() != nullptr; }

// Scales the table's base line: base 26 in a table of size 32 gives 13 at font size 16. A table
// without a size gives 0 instead of dividing by it.
float UIBitmapFont::GetAscentFromFontSize(float fontSize) {
    const BMFont& table = Last().mFont;
    return table.mSize > 0 ? table.mBase * fontSize / table.mSize : 0.0f;
}

std::shared_ptr<UIAtlas::Sprite> UIBitmapFont::sprite() {
    UIBitmapFont& font = Last();
    if (!font.mSpriteSet) font.mSprite = nullptr;
    // An empty sprite name means no lookup at all, not even by the font's own name. After both
    // names miss, the cleared name keeps later calls from searching until a sprite name is set
    // again.
    if (!font.mSprite && font.mAtlas && !font.mFont.mSpriteName.empty()) {
        font.mSprite = font.mAtlas->GetSprite(font.mFont.mSpriteName);
        if (!font.mSprite) font.mSprite = font.mAtlas->GetSprite(font.name());
        // Later lookups end at once.
        if (!font.mSprite) font.mFont.mSpriteName.clear();
        font.mSpriteSet = true;
    }
    return font.mSprite;
}

Rect UIBitmapFont::uvRect() {
    UIBitmapFont& font = Last();
    if (font.mAtlas && !font.mSprite) {
        std::shared_ptr<UIAtlas::Sprite> s = font.sprite();
        std::shared_ptr<engine::Texture> texture = font.mAtlas->texture();
        if (s && texture) {
            Rect rect = s->outer;
            if (font.mAtlas->coordinates() == UIAtlas::Coordinates::Pixels)
                rect = UIMath::ConvertToTexCoords(rect, texture->width(), texture->height());
            font.mUVRect = rect;
            // The table was laid out for the untrimmed image, so the rectangle grows back by the
            // margins. From x 0.25 to 0.75 with paddingLeft 0.1 and paddingRight 0.2, the width
            // 0.5 gives 0.2 to 0.85.
            if (s->hasPadding()) {
                Rect& r = font.mUVRect;
                const float w = r.width, h = r.height;
                r = Rect::MinMaxRect(r.xMin() - s->paddingLeft * w, r.yMin() - s->paddingBottom * h, r.xMax() + s->paddingRight * w,
                                     r.yMax() + s->paddingTop * h);
                font.Trim();
            }
        }
    }
    return font.mUVRect;
}

void UIBitmapFont::SetUVRect(const Rect& rect) {
    UIBitmapFont& font = Last();
    if (font.sprite() || font.mUVRect == rect) return;
    font.mUVRect = rect;
    MarkAsDirty();
}

void UIBitmapFont::Trim() {
    UIBitmapFont& font = Last();
    std::shared_ptr<engine::Texture> texture = font.mAtlas ? font.mAtlas->texture() : nullptr;
    if (!texture || !font.mSprite) return;
    // Both rectangles are brought to pixels, then the sprite's edges are taken relative to the
    // full one: full x from 100 to 200 and sprite x from 110 to 180 pass 10 and 80.
    const Rect full = UIMath::ConvertToPixels(font.mUVRect, texture->width(), texture->height(), true);
    Rect trimmed = font.mSprite->outer;
    if (font.mAtlas->coordinates() == UIAtlas::Coordinates::TexCoords)
        trimmed = UIMath::ConvertToPixels(trimmed, texture->width(), texture->height(), true);
    // Rounds, since a plain cast would turn 9.9999 into 9.
    auto whole = [](float v) { return static_cast<int>(std::nearbyint(v)); };
    font.mFont.Trim(whole(trimmed.xMin() - full.xMin()), whole(trimmed.yMin() - full.yMin()), whole(trimmed.xMax() - full.xMin()),
                    whole(trimmed.yMax() - full.yMin()));
}

bool UIBitmapFont::GetGlyphInfo(char16_t ch, GlyphInfo& info, float fontSize, bool) {
    info = {};
    UIBitmapFont& font = Last();
    const BMGlyph* glyph = font.mFont.GetGlyph(ch);
    if (!glyph || font.mFont.mSize <= 0) return false;
    const float k = fontSize / font.mFont.mSize;
    info.advance = k * glyph->advance;
    info.bearing = 0;
    info.width = k * glyph->width;
    info.height = k * glyph->height;
    const float base = static_cast<float>(font.mFont.mBase);
    // Heights count up from the base line, offsetY down from the line's top. At k 0.5 with base
    // 26, offsetY 4 and height 20, the box runs from 1 to 11.
    info.min = {k * glyph->offsetX, k * (base - glyph->offsetY - glyph->height)};
    info.max = {k * (glyph->offsetX + glyph->width), k * (base - glyph->offsetY)};

    const Rect u = font.uvRect();
    // Texture coordinates per table pixel. Glyph y counts down from the top: in a 256-pixel table
    // filling the texture, y 32 and height 16 give yMax 0.875 and yMin 0.8125.
    const float sx = u.width / font.texWidth(), sy = u.height / font.texHeight();
    const float xMin = u.xMin() + sx * glyph->x, yMax = u.yMax() - sy * glyph->y;
    const float xMax = xMin + sx * glyph->width, yMin = yMax - sy * glyph->height;
    info.uvBottomLeft = {xMin, yMin};
    info.uvBottomRight = {xMax, yMin};
    info.uvTopLeft = {xMin, yMax};
    info.uvTopRight = {xMax, yMax};
    info.subMesh = 0;
    info.ignoreColor = false;
    return true;
}

void UIBitmapFont::SetSpriteName(const std::string& name) {
    UIBitmapFont& font = Last();
    if (font.mFont.mSpriteName == name) return;
    font.mFont.mSpriteName = name;
    font.ForgetSprite();
    MarkAsDirty();
}

namespace {
// `field` may belong to the last font of the chain, while `font` is the one the setter was called
// on. An equal value causes no rebuild.
template <class T>
void Store(UIFont& font, T& field, T value) {
    if (field == value) return;
    field = value;
    font.MarkAsDirty();
}
}  // namespace

void UIBitmapFont::SetHorizontalSpacing(int value) { Store(*this, Last().mSpacingX, value); }
void UIBitmapFont::SetVerticalSpacing(int value) { Store(*this, Last().mSpacingY, value); }
void UIBitmapFont::SetHorizontalStretching(int value) { Store(*this, Last().mStretchingX, value); }
void UIBitmapFont::SetVerticalStretching(int value) { Store(*this, Last().mStretchingY, value); }

void UIBitmapFont::SetBaselineAdjust(float value) {
    Last().mBaselineAdjust = value;
    MarkAsDirty();
}

// Ignored while a replacement is set, unlike the spacing setters, which write through to the last
// font; SetUppercaseOnly does the same.
void UIBitmapFont::SetItalicFactor(float value) {
    if (!mReplacement) Store(*this, mItalicFactor, value);
}

void UIBitmapFont::SetUppercaseOnly(bool value) {
    if (!mReplacement) Store(*this, mUppercaseOnly, value);
}

}  // namespace OmbrelUI
