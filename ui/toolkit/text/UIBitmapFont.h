// UIBitmapFont: a font whose glyphs are cut out of a prepared texture (an atlas sprite or a
// material of its own) by a glyph table, and that can defer to another bitmap font.
#pragma once

#include "ui/toolkit/text/BMFont.h"
#include "ui/toolkit/text/UIAtlas.h"
#include "ui/toolkit/text/UIFont.h"

#include <memory>
#include <string>

namespace OmbrelUI {

// Reads go to the last font of the replacement chain and setters write it, so swapping in a
// replacement redirects every label at once. A chain that loops or passes kMaxReplacementDepth
// ends where it stops.
class UIBitmapFont : public UIFont {
public:
    static constexpr int kMaxReplacementDepth = 32;

    std::shared_ptr<engine::Material> mMat;
    engine::Rect mUVRect{0, 0, 1, 1};
    BMFont mFont;
    int mSpacingX = 0, mSpacingY = 0;
    int mStretchingX = 0, mStretchingY = 0;
    float mItalicFactor = 0.1f;
    bool mUppercaseOnly = false;
    float mDefaultSize = 0;
    float mBaselineAdjust = 0;

    UIBitmapFont() = default;

    const UIBitmapFont& Last() const;
    UIBitmapFont& Last();

    const std::shared_ptr<UIBitmapFont>& replacement() const { return mReplacement; }
    // Itself clears the replacement; a font whose own replacement is this one loses it first.
    void SetReplacement(std::shared_ptr<UIBitmapFont> font);
    std::shared_ptr<UIAtlas> atlas() const { return Last().mAtlas; }
    // Removing the atlas keeps the material and uv rectangle the font had through it.
    void SetAtlas(std::shared_ptr<UIAtlas> atlas);

    std::shared_ptr<engine::Material> Material() override;
    // Only on a font without an atlas.
    void SetMaterial(std::shared_ptr<engine::Material> material);
    std::shared_ptr<engine::Texture> texture();
    // The glyph table's texture size; 1 for a table without one.
    int texWidth() const { return Last().mFont.mWidth > 0 ? Last().mFont.mWidth : 1; }
    int texHeight() const { return Last().mFont.mHeight > 0 ? Last().mFont.mHeight : 1; }
    BMFont& bmFont() { return Last().mFont; }

    float size() const;
    float nativeSize() const;
    float defaultSize() const { return mDefaultSize; }
    void SetDefaultSize(float value) { mDefaultSize = value; }

    bool IsValid() override;
    float GetAscentFromFontSize(float fontSize) override;
    float GetLineHeightFromFontSize(float fontSize) override { return fontSize; }
    bool GetGlyphInfo(char16_t ch, GlyphInfo& info, float fontSize, bool calcOnly) override;

    // The font's sprite in its atlas, looked up once (by the table's sprite name, then by the
    // font's own name); none without one.
    std::shared_ptr<UIAtlas::Sprite> sprite();
    // The part of the texture that holds the glyph table's texture, in texture coordinates.
    engine::Rect uvRect();
    // Only on a font without a sprite.
    void SetUVRect(const engine::Rect& rect);

    const std::string& spriteName() const { return Last().mFont.mSpriteName; }
    void SetSpriteName(const std::string& name);
    int horizontalSpacing() const { return Last().mSpacingX; }
    void SetHorizontalSpacing(int value);
    int verticalSpacing() const { return Last().mSpacingY; }
    void SetVerticalSpacing(int value);
    int horizontalStretching() const { return Last().mStretchingX; }
    void SetHorizontalStretching(int value);
    int verticalStretching() const { return Last().mStretchingY; }
    void SetVerticalStretching(int value);
    float baselineAdjust() const { return Last().mBaselineAdjust; }
    void SetBaselineAdjust(float value);
    float italicFactor() const { return Last().mItalicFactor; }
    void SetItalicFactor(float value);
    bool uppercaseOnly() const { return Last().mUppercaseOnly; }
    void SetUppercaseOnly(bool value);

    // Trims the glyph table to the part of the texture the sprite keeps.
    void Trim();
    // Forgets the cached sprite, so the next read looks it up again (its atlas changed).
    void ForgetSprite();

private:
    std::shared_ptr<UIAtlas> mAtlas;
    std::shared_ptr<UIBitmapFont> mReplacement;
    std::shared_ptr<UIAtlas::Sprite> mSprite;
    bool mSpriteSet = false;
};

}  // namespace OmbrelUI
