// Glyph printing, embedded sprites, word wrapping and the fit search.
#include "ui/toolkit/text/UIFont.h"

#include "ui/toolkit/elements/MeshData.h"
#include "ui/toolkit/elements/UIMath.h"
#include "ui/toolkit/text/UIAtlas.h"
#include "ui/toolkit/text/WordWrapCalculator.h"

#include <algorithm>
#include <cmath>

namespace OmbrelUI {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Lays text out as glyph quads, or only measures it when no mesh is given. Print fills the one
// shared PrintState and walks the characters: PrintGlyph moves the pen and appends a quad,
// LineComplete shifts the finished line sideways, and the whole block is shifted vertically last.
// FitText runs the same path without a mesh, together with WordWrapCalculator, to search for a
// size. Embedded sprites take part as private-use characters, put in by
// ConvertSpriteEncodingToUnicode and resolved by TryGetGlyphInfo. Font changes go out through a
// single static event created on first use.
engine::Event<UIFont&>& FontChangedEvent() {
    static engine::Event<UIFont&> event;
    return event;
}

// The unwrapped text handed to printing by FitText, reused by every call.
std::u16string& SharedTextBuilder() {
    static std::u16string builder = [] {
        std::u16string s;
        s.reserve(1024);
        return s;
    }();
    return builder;
}

// Where `encoding` next occurs in `text` at or after `from`, npos if nowhere. Encodings are short
// ASCII codes; anything else is taken byte by byte as Latin-1 would be.
std::size_t FindEncoding(std::u16string_view text, std::string_view encoding, std::size_t from) {
    // Going through unsigned char keeps bytes above 0x7F positive: 0xE9 stays 0x00E9, where a
    // signed char would widen to 0xFFE9. `encoding` must not be empty, because front() is read
    // here.
    const char16_t first = static_cast<unsigned char>(encoding.front());
    for (std::size_t at = text.find(first, from); at != std::u16string_view::npos; at = text.find(first, at + 1)) {
        // Later matches leave even less text, so the search can stop at the first one that is too
        // short.
        if (text.size() - at < encoding.size()) break;
        if (std::equal(encoding.begin() + 1, encoding.end(), text.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                       [](char a, char16_t b) { return static_cast<unsigned char>(a) == b; }))
            return at;
    }
    return std::u16string_view::npos;
}

}  // namespace

// Clears only the running values. Print sets options, sizes, mesh and effect before the call, and
// the two vertex starts after it.
void UIFont::PrintState::Reset() {
    cursorX = cursorY = 0;
    printedLastX = printedTotalX = printedTotalY = 0;
    index = 0;
    vertIndexForCurrentLine = 0;
    printStartVertex = 0;
}

UIFont::PrintState& UIFont::SharedPrintState() {
    static PrintState state;
    return state;
}

engine::EventView<UIFont&> UIFont::fontChanged() { return FontChangedEvent().View(); }

void UIFont::MarkAsDirty() { FontChangedEvent()(*this); }

float UIFont::GetWidth(char16_t glyph, float fontSize) {
    GlyphInfo info;
    return TryGetGlyphInfo(glyph, info, fontSize, true) ? info.advance : 0.0f;
}

void UIFont::RequestCharactersInTexture(std::u16string_view, MeshData*) {}

bool UIFont::TryGetGlyphInfo(char16_t ch, GlyphInfo& info, float fontSize, bool calcOnly) {
    // The end of the range is exclusive, so 0xF8FF itself goes to the concrete font. With two
    // embedded sprites, 0xE001 is the second one and 0xE002 is looked up as "?".
    if (ch >= PRIVATE_UNICODE_START && ch < PRIVATE_UNICODE_END) {
        const std::size_t i = static_cast<std::size_t>(ch - PRIVATE_UNICODE_START);
        if (i < embeddedSprites.size()) return embeddedSprites[i].GetEmbeddedSpriteInfo(info, fontSize, *this);
        ch = u'?';
    }
    return GetGlyphInfo(ch, info, fontSize, calcOnly);
}

