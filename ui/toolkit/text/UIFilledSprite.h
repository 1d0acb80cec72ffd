// UIFilledSprite: a sprite shown only in part, horizontally, vertically or radially, for progress bars and timers.
#pragma once

#include "ui/toolkit/text/UISprite.h"

namespace OmbrelUI {

// Draws the sprite's outer rectangle without borders. Radial fills grow continuously around their
// pivot: Radial90 from the bottom edge counter-clockwise about the bottom-left corner (inverted:
// from the left edge clockwise); Radial180 about the middle of the left edge, bottom half first
// (inverted: top half first, clockwise); Radial360 about the centre, from twelve o'clock
// counter-clockwise through the top-left, bottom-left, bottom-right and top-right quarters
// (inverted: clockwise from twelve o'clock). The texture is cut, never squeezed.
class UIFilledSprite : public UISprite {
public:
    static constexpr std::string_view ClassName = "UIFilledSprite";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    enum class FillDirection { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // A radial part below this amount draws nothing; above 1 minus it, the whole part.
    static constexpr float kRadialEpsilon = 0.001f;

    float fillAmount() const { return mFillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);
    FillDirection fillDirection() const { return mFillDirection; }
    void SetFillDirection(FillDirection value);
    bool invert() const { return mInvert; }
    void SetInvert(bool value);

    FillDirection mFillDirection = FillDirection::Radial360;
    float mFillAmount = 1.0f;
    bool mInvert = false;

protected:
    void OnFill(MeshData& meshData) override;
};

}  // namespace OmbrelUI
