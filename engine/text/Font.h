// Font: an engine font that renders the characters asked of it, at the pixel sizes asked, into a
// texture of its own, and reports each character's metrics and texture coordinates.
#pragma once

#include "engine/math/Math.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace engine {

// One character at one render size, in pixels relative to the pen on the baseline, y up.
struct CharacterInfo {
    char16_t index = 0;
    int size = 0;  // the size it was rendered at
    int advance = 0;
    int bearing = 0;  // the left edge of the box, from the pen
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    Vector2 uvBottomLeft, uvBottomRight, uvTopLeft, uvTopRight;
    int glyphWidth() const { return maxX - minX; }
    int glyphHeight() const { return maxY - minY; }
};

// Held by std::shared_ptr. The rasterising is a subclass's (FreeTypeFont, SyntheticFont); the
// base packs the coverage into rows of its texture (white, coverage as alpha) and, when a request
// does not fit, repacks every glyph it holds into a larger texture, or, at the largest, keeps only
// the glyphs of that request. A repack replaces the texture of `material()` (never the material)
// and raises `textureRebuilt` once, after the request. Main thread only.
class Font : public Object {
public:
    static constexpr int kInitialTextureSize = 256;
    static constexpr int kMaxTextureSize = 2048;

    ~Font() override = default;

    // Raised with the font after any font of the run repacked its texture: uvs read before are stale.
    static EventView<Font&> textureRebuilt();

    // The face's own size and, at that size, its line pitch and the baseline's distance from the top.
    int fontSize() const { return fontSize_; }
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    // Shader "GUI/Text Shader", main texture the font texture.
    const std::shared_ptr<Material>& material() const { return material_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    // Renders every character of `characters` not yet held at `size` (up to a NUL, which ends the
    // request); characters the face lacks, or too large for the largest texture, are skipped. Sizes below 1 request nothing.
    void RequestCharactersInTexture(std::u16string_view characters, int size);
    // A character requested before at `size`; false (and `info` cleared) for one never requested
    // or that the face lacks.
    bool GetCharacterInfo(char16_t ch, CharacterInfo& info, int size) const;
    // The same without a copy: the held character's info, valid until the next request; none otherwise.
    const CharacterInfo* FindCharacter(char16_t ch, int size) const;
    // How many (character, size) glyphs the texture holds.
    std::size_t glyphCount() const { return glyphs_.size(); }

protected:
    Font();
    // What a rasteriser gives for one character: a coverage box (`width` x `height`, rows from the
    // top) placed `left` right of the pen and `top` above the baseline.
    struct Rendered {
        int width = 0, height = 0, left = 0, top = 0, advance = 0;
        std::vector<std::uint8_t> coverage;
    };
    // False when the face has no glyph for `ch`.
    virtual bool Render(char16_t ch, int size, Rendered& out) = 0;
    void SetFaceMetrics(int fontSize, float lineHeight, float ascent);

private:
    struct Glyph {
        CharacterInfo info;
        Rendered picture;
        int x = 0, y = 0;  // place in the texture, pixels from the top-left
    };
    static std::uint32_t Key(char16_t ch, int size) { return static_cast<std::uint32_t>(size) << 16 | ch; }
    // Places one glyph on the current shelf or a new one; false when the texture is full.
    bool Place(Glyph& glyph);
    bool Place(Glyph& glyph, int width, int height);
    void Blit(const Glyph& glyph);
    void SetUVs(Glyph& glyph) const;
    // Packs everything held into a new texture, growing it until all fits; keeps only `keep` when
    // even the largest texture cannot hold everything.
    void Repack(const std::vector<std::uint32_t>& keep);
    // What glyphs_ and missing_ say of the first kIndexed characters at one size, kept beside them:
    // every print asks of each of its characters, a few times over, and the trees' searches cost
    // more than the rest of a glyph's layout.
    static constexpr char16_t kIndexed = 256;
    struct SizeIndex {
        int size = 0;
        std::array<const Glyph*, kIndexed> held{};
        std::array<bool, kIndexed> missing{};
    };
    const SizeIndex* FindIndex(int size) const;
    SizeIndex& IndexFor(int size);
    const Glyph* FindGlyph(char16_t ch, int size) const;
    // Points the index at the glyphs held now (after a repack replaced or dropped some).
    void ReindexHeld();

    int fontSize_ = 0;
    float lineHeight_ = 0;
    float ascent_ = 0;
    std::shared_ptr<Material> material_;
    std::shared_ptr<Texture2D> texture_;
    std::map<std::uint32_t, Glyph> glyphs_;
    std::set<std::uint32_t> missing_;  // characters past the index that the face lacks, per size
    std::vector<SizeIndex> indices_;  // a handful of sizes: searched in order
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
