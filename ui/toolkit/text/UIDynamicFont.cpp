// The dynamic font: render sizes, requests through the shared buffer and scaled engine metrics.
#include "ui/toolkit/text/UIDynamicFont.h"

#include <algorithm>
#include <string>

namespace OmbrelUI {

namespace {
// Draws text with an engine font by asking for characters at a fixed set of render sizes and
// scaling their metrics to the wanted size. Print requests the text before handing over to
// UIFont::Print, so that GetGlyphInfo finds the characters in the texture; both must choose the
// same size. Requests normally pass through this one buffer, which all dynamic fonts share and
// whose length stays at kRequestBufferLength, so it serves one request at a time.
std::u16string& StringBuilderConverterString() {
    static std::u16string buffer(UIDynamicFont::kRequestBufferLength, u' ');
    return buffer;
}
}  // namespace

std::shared_ptr<engine::Material> UIDynamicFont::Material() {
    if (!IsValid()) return nullptr;
    if (!customMaterial) customMaterial = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Font"));
    // The engine replaces its texture whenever it repacks it.
    const std::shared_ptr<engine::Material>& own = engineFont->material();
    customMaterial->SetMainTexture(own ? own->mainTexture() : nullptr);
    return customMaterial;
}

float UIDynamicFont::GetLineHeightFromFontSize(float fontSize) {
    if (!IsValid() || engineFont->fontSize() <= 0) return 0;
    // An engine font of size 16 with line height 20 gives 40 at font size 32.
    return fontSize / engineFont->fontSize() * engineFont->lineHeight();
}

float UIDynamicFont::GetAscentFromFontSize(float fontSize) {
    if (!IsValid() || engineFont->lineHeight() == 0) return 0;
    // baselineAdjust is a share of the font size: 0.05 at size 40 lowers the ascent by 2.
    return (engineFont->ascent() / engineFont->lineHeight() - baselineAdjust) * fontSize;
}

// Relies on renderSizes being ascending. With 16, 32 and 64, a wanted 20 gives 32 and 100 gives
// 64, so glyphs are enlarged only past the largest size.
int UIDynamicFont::RequestSize(float wantedSize) const {
    if (renderSizes.empty()) return measureSize;
    for (int size : renderSizes)
        if (!(static_cast<float>(size) < wantedSize)) return size;
    return renderSizes.back();
}

void UIDynamicFont::RequestCharactersInTexture(std::u16string_view text, MeshData*) {
    if (IsValid()) RequestThroughBuffer(text, measureSize);
}

bool UIDynamicFont::GetGlyphInfo(char16_t ch, GlyphInfo& info, float fontSize, bool calcOnly) {
    info = {};
    if (!IsValid()) return false;
    const int r = calcOnly ? measureSize : RequestSize(fontSize);
    const engine::CharacterInfo* found = engineFont->FindCharacter(ch, r);
    if (!found) {
        // Printing does not request here, as that could make the engine repack its texture and
        // leave uvs already printed stale.
        if (!calcOnly) return false;
        const char16_t one[1] = {ch};
        engineFont->RequestCharactersInTexture(std::u16string_view(one, 1), r);
        found = engineFont->FindCharacter(ch, r);
        if (!found) return false;
    }
    const engine::CharacterInfo& c = *found;
    // Divides by the size the glyph was rendered at. Font size 30 from a glyph of size 20 with
    // sizeModifier 0.1 gives 1.65, so an advance of 10 becomes 16.5.
    const float k = fontSize / static_cast<float>(c.size) * (1 + sizeModifier);
    info.advance = k * c.advance;
    info.height = k * c.glyphHeight();
    info.width = k * c.glyphWidth();
    info.bearing = k * c.bearing;
    info.max = {k * c.maxX, k * c.maxY};
    info.min = {k * c.minX, k * c.minY};
    info.uvTopLeft = c.uvTopLeft;
    info.uvTopRight = c.uvTopRight;
    info.uvBottomLeft = c.uvBottomLeft;
    info.uvBottomRight = c.uvBottomRight;
    info.subMesh = 0;
    info.ignoreColor = false;
    return true;
}

void UIDynamicFont::RequestThroughBuffer(std::u16string_view text, int size) {
    std::u16string& buffer = StringBuilderConverterString();
    // Every piece, not only the first: characters past the buffer's length would otherwise never
    // reach the texture and vanish from long texts.
    for (std::size_t start = 0; start < text.size(); start += kRequestBufferLength) {
        // A text of 5000 units goes out as 2048, 2048 and 904; an empty one requests nothing.
        const std::size_t n = std::min(kRequestBufferLength, text.size() - start);
        std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(start), n, buffer.begin());
        // A NUL ends the request; what an earlier, longer text left behind it is not asked for.
        if (n < buffer.size()) buffer[n] = u'\0';
        engineFont->RequestCharactersInTexture(std::u16string_view(buffer.data(), n), size);
    }
}

engine::Vector2 UIDynamicFont::Print(std::u16string_view text, float wantedSize, const PrintOptions& options, MeshData* meshData) {
    if (!IsValid()) return {0, 0};
    // Mirrors the choice in GetGlyphInfo: without mesh data the text is only measured, at
    // measureSize.
    const int size = meshData ? RequestSize(wantedSize) : measureSize;
    if (requiresEmojiSafeEncoding) engineFont->RequestCharactersInTexture(std::u16string(text), size);
    else RequestThroughBuffer(text, size);
    return UIFont::Print(text, wantedSize, options, meshData);
}

}  // namespace OmbrelUI
