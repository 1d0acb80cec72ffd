// A fixed-metric font for the printing, wrapping and fitting tests, and readers of printed meshes.
#pragma once

#include "../SpriteTestSupport.h"

#include "ui/toolkit/elements/MeshData.h"
#include "ui/toolkit/text/UIFont.h"

#include <memory>
#include <string>

namespace toolkit_test {

// At size s every character from 32 up advances s / 2 and fills a box s / 2 wide from s / 5 below
// the baseline to 0.8 s above it (spaces: no box); control characters have no glyph. The
// character itself is written into its uvs' x, so a test can tell which glyph was printed. With
// `fixedAdvance` above 0 every glyph is that wide at any size.
class FixedFont : public OmbrelUI::UIFont {
public:
    FixedFont() : material(std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent Colored"))) {}
    bool valid = true;
    float fixedAdvance = 0;
    std::shared_ptr<engine::Material> material;

    std::shared_ptr<engine::Material> Material() override { return material; }
    bool IsValid() override { return valid; }
    float GetAscentFromFontSize(float s) override { return 0.8f * s; }
    float GetLineHeightFromFontSize(float s) override { return s; }
    bool GetGlyphInfo(char16_t ch, GlyphInfo& info, float s, bool) override {
        info = {};
        if (ch < 32) return false;
        const float w = fixedAdvance > 0 ? fixedAdvance : s / 2;
        info.advance = w;
        const float c = static_cast<float>(ch);
        info.uvBottomLeft = {c, 0};
        info.uvTopLeft = {c, 1};
        info.uvTopRight = {c, 1};
        info.uvBottomRight = {c, 0};
        if (ch == u' ') return true;
        info.width = w;
        info.height = s;
        info.min = {0, -0.2f * s};
        info.max = {w, 0.8f * s};
        return true;
    }
};

inline OmbrelUI::UIFont::PrintOptions Options(float width = 200, float height = 100) {
    OmbrelUI::UIFont::PrintOptions options;
    options.rect = engine::Rect(0, 0, width, height);
    return options;
}

// UTF-8 to UTF-16 for ASCII test texts.
inline std::u16string U(std::string_view text) { return std::u16string(text.begin(), text.end()); }
inline std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out.push_back(c < 128 ? static_cast<char>(c) : '#');
    return out;
}

}  // namespace toolkit_test