bool UIFont::EmbeddedSprite::GetEmbeddedSpriteInfo(GlyphInfo& info, float fontSize, UIFont& font) const {
    info = {};
    const float s = fontSize * (1 + scaleModifier);
    std::shared_ptr<UIAtlas> atlas = UIAtlas::Default();
    std::shared_ptr<UIAtlas::Sprite> sprite = atlas ? atlas->GetSprite(spriteName) : nullptr;
    float aspect = 1.0f;
    engine::Rect outer;
    // Without a sprite, or with one of zero height, the aspect stays 1, so the character still
    // takes up a square in the line and nothing is divided by zero.
    if (sprite && sprite->outer.height != 0) {
        outer = sprite->outer;
        aspect = outer.width / outer.height;
    }
    const float a = font.GetAscentFromFontSize(s);
    // The descent is negative, below the baseline. For s = 20, ascent 16 and line height 24, d is
    // -4 and the sprite is 20 high, from -4 to 16; an aspect of 1.5 makes it 30 wide.
    const float d = s - font.GetLineHeightFromFontSize(s);
    const float h = a - d;
    const float w = aspect * h;
    info.advance = w;
    info.width = w;
    info.height = h;
    info.min = {0, d};
    info.max = {w, a};
    std::shared_ptr<engine::Texture> texture = atlas ? atlas->texture() : nullptr;
    const engine::Rect uv = UIMath::ConvertToTexCoords(outer, texture ? texture->width() : 0, texture ? texture->height() : 0);
    info.uvTopLeft = {uv.xMin(), uv.yMax()};
    info.uvTopRight = {uv.xMax(), uv.yMax()};
    info.uvBottomLeft = {uv.xMin(), uv.yMin()};
    info.uvBottomRight = {uv.xMax(), uv.yMin()};
    // Sub-mesh 1 is the index GetMaterials answers with the atlas's material. Ignoring the colour
    // keeps the text colour from tinting the sprite.
    info.subMesh = 1;
    info.ignoreColor = true;
    return true;
}

engine::Vector2 UIFont::Print(std::u16string_view text, float wantedSize, const PrintOptions& options, MeshData* meshData) {
    if (!IsValid() || text.empty()) return {0, 0};
    PrintState& state = SharedPrintState();
    state.options = options;
    state.size = wantedSize;
    state.ascent = GetAscentFromFontSize(wantedSize);
    state.meshData = meshData;
    // The font size itself is the line pitch.
    state.lineHeight = wantedSize;

    const float L = static_cast<float>(text.size());
    state.effect.amount = options.typeWriterProgress;
    // Labels pass -1 for "no soft edge": a width of -1 would divide by zero below (a NaN glyph).
    state.effect.lookAhead = std::max(0, options.typeWriterLookahead);
    if (state.effect.amount < 1) {
        // Starts lookAhead characters before the text, so that progress 0 shows nothing.
        const float k = -static_cast<float>(state.effect.lookAhead) / L;
        state.effect.amount = k + (1 - k) * std::clamp(state.effect.amount, 0.0f, 1.0f);
        // The last fully shown index, as a fraction. For 10 characters and a look-ahead of 2, k is
        // -0.2: progress 0 gives -3, which hides even character 0, and progress 0.5 gives an
        // amount of 0.4 and an index of 3.
        state.effect.stopRenderingAtIndex = state.effect.amount * L - 1;
    } else {
        state.effect.lookAhead = 0;
        // One past the last index, so each character's visibility in PrintGlyph comes out above 1
        // and is clamped to fully shown.
        state.effect.stopRenderingAtIndex = L;
    }

    state.Reset();
    // Must follow Reset, which zeroes both vertex starts; otherwise alignment would also move
    // quads that were in the mesh before.
    state.printStartVertex = meshData ? static_cast<int>(meshData->verts.size()) : 0;
    state.vertIndexForCurrentLine = state.printStartVertex;
    for (std::size_t i = 0; i < text.size(); ++i) {
        state.index = static_cast<int>(i);
        if (text[i] == u'\n') LineComplete(state, true);
        else PrintGlyph(state, text[i]);
    }
    // The last line has no newline to finish it, but still needs its horizontal alignment.
    LineComplete(state, false);
    // cursorY is the top of the last line, so its own height is added. Three lines of size 20
    // without extra spacing leave the cursor at -40 and give 60; a trailing newline counts as one
    // more line.
    const float h = state.lineHeight - state.cursorY;
    AlignEverythingVertically(state, h);
    return {state.printedTotalX, h};
}

