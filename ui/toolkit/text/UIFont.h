// UIFont: the toolkit's font asset and its text layout: glyph quads along lines, alignment,
// line spacing, the typewriter reveal, embedded sprites, word wrapping and fitting to a rectangle.
#pragma once

#include "engine/math/Math.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {

class MeshData;

// Text is handled as UTF-16 code units throughout.
class IGlyphAdvanceProvider {
public:
    virtual ~IGlyphAdvanceProvider() = default;
    virtual float GetWidth(char16_t glyph, float fontSize) = 0;
};

// Printing works in the label's local units, origin at the top-left corner of the print rectangle,
// x right and y up: the first line lies just below y = 0. Fonts are shared assets (held by
// std::shared_ptr). Printing, measuring, wrapping and fitting share class-wide buffers and one
// print state: main thread only, never nested.
class UIFont : public engine::Object, public IGlyphAdvanceProvider {
public:
    static constexpr char16_t PRIVATE_UNICODE_START = 0xE000;
    static constexpr char16_t PRIVATE_UNICODE_END = 0xF8FF;
    static constexpr float MAX_FONT_SIZE = 1000.0f;

    enum class Alignment { Left = 0, Center = 1, Right = 2 };
    enum class VAlignment { Top = 0, Center = 1, Bottom = 2 };

    struct PrintOptions {
        engine::Rect rect;  // only the width and height are read
        engine::Color colorTop{1, 1, 1, 1};
        engine::Color colorBottom{1, 1, 1, 1};
        Alignment alignment = Alignment::Left;
        VAlignment vAlignment = VAlignment::Top;
        int typeWriterLookahead = 1;
        float typeWriterProgress = 1.0f;  // 0 nothing shown, 1 or more everything
        bool useEmbeddedSprites = false;
    };

    // One glyph at a requested size, relative to the pen on the baseline, y up.
    struct GlyphInfo {
        float advance = 0, bearing = 0, width = 0, height = 0;
        engine::Vector2 min, max;
        engine::Vector2 uvTopLeft, uvTopRight, uvBottomLeft, uvBottomRight;
        int subMesh = 0;  // 0 text, 1 embedded sprites
        bool ignoreColor = false;
    };

    // A sprite of the default atlas drawn inline for the character 0xE000 + its index.
    struct EmbeddedSprite {
        std::string spriteName;
        std::string encoding;  // the text that stands for it, as "[C]"
        float scaleModifier = 0.0f;
        // Spans from the descent line to the ascent line at the sprite's aspect; always succeeds.
        bool GetEmbeddedSpriteInfo(GlyphInfo& info, float fontSize, UIFont& font) const;
    };

    class PrintState {
    public:
        struct TypeWriterEffect {
            int lookAhead = 0;
            float amount = 0;
            float stopRenderingAtIndex = 0;
        };
        PrintOptions options;
        float size = 0, ascent = 0, lineHeight = 0;
        float cursorX = 0, cursorY = 0;
        float printedLastX = 0, printedTotalX = 0, printedTotalY = 0;
        int index = 0;
        int vertIndexForCurrentLine = 0;
        // The mesh's vertex count when this print began: alignment moves only this print's quads.
        int printStartVertex = 0;
        MeshData* meshData = nullptr;
        TypeWriterEffect effect;

        float PrintedWidth() const { return printedTotalX; }
        float PrintedHeight() const { return lineHeight - cursorY; }
        bool CalcOnly() const { return meshData == nullptr; }
        void Reset();
    };

    std::vector<EmbeddedSprite> embeddedSprites;
    float lineSpacingModifier = 0.0f;

    ~UIFont() override = default;

    // The glyph's advance as a measure gives it; 0 without a glyph.
    float GetWidth(char16_t glyph, float fontSize) override;
    virtual std::shared_ptr<engine::Material> Material() = 0;
    // False (and `info` cleared) when the font has no glyph for `ch`.
    virtual bool GetGlyphInfo(char16_t ch, GlyphInfo& info, float fontSize, bool calcOnly) = 0;
    virtual float GetAscentFromFontSize(float fontSize) = 0;
    virtual float GetLineHeightFromFontSize(float fontSize) = 0;
    virtual bool IsValid() = 0;
    virtual void RequestCharactersInTexture(std::u16string_view text, MeshData* meshData);
    // (printed width, printed height). With `meshData` appends quads (text in sub-mesh 0, embedded
    // sprites in 1); without it only measures. (0, 0) and nothing touched for an invalid font or
    // an empty text.
    virtual engine::Vector2 Print(std::u16string_view text, float wantedSize, const PrintOptions& options, MeshData* meshData);

    // An embedded sprite or the concrete font's glyph; a private-use character without a sprite
    // is looked up as "?".
    bool TryGetGlyphInfo(char16_t ch, GlyphInfo& info, float fontSize, bool calcOnly);
    // The text broken into lines no wider than `areaWidth` (one new string per call).
    std::u16string WordWrapText(std::u16string_view text, float areaWidth, float textSize);
    // The size and the (wrapped) text that fit `options.rect`; `maxFontSize` 0 or less means
    // MAX_FONT_SIZE. An area without width or height gets size 0.
    void FitText(std::u16string_view text, const PrintOptions& options, float maxFontSize, bool wordwrap, float& finalFontSize,
                 std::u16string& finalText);
    // Replaces every embedded sprite's encoding by its private-use character, in list order.
    void ConvertSpriteEncodingToUnicode(std::u16string& text);
    // Index 0: `Material()`; index 1: the default atlas's material when the font has embedded
    // sprites. False and none otherwise.
    bool GetMaterials(int index, std::shared_ptr<engine::Material>& material);
    const std::vector<EmbeddedSprite>& EmbeddedSprites() const { return embeddedSprites; }

    // Asks everything drawn with this font to rebuild: raises `fontChanged`.
    void MarkAsDirty();
    // Raised by MarkAsDirty with the font; labels listen and rebuild when it is theirs.
    static engine::EventView<UIFont&> fontChanged();

    // The font asset at a resource path (a bitmap font's or dynamic font's JSON, see
    // docs/font-format.md), loaded once per run; none when missing or broken (logged as an error).
    static std::shared_ptr<UIFont> Load(std::string_view path);
    // The toolkit's default font, named by its settings; none without one.
    static std::shared_ptr<UIFont> Default();

protected:
    UIFont() = default;
    static PrintState& SharedPrintState();

private:
    void PrintGlyph(PrintState& state, char16_t ch);
    void LineComplete(PrintState& state, bool moveCursor);
    static void AlignCurrentLineHorizontally(PrintState& state, float lineWidth);
    static void AlignEverythingVertically(PrintState& state, float height);

    std::vector<std::u16string> embeddedSpritesSymbolStringCache;
};

}  // namespace OmbrelUI
