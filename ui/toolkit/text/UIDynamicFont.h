// UIDynamicFont: a font that draws with an engine font rendered on demand, at a few render sizes
// scaled to the size a label wants.
#pragma once

#include "engine/text/Font.h"
#include "ui/toolkit/text/UIFont.h"

#include <memory>
#include <vector>

namespace OmbrelUI {

// Without an engine font the font is invalid: no material, no glyphs, zero metrics, nothing
// printed. The engine texture's rebuilt notice (engine::Font::textureRebuilt) tells labels that
// uvs printed before are stale; the font does not track its labels.
class UIDynamicFont : public UIFont {
public:
    static constexpr int measureSize = 20;
    // The shared request buffer's length: longer texts are requested in pieces of this size.
    static constexpr std::size_t kRequestBufferLength = 2048;

    std::shared_ptr<engine::Font> engineFont;
    float baselineAdjust = 0;  // subtracted from the ascent ratio
    float sizeModifier = 0;  // every metric is scaled by 1 + sizeModifier
    std::vector<int> renderSizes;  // ascending
    // Request the whole text as a new string instead of through the shared buffer.
    bool requiresEmojiSafeEncoding = false;

    bool IsValid() override { return engineFont != nullptr; }
    // Made with the "Unlit/Font" shader on first use; its main texture follows the engine font's
    // texture on every read.
    std::shared_ptr<engine::Material> Material() override;
    float GetLineHeightFromFontSize(float fontSize) override;
    float GetAscentFromFontSize(float fontSize) override;
    // The first render size not below `wantedSize`, the largest when all are below; measureSize
    // without any.
    int RequestSize(float wantedSize) const;
    void RequestCharactersInTexture(std::u16string_view text, MeshData* meshData) override;
    // A character not yet in the texture is requested when only measuring, so wrapping and
    // fitting see its width; when printing it must have been requested (Print does).
    bool GetGlyphInfo(char16_t ch, GlyphInfo& info, float fontSize, bool calcOnly) override;
    engine::Vector2 Print(std::u16string_view text, float wantedSize, const PrintOptions& options, MeshData* meshData) override;

private:
    // Copies the text through the shared buffer, a piece at a time, without allocating.
    void RequestThroughBuffer(std::u16string_view text, int size);
    std::shared_ptr<engine::Material> customMaterial;
};

}  // namespace OmbrelUI