void UIFont::PrintGlyph(PrintState& state, char16_t ch) {
    GlyphInfo info;
    // A character without a glyph is skipped and does not move the pen.
    if (!TryGetGlyphInfo(ch, info, state.size, state.CalcOnly())) return;
    const float x0 = state.cursorX;
    // The cursor marks the top of the line; the baseline lies one ascent below it.
    const float yb = state.cursorY - state.ascent;
    // A glyph without width moves the pen but not the printed width, so such glyphs at the end of
    // a line count neither in the measure nor in alignment.
    if (info.width > 0) {
        state.printedLastX = x0 + info.max.x;
        state.printedTotalX = std::max(state.printedTotalX, state.printedLastX);
        state.printedTotalY = yb + info.min.y;
    }
    // The pen advances before the reveal test below, so hidden characters keep their place and the
    // text does not shift as it appears.
    state.cursorX += info.advance;
    if (state.CalcOnly()) return;

    Vector3 corners[4] = {{x0 + info.min.x, yb + info.min.y, 0},
                          {x0 + info.min.x, yb + info.max.y, 0},
                          {x0 + info.max.x, yb + info.max.y, 0},
                          {x0 + info.max.x, yb + info.min.y, 0}};
    // Visibility falls from 1 to 0 across the look-ahead. With a stop index of 3 and a look-ahead
    // of 2, character 3 gets 1, character 4 gets 0.67, character 5 gets 0.33 and character 6
    // nothing. The + 1 keeps the divisor above zero when there is no look-ahead.
    float v = 1 - (state.index - state.effect.stopRenderingAtIndex) / (state.effect.lookAhead + 1);
    if (v <= 0) return;
    if (v > 1) v = 1;

    MeshData& mesh = *state.meshData;
    // Texture coordinates, colours and corners share one order: bottom-left, top-left, top-right,
    // bottom-right. Entries 0 and 3 therefore take the bottom colour.
    mesh.uvs.push_back(info.uvBottomLeft);
    mesh.uvs.push_back(info.uvTopLeft);
    mesh.uvs.push_back(info.uvTopRight);
    mesh.uvs.push_back(info.uvBottomRight);
    const Color white(1, 1, 1, 1);
    Color colors[4];
    if (info.ignoreColor) {
        colors[0] = colors[1] = colors[2] = colors[3] = white;
    } else {
        colors[0] = colors[3] = state.options.colorBottom;
        colors[1] = colors[2] = state.options.colorTop;
    }
    if (v < 1) {
        for (Color& c : colors) c.a *= v;
        // Fading glyphs shrink from double size about their centre.
        const float dx = (corners[2].x - corners[0].x) * (1 - v) / 2, dy = (corners[2].y - corners[0].y) * (1 - v) / 2;
        // Half of the growth goes to each side: at v = 0.25 a glyph 8 wide gets dx = 3 and is
        // drawn 14 wide. The printed width does not include this.
        corners[0] += Vector3(-dx, -dy, 0);
        corners[1] += Vector3(-dx, dy, 0);
        corners[2] += Vector3(dx, dy, 0);
        corners[3] += Vector3(dx, -dy, 0);
    }
    for (int i = 0; i < 4; ++i) {
        mesh.verts.push_back(corners[i]);
        mesh.colors.push_back(colors[i]);
    }
    mesh.AddTrianglesForQuad(info.subMesh);
    // Taking the maximum keeps the count at 2 when text follows a sprite.
    mesh.numSubmeshes = std::max(mesh.numSubmeshes, info.subMesh + 1);
}

// Alignment needs the line's width and first vertex, so it runs before both are moved on to the
// next line.
void UIFont::LineComplete(PrintState& state, bool moveCursor) {
    AlignCurrentLineHorizontally(state, state.printedLastX);
    if (!moveCursor) return;
    state.cursorX = 0;
    state.cursorY -= state.lineHeight * (1 + lineSpacingModifier);
    state.printedLastX = 0;
    // The next line starts at the current end of the mesh; without this, aligning it would shift
    // the earlier lines again.
    if (state.meshData) state.vertIndexForCurrentLine = static_cast<int>(state.meshData->verts.size());
}

void UIFont::AlignCurrentLineHorizontally(PrintState& state, float lineWidth) {
    if (state.options.alignment == Alignment::Left || state.CalcOnly()) return;
    const float width = state.options.rect.width;
    // For a width of 100 and a line of 60 the shift is 20 when centred and 40 when right-aligned.
    // A line wider than the rectangle gets a negative shift and, when centred, sticks out on both
    // sides.
    const float d = state.options.alignment == Alignment::Center ? (width - lineWidth) * 0.5f : width - lineWidth;
    auto& verts = state.meshData->verts;
    for (std::size_t i = static_cast<std::size_t>(state.vertIndexForCurrentLine); i < verts.size(); ++i) verts[i].x += d;
}

void UIFont::AlignEverythingVertically(PrintState& state, float height) {
    if (state.options.vAlignment == VAlignment::Top || state.CalcOnly()) return;
    const float rectHeight = state.options.rect.height;
    // With y up, moving down means subtracting. A block of 40 in a rectangle of 100 moves down by
    // 30 when centred and by 60 at the bottom.
    const float d = state.options.vAlignment == VAlignment::Center ? (rectHeight - height) * 0.5f : rectHeight - height;
    // Only this print's vertices: a mesh may already hold another print's.
    auto& verts = state.meshData->verts;
    for (std::size_t i = static_cast<std::size_t>(state.printStartVertex); i < verts.size(); ++i) verts[i].y -= d;
}

void UIFont::ConvertSpriteEncodingToUnicode(std::u16string& text) {
    // The cached strings depend only on the index, so a change in the number of sprites is the
    // only reason to rebuild them.
    if (embeddedSpritesSymbolStringCache.size() != embeddedSprites.size()) {
        embeddedSpritesSymbolStringCache.clear();
        for (std::size_t i = 0; i < embeddedSprites.size(); ++i)
            embeddedSpritesSymbolStringCache.emplace_back(1, static_cast<char16_t>(PRIVATE_UNICODE_START + i));
    }
    for (std::size_t i = 0; i < embeddedSprites.size(); ++i) {
        const std::string& encoding = embeddedSprites[i].encoding;
        if (encoding.empty()) continue;
        const std::u16string& symbol = embeddedSpritesSymbolStringCache[i];
        // The search resumes after the inserted symbol. Sprites are handled in list order, so an
        // encoding that is the beginning of a later one wins: "[C" listed before "[C]" leaves a
        // stray "]".
        for (std::size_t at = FindEncoding(text, encoding, 0); at != std::u16string::npos; at = FindEncoding(text, encoding, at + symbol.size()))
            text.replace(at, encoding.size(), symbol);
    }
}

bool UIFont::GetMaterials(int index, std::shared_ptr<engine::Material>& material) {
    // Cleared first, so that a failed call never leaves the caller's earlier material in place.
    material = nullptr;
    if (index == 0) material = Material();
    else if (index == 1 && !embeddedSprites.empty())
        if (std::shared_ptr<UIAtlas> atlas = UIAtlas::Default()) material = atlas->spriteMaterial();
    return material != nullptr;
}

std::u16string UIFont::WordWrapText(std::u16string_view text, float areaWidth, float textSize) {
    WordWrapCalculator calculator(text, areaWidth, textSize, *this);
    return calculator.WordWrapText();
}

void UIFont::FitText(std::u16string_view textIn, const PrintOptions& options, float maxFontSize, bool wordwrap, float& size,
                     std::u16string& finalText) {
    const float W = options.rect.width, H = options.rect.height;
    const float max = maxFontSize > 0 ? maxFontSize : MAX_FONT_SIZE;
    // The line pitch equals the size, so a size above the height could not fit even one line.
    size = std::min(max, H);
    finalText.clear();
    // Nothing fits an area without width or height (and the ratios below would divide by zero).
    if (!(std::ceil(W) > 0) || !(std::ceil(H) > 0)) {
        // The negated tests above also bring a NaN width or height here; the text stays empty.
        size = 0;
        return;
    }
    std::u16string_view text = textIn;
    std::u16string& converted = SharedTextBuilder();
    if (options.useEmbeddedSprites) {
        converted.assign(textIn);
        ConvertSpriteEncodingToUnicode(converted);
        // From here on `text` points into the shared buffer. The result keeps the private-use
        // characters, which suits Print, as it does not convert encodings itself.
        text = converted;
    }
    // Rounding the measure down and the area up forgives a fraction of a unit: 100.9 in a width of
    // 100 still counts as a ratio of 1.
    auto ratio = [&](Vector2 m) { return Vector2(std::floor(m.x) / std::ceil(W), std::floor(m.y) / std::ceil(H)); };
    if (wordwrap) {
        WordWrapCalculator calculator(text, W, size, *this);
        // Starting with prev = 0 makes the first step the whole size, and each later step is half
        // the one before. From 40: too big, try 20; it fits, try 30; too big, try 25.
        float best = 0, prev = 0, next = size;
        Vector2 r;
        for (int attempt = 0; attempt < 10; ++attempt) {
            size = next;
            calculator.Set(text, W, size);
            finalText = calculator.WordWrapText();
            r = ratio(Print(finalText, size, options, nullptr));
            const float step = std::fabs(size - prev);
            prev = size;
            if (r.x <= 1 && r.y <= 1) {
                best = std::max(best, size);
                // Stops early once the text fills at least 95 percent both ways, or the largest
                // allowed size fits.
                if ((r.x >= 0.95f && r.y >= 0.95f) || best >= max) break;
                next = size + step / 2;
            } else {
                next = size - step / 2;
            }
        }
        // The last attempt may have been one that did not fit, so the text is wrapped again for
        // the best size.
        if (best > 0) {
            size = best;
            calculator.Set(text, W, best);
            finalText = calculator.WordWrapText();
        } else {
            // Nothing fitted, so the text keeps its last wrapping and the size is reduced further
            // by that attempt's larger overflow. Ten halvings of a start size of 64 have already
            // brought `next` down to 0.0625.
            size = next / std::max({r.x, r.y, 1.0f});
            return;
        }
    } else {
        finalText.assign(text);
    }
    const Vector2 r = ratio(Print(finalText, size, options, nullptr));
    // The size shrinks by the larger overflow: 40 at a ratio of 1.25 becomes 32. The 1 in the
    // maximum keeps text that already fits from being enlarged.
    size = size / std::max({r.x, r.y, 1.0f});
}

}  // namespace OmbrelUI
